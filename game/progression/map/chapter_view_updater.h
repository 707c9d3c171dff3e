#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class IViewService;
class MapContext;
class MapEntity;
class MapService;

// Gives a chapter the view of its state (open, won, locked, and whether it closes an act; the champion chapter its
// own), placed on the map at the chapter's position. The view system then makes the view anew.
class ChapterViewUpdater {
public:
    ChapterViewUpdater(MapContext& map, IViewService& views, const MapService& mapService);

    void UpdateView(MapEntity& chapter);
    std::string GetChapterViewPath(const MapEntity& chapter) const;
    static std::string GetChapterChampionViewPath(const MapEntity& chapter);
    // The view of the chapter of that number in that state, before the chapter takes it.
    std::string ChapterViewPath(int number, bool finished, bool unavailable) const;
    static std::string ChampionViewPath(bool unavailable);

private:
    engine::ecs::Group<MapEntity>& mapRoot_;
    IViewService& views_;
    const MapService& mapService_;
};

// A point of the map's content (map units from its lower-left corner) in the world, as the map's area places it; the
// point itself while the area has no view.
engine::Vec3 MapPointInWorld(engine::ecs::Group<MapEntity>& mapRoot, engine::Vec2 point);

}  // namespace game
