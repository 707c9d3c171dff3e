#pragma once

#include <string_view>

#include "engine/render/raster_cache.h"
#include "engine/resources/content_value.h"
#include "engine/ui/graphic.h"

namespace engine {

// Draws the particles of the particle system on its node on a canvas, in the interface's tree order: a chest's
// sparkles, the shine behind a reward card. Particles are in the node's own units (reference pixels) whatever the
// system's simulation space, and take the control's colour too; otherwise they look as a ParticleRenderer draws them.
class ParticleGraphic final : public ui::Graphic {
public:
    explicit ParticleGraphic(ui::UiSystem& ui);

    ImageId image() const { return image_; }
    void SetImage(ImageId image) { image_ = image; }
    void SetImage(std::string_view address);

    void DrawOnCanvas(CanvasDrawContext& context) override;

    static void Describe(TypeBuilder<ParticleGraphic>& type);

protected:
    void OnEnabled() override;

private:
    ImageId image_ = kNoImage;
    ContentPath address_;  // as content names the image; taken up when enabled
};

}  // namespace engine
