/*
 * Builds a ribbon afresh each frame: points gathered between BeginStrip and EndStrip get their
 * width and colour when added, then go to the draw list as one strip.
 */
#include "engine/render/strip_renderer.h"

#include "engine/render/internal/draw_helpers.h"
#include "engine/types/type_builder.h"

namespace engine {

StripRenderer::StripRenderer(Graphics& graphics, float startWidth, float endWidth, Color startColor, Color endColor)
    : WorldRenderer(graphics),
      startWidth_(startWidth),
      endWidth_(endWidth),
      startColor_(startColor),
      endColor_(endColor) {}

void StripRenderer::Describe(TypeBuilder<StripRenderer>& type) {
    type.Name("StripRenderer").Base<WorldRenderer>();
    type.Field("startWidth", &StripRenderer::startWidth_)
        .Field("endWidth", &StripRenderer::endWidth_)
        .Field("startColor", &StripRenderer::startColor_)
        .Field("endColor", &StripRenderer::endColor_);
}

void StripRenderer::AddPoint(Vec3 position, float along) {
    // Linear in along, without clamping the width: from 0.2 to 0, a point at 0.25 is 0.15 wide.
    // Callers have to keep along within 0 to 1.
    points_.push_back({position, startWidth_ + (endWidth_ - startWidth_) * along, Lerp(startColor_, endColor_, along)});
}

void StripRenderer::EndStrip(DrawList& list, int group) {
    list.AddStrip({draw::TextureOf(image_), material().get(), sortKey(), group}, points_);
}

}  // namespace engine
