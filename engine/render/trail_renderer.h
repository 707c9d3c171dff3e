#pragma once

#include <deque>

#include "engine/render/strip_renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// The trail a moving node leaves behind (a rocket's smoke, a boost streak): a point is dropped whenever the node has
// moved far enough, each lives for `time` seconds of game time, and the ribbon narrows and fades from the node back
// to the oldest point.
class TrailRenderer final : public StripRenderer {
public:
    explicit TrailRenderer(Graphics& graphics);

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // Forgets every point, as when a pooled effect is used again.
    void Clear() { trail_.clear(); }
    std::size_t pointCount() const { return trail_.size(); }

    void Submit(DrawList& list, int group) override;

    static void Describe(TypeBuilder<TrailRenderer>& type);

protected:
    void OnLateUpdate() override;
    void OnReturnedToPool() override { Clear(); }

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };
    std::deque<Point> trail_;  // oldest first
    float time_ = 1;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
};

}  // namespace engine
