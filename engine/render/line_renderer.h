#pragma once

#include <vector>

#include "engine/render/strip_renderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// A line through points, as a ribbon facing the camera: a harpoon's rope, a laser, an aiming guide. Its width and
// colour run from the first point to the last.
class LineRenderer final : public StripRenderer {
public:
    explicit LineRenderer(Graphics& graphics);

    const std::vector<Vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    void SetPosition(std::size_t index, Vec3 position);
    // World positions, or positions in the node's own space.
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }

    void Submit(DrawList& list, int group) override;

    static void Describe(TypeBuilder<LineRenderer>& type);

private:
    std::vector<Vec3> positions_;
    bool worldSpace_ = true;
};

}  // namespace engine
