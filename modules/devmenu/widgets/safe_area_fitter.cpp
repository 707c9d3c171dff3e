/*
 * Anchors its node's rectangle to the safe area as fractions of the frame, and sets the anchors
 * again only when that area changes.
 */
#include "modules/devmenu/widgets/safe_area_fitter.h"

#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace modules::devmenu {

void SafeAreaFitter::Describe(engine::TypeBuilder<SafeAreaFitter>& type) {
    type.Name("DevMenu.SafeAreaFitter").Base<engine::Script>();
}

engine::Rect SafeAreaFitter::SafeArea() const {
    // Without an interface the area is empty, and Fit leaves the anchors alone.
    const engine::Vec2 frame = ui_ ? ui_->graphics().viewSize() : engine::Vec2{0, 0};
    return {0, 0, frame.x, frame.y};
}

void SafeAreaFitter::Fit() {
    const engine::Rect area = SafeArea();
    auto* rect = node().GetScript<engine::ui::RectTransform>();
    if (!rect || area == applied_ || area.width <= 0 || area.height <= 0) return;
    applied_ = area;
    // An area of 1920 by 1080 at 0, 0 gives anchors 0, 0 and 1, 1.
    const engine::Vec2 frame{area.x + area.width, area.y + area.height};
    rect->SetAnchors(area.min() / frame, area.max() / frame);
}

}  // namespace modules::devmenu
