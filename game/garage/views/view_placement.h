#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/ecs/ref.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/views/view.h"

namespace game {

// The entity a view script is bound to, as the kind of entity it shows; an entity of another kind gives an empty Ref.
template <class E>
engine::ecs::Ref<E> Bound(engine::ecs::Entity& entity) {
    return engine::ecs::Ref<E>(dynamic_cast<E*>(&entity));
}

// Puts an entity's view under a parent, keeping no world position; an entity whose view is not made yet is placed by
// its layout when it is.
template <class E>
void PlaceView(E& entity, const engine::Handle<engine::Node>& root) {
    if (entity.hasView() && entity.view().value && root) entity.view().value->SetParent(root.get(), false);
}

// Calls `place` for every entity of the group made before a layout bound, as their events went unheard.
template <class E, class Place>
void PlaceExisting(engine::ecs::Context<E>& context, const engine::ecs::Matcher& matcher, Place place) {
    std::vector<engine::ecs::Ref<E>> entities;
    for (const engine::ecs::Ref<E>& entity : context.GetGroup(matcher).GetEntities(entities)) place(*entity);
}

// Raises each rectangle by `height` above its place (0 puts it back): how a selected card or car stands out of its row.
inline void LiftRects(const std::vector<engine::Handle<engine::ui::RectTransform>>& rects, float height) {
    for (const auto& rect : rects) {
        if (rect) rect->SetAnchoredPosition({0, height});
    }
}

}  // namespace game
