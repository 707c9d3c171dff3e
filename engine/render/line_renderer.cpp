/*
 * Stores a line's points and, at each Submit, rebuilds the strip from them between BeginStrip and
 * EndStrip.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

LineRenderer::LineRenderer(Graphics& graphics) : StripRenderer(graphics, 0.1f, 0.1f, Color{}, Color{}) {}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Name("LineRenderer").Base<StripRenderer>();
    type.Field("positions", &LineRenderer::positions_).Field("useWorldSpace", &LineRenderer::worldSpace_);
}

void LineRenderer::SetPosition(std::size_t index, Vec3 position) {
    // Every slot in the gap takes the new position: index 3 set on an empty line makes four equal
    // points.
    if (index >= positions_.size()) positions_.resize(index + 1, position);
    positions_[index] = position;
}

void LineRenderer::Submit(DrawList& list, int group) {
    if (positions_.size() < 2) return;
    BeginStrip();
    const glm::mat4& toWorld = node().localToWorld();
    // At least 1 after the return above, so the division holds; three points get 0, 0.5 and 1.
    const float last = float(positions_.size() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        AddPoint(worldSpace_ ? positions_[i] : Vec3(toWorld * glm::vec4(positions_[i], 1)), float(i) / last);
    }
    EndStrip(list, group);
}

}  // namespace engine
