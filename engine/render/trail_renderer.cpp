#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/base/game_time.h"
#include "engine/render/internal/draw_helpers.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

TrailRenderer::TrailRenderer(Graphics& graphics) : WorldRenderer(graphics) {}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Name("TrailRenderer").Base<WorldRenderer>();
    type.Field("time", &TrailRenderer::time_)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
        .Field("emitting", &TrailRenderer::emitting_)
        .Field("startWidth", &TrailRenderer::startWidth_)
        .Field("endWidth", &TrailRenderer::endWidth_)
        .Field("startColor", &TrailRenderer::startColor_)
        .Field("endColor", &TrailRenderer::endColor_);
}

void TrailRenderer::OnLateUpdate() {
    const float delta = Script::time().deltaTime;
    for (auto& point : trail_) point.age += delta;
    while (!trail_.empty() && trail_.front().age >= time_) trail_.pop_front();
    if (!emitting_) return;
    const Vec3 head = node().position();
    if (trail_.empty() || glm::length(head - trail_.back().position) >= minVertexDistance_) {
        trail_.push_back({head, 0});
    }
}

void TrailRenderer::Submit(DrawList& list, int group) {
    if (trail_.empty() || time_ <= 0) return;
    points_.clear();
    auto add = [&](Vec3 position, float age) {
        const float t = std::min(age / time_, 1.0f);
        const float width = startWidth_ + (endWidth_ - startWidth_) * t;
        points_.push_back({position, width, draw::Lerp(startColor_, endColor_, t)});
    };
    // The ribbon runs from the oldest point up to the node itself, so that it never lags behind what drops it.
    for (const auto& point : trail_) add(point.position, point.age);
    if (emitting_) add(node().position(), 0);
    list.AddStrip({draw::TextureOf(image_), material().get(), sortKey(), group}, points_);
}

}  // namespace engine
