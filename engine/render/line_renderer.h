#pragma once

#include <vector>

#include "engine/render/raster_cache.h"
#include "engine/render/world_renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// A line through points, as a ribbon facing the camera: a harpoon's rope, a laser, an aiming guide. Its width and
// colour run from the first point to the last.
class LineRenderer final : public WorldRenderer {
public:
    explicit LineRenderer(Graphics& graphics);

    const std::vector<Vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    void SetPosition(std::size_t index, Vec3 position);
    // World positions, or positions in the node's own space.
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetImage(ImageId image) { image_ = image; }

    void Submit(DrawList& list, int group) override;

    static void Describe(TypeBuilder<LineRenderer>& type);

private:
    std::vector<Vec3> positions_;
    std::vector<StripPoint> points_;  // reused each frame
    bool worldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_, endColor_;
    ImageId image_ = kNoImage;
};

}  // namespace engine
