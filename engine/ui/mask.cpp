/*
 * Reports the canvas box around the RectTransform on the mask's own node as the clip, or no clip
 * when there is none.
 */
#include "engine/ui/mask.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Mask::Describe(TypeBuilder<Mask>& type) { type.Name("Mask").Base<Script>(); }

std::optional<Rect> Mask::canvasClip() const {
    const RectTransform* rect = node().GetScript<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->canvasRect();
}

}  // namespace engine::ui
