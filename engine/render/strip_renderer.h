#pragma once

#include <vector>

#include "engine/render/raster_cache.h"
#include "engine/render/world_renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// What lines and trails share: a ribbon facing the camera through a row of points, whose width and colour run from
// one value at its start to another at its end, optionally with a picture along it.
class StripRenderer : public WorldRenderer {
public:
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetImage(ImageId image) { image_ = image; }

    static void Describe(TypeBuilder<StripRenderer>& type);

protected:
    StripRenderer(Graphics& graphics, float startWidth, float endWidth, Color startColor, Color endColor);

    // Starts this frame's ribbon, adds its points from start (0) to end (1) and hands it to the list.
    void BeginStrip() { points_.clear(); }
    void AddPoint(Vec3 position, float along);
    void EndStrip(DrawList& list, int group);

private:
    std::vector<StripPoint> points_;  // reused each frame
    float startWidth_, endWidth_;
    Color startColor_, endColor_;
    ImageId image_ = kNoImage;
};

}  // namespace engine
