/*
 * Scales rectangles about a pivot and edits scene node positions one component at a time; each
 * setter reads the current position, swaps one component through VectorExtension and writes the
 * whole vector back.
 */
#include "modules/framework/utilities/vector_extensions.h"

#include "engine/scene/node.h"

namespace modules::general {

engine::Rect RectExtension::ScaleSizeBy(engine::Rect rect, float scale, engine::Vec2 pivot) {
    // Both corners move along their line from the pivot: (0,0)-(10,4) scaled by 2 about (5,2)
    // becomes (-5,-2)-(15,6), so 20 by 8.
    const engine::Vec2 min = (rect.min() - pivot) * scale + pivot;
    const engine::Vec2 max = (rect.max() - pivot) * scale + pivot;
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void TransformExtension::SetLocalPositionX(engine::Node& node, float value) {
    node.SetLocalPosition(VectorExtension::SetX(node.localPosition(), value));
}
void TransformExtension::SetLocalPositionY(engine::Node& node, float value) {
    node.SetLocalPosition(VectorExtension::SetY(node.localPosition(), value));
}
void TransformExtension::SetLocalPositionZ(engine::Node& node, float value) {
    node.SetLocalPosition(VectorExtension::SetZ(node.localPosition(), value));
}
void TransformExtension::SetGlobalPositionX(engine::Node& node, float value) {
    node.SetPosition(VectorExtension::SetX(node.position(), value));
}
void TransformExtension::SetGlobalPositionY(engine::Node& node, float value) {
    node.SetPosition(VectorExtension::SetY(node.position(), value));
}
void TransformExtension::SetGlobalPositionZ(engine::Node& node, float value) {
    node.SetPosition(VectorExtension::SetZ(node.position(), value));
}

std::string TransformExtension::FullTransformName(const engine::Node* node) {
    std::string path;
    // Each parent's name goes in at the front, so "/Leaf" grows to "/Child/Leaf"; a null node
    // skips the loop.
    for (; node; node = node->parent()) path.insert(0, "/" + node->name());
    return path;
}

}  // namespace modules::general
