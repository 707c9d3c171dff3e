/*
 * Describes the script and its two side flags to the type system, picks up the rectangle from its
 * own node on creation, and reports the whole view as safe. The view's size is asked of the
 * graphics on each call.
 */
#include "game/core/lifecycle/safe_area.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SafeArea::Describe(engine::TypeBuilder<SafeArea>& type) {
    type.Name("SafeArea").Base<engine::Script>();
    type.Field("isResizeLeft", &SafeArea::isResizeLeft).Field("isResizeRight", &SafeArea::isResizeRight);
}

void SafeArea::OnCreated() {
    rect = node().GetScript<engine::ui::RectTransform>();
    cachedSafeArea = {};
}

engine::Rect SafeArea::GetSafeArea() const {
    const engine::Vec2 size = graphics_.viewSize();
    return {0, 0, size.x, size.y};
}

}  // namespace game
