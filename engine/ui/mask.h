#pragma once

#include "engine/render/canvas.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

// Clips everything below its node to the node's rectangle (the view of a scroll list): what lies outside is neither
// drawn nor touched.
class Mask final : public Script, public CanvasElement {
public:
    std::optional<Rect> canvasClip() const override;

    static void Describe(TypeBuilder<Mask>& type);
};

}  // namespace engine::ui
