#include "engine/render/line_renderer.h"

#include "engine/render/internal/draw_helpers.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

LineRenderer::LineRenderer(Graphics& graphics) : WorldRenderer(graphics) {}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Name("LineRenderer").Base<WorldRenderer>();
    type.Field("positions", &LineRenderer::positions_)
        .Field("useWorldSpace", &LineRenderer::worldSpace_)
        .Field("startWidth", &LineRenderer::startWidth_)
        .Field("endWidth", &LineRenderer::endWidth_)
        .Field("startColor", &LineRenderer::startColor_)
        .Field("endColor", &LineRenderer::endColor_);
}

void LineRenderer::SetPosition(std::size_t index, Vec3 position) {
    if (index >= positions_.size()) positions_.resize(index + 1, position);
    positions_[index] = position;
}

void LineRenderer::Submit(DrawList& list, int group) {
    if (positions_.size() < 2) return;
    points_.clear();
    const glm::mat4& toWorld = node().localToWorld();
    const float last = float(positions_.size() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const float t = float(i) / last;
        const Vec3 at = worldSpace_ ? positions_[i] : Vec3(toWorld * glm::vec4(positions_[i], 1));
        points_.push_back({at, startWidth_ + (endWidth_ - startWidth_) * t, draw::Lerp(startColor_, endColor_, t)});
    }
    list.AddStrip({draw::TextureOf(image_), material().get(), sortKey(), group}, points_);
}

}  // namespace engine
