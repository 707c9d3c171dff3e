#pragma once

#include <string_view>

#include "engine/render/raster_cache.h"
#include "engine/render/world_renderer.h"
#include "engine/resources/content_value.h"

namespace engine {

class Material;
class ParticleSystem;

// The picture particles are drawn with: the material's main texture when it has one, else the renderer's own.
ImageId ParticlePicture(const Material* material, ImageId own);

// Draws the particles of the particle system on its node as sprites through the batcher, sorted with the world's
// other things by its layer and order: each a square of its size (widened to the picture's proportions), turned by its
// rotation, in its colour times its colour over life. The picture is the material's main texture when it has one
// (wheel debris takes the wheel of the car that burst), else its own.
class ParticleRenderer final : public WorldRenderer {
public:
    explicit ParticleRenderer(Graphics& graphics);

    ImageId image() const { return image_; }
    void SetImage(ImageId image) { image_ = image; }
    // By address under the content folder; an empty address shows nothing.
    void SetImage(std::string_view address);

    void Submit(DrawList& list, int group) override;

    static void Describe(TypeBuilder<ParticleRenderer>& type);

protected:
    void OnEnabled() override;

private:
    ImageId image_ = kNoImage;
    ContentPath address_;  // as content names the image; taken up when enabled
};

}  // namespace engine
