#pragma once

#include <memory>

#include "engine/render/pixel_image.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// A small picture made in memory rather than drawn from art, such as a colour gradient's strip, stretched over the
// node's rectangle. Its pixels colour a grid through their centres, so that it is blended between them as a
// filtered texture would be; it is meant for pictures of a few thousand pixels.
class RawImage final : public Graphic {
public:
    explicit RawImage(UiSystem& ui) : Graphic(ui) {}

    const std::shared_ptr<const PixelImage>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const PixelImage> texture) { texture_ = std::move(texture); }

    void DrawOnCanvas(CanvasDrawContext& context) override;

    static void Describe(TypeBuilder<RawImage>& type);

private:
    std::shared_ptr<const PixelImage> texture_;
};

}  // namespace engine::ui
