/*
 * Asks the Map context for the groups that its callers share, each described by the components an
 * entity must carry.
 */
#include "game/model/map_context_extension.h"

#include "game/model/map.h"

namespace game {

engine::ecs::Group<MapEntity>& MapContextExtension::GetGeographicAreaGroup(MapContext& context) {
    return context.GetGroup(MapMatcher::AllOf({MapMatcher::GeographicArea(), MapMatcher::Size(), MapMatcher::View()}));
}

engine::ecs::Group<MapEntity>& MapContextExtension::GetChapters(MapContext& context) {
    return context.GetGroup(MapMatcher::Chapter());
}

engine::ecs::Group<MapEntity>& MapContextExtension::GetSelectedMarkers(MapContext& context) {
    // A marker drops out of this group once it loses Selected.
    return context.GetGroup(MapMatcher::AllOf({MapMatcher::Marker(), MapMatcher::Selected()}));
}

}  // namespace game
