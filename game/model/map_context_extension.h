#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class MapContext;
class MapEntity;

// The groups of the race map that its systems and views share: the geographic area that holds the map's content,
// its chapters, and the markers the player has selected.
class MapContextExtension {
public:
    // Entities with GeographicArea, Size and View.
    static engine::ecs::Group<MapEntity>& GetGeographicAreaGroup(MapContext& context);
    // Entities with Chapter.
    static engine::ecs::Group<MapEntity>& GetChapters(MapContext& context);
    // Entities with Marker and Selected.
    static engine::ecs::Group<MapEntity>& GetSelectedMarkers(MapContext& context);
};

}  // namespace game
