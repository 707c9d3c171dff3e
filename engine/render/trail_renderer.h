#pragma once

#include <deque>

#include "engine/render/raster_cache.h"
#include "engine/render/world_renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// The trail a moving node leaves behind (a rocket's smoke, a boost streak): a point is dropped whenever the node has
// moved far enough, each lives for `time` seconds of game time, and the ribbon narrows and fades from the node back
// to the oldest point.
class TrailRenderer final : public WorldRenderer {
public:
    explicit TrailRenderer(Graphics& graphics);

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetImage(ImageId image) { image_ = image; }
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
    std::vector<StripPoint> points_;
    float time_ = 1;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    float startWidth_ = 0.2f, endWidth_ = 0;
    Color startColor_, endColor_{1, 1, 1, 0};
    ImageId image_ = kNoImage;
};

}  // namespace engine
