/*
 * Ages the dropped points in each late update, removes the expired and adds a new one once the
 * node has moved far enough, then draws what is left as a strip in Submit.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/base/game_time.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

TrailRenderer::TrailRenderer(Graphics& graphics) : StripRenderer(graphics, 0.2f, 0, Color{}, Color{1, 1, 1, 0}) {}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Name("TrailRenderer").Base<StripRenderer>();
    type.Field("time", &TrailRenderer::time_)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance_)
        .Field("emitting", &TrailRenderer::emitting_);
}

void TrailRenderer::OnLateUpdate() {
    // Every point ages by the same step, so the front stays the oldest and expired points come off
    // there first.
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
    // Also keeps the division by time_ below from zero. With time_ 2, a point aged 0.5 sits at
    // 0.25 along.
    if (trail_.empty() || time_ <= 0) return;
    BeginStrip();
    // The ribbon runs from the oldest point up to the node itself, so that it never lags behind what drops it.
    for (const auto& point : trail_) AddPoint(point.position, std::min(point.age / time_, 1.0f));
    if (emitting_) AddPoint(node().position(), 0);
    EndStrip(list, group);
}

}  // namespace engine
