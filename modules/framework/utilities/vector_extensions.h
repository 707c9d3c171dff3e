/*
 * Groups stateless static helpers for vector, rectangle and node position arithmetic. The vector
 * helpers are inline and take their arguments by value, so the caller's vectors stay as they were.
 * The node setters build on them: they change the node they are given, through its own position
 * setters.
 */
#pragma once

#include <cmath>
#include <string>

#include "engine/math/math.h"

namespace engine {
class Node;
}

namespace modules::general {

// One-component edits of vectors, and x-y arithmetic between 2-D and 3-D vectors; every operation returns a new value.
class VectorExtension {
public:
    static engine::Vec2 ToVector2(engine::Vec3 v) { return {v.x, v.y}; }
    static engine::Vec3 ToVector3(engine::Vec2 v) { return {v.x, v.y, 0}; }
    // The first operand decides the result's type: here z of a passes through unchanged, while the
    // overloads that start from a Vec2 drop z of b.
    static engine::Vec3 Add(engine::Vec3 a, engine::Vec2 b) { return {a.x + b.x, a.y + b.y, a.z}; }
    static engine::Vec3 Sub(engine::Vec3 a, engine::Vec2 b) { return {a.x - b.x, a.y - b.y, a.z}; }
    static engine::Vec2 Add(engine::Vec2 a, engine::Vec3 b) { return {a.x + b.x, a.y + b.y}; }
    static engine::Vec2 Sub(engine::Vec2 a, engine::Vec3 b) { return {a.x - b.x, a.y - b.y}; }
    static engine::Vec3 Translate(engine::Vec3 v, float dx, float dy, float dz) {
        return {v.x + dx, v.y + dy, v.z + dz};
    }
    static engine::Vec3 Translate(engine::Vec3 v, engine::Vec3 offset) { return v + offset; }
    static engine::Vec3 Translate(engine::Vec3 v, engine::Vec2 offset) { return {v.x + offset.x, v.y + offset.y, v.z}; }
    static engine::Vec2 Translate(engine::Vec2 v, float dx, float dy) { return {v.x + dx, v.y + dy}; }
    static engine::Vec2 Translate(engine::Vec2 v, engine::Vec2 offset) { return v + offset; }
    // A 2-D vector has no z to add to, so dz becomes z itself: (1,2) moved by 3, 4, 5 gives
    // (4,6,5).
    static engine::Vec3 Translate(engine::Vec2 v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, dz}; }
    static engine::Vec3 SetX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vec3 SetY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vec3 SetZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vec2 SetX(engine::Vec2 v, float x) { return {x, v.y}; }
    static engine::Vec2 SetY(engine::Vec2 v, float y) { return {v.x, y}; }
    static engine::Vec3 FlipX(engine::Vec3 v) { return {-v.x, v.y, v.z}; }
    static engine::Vec3 FlipY(engine::Vec3 v) { return {v.x, -v.y, v.z}; }
    static engine::Vec3 FlipZ(engine::Vec3 v) { return {v.x, v.y, -v.z}; }
    static engine::Vec2 FlipX(engine::Vec2 v) { return {-v.x, v.y}; }
    static engine::Vec2 FlipY(engine::Vec2 v) { return {v.x, -v.y}; }
    // Every component closer than epsilon.
    static bool CompareTo(engine::Vec3 a, engine::Vec3 b, float epsilon) {
        // The comparison is strict, so an epsilon of 0 makes even equal vectors differ, and a NaN
        // component makes the result false.
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
    }
    static bool CompareTo(engine::Vec2 a, engine::Vec2 b, float epsilon) {
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
    }
    // Bounds each component on its own, not the length: (-3, 0.5, 7) between 0 and 1 becomes (0,
    // 0.5, 1).
    static engine::Vec3 Clamp(engine::Vec3 v, float a, float b) {
        return {Clamp(v.x, a, b), Clamp(v.y, a, b), Clamp(v.z, a, b)};
    }
    static engine::Vec2 Clamp(engine::Vec2 v, float a, float b) { return {Clamp(v.x, a, b), Clamp(v.y, a, b)}; }

private:
    // Expects a <= b. The lower bound is tested first, so with a = 5 and b = 1 an input of 3 gives
    // 5 but 6 gives 1. NaN fails both tests and comes back unchanged.
    static float Clamp(float c, float a, float b) { return c < a ? a : c > b ? b : c; }
};

class RectExtension {
public:
    // Scales the rectangle about the pivot, or about its centre.
    static engine::Rect ScaleSizeBy(engine::Rect rect, float scale, engine::Vec2 pivot);
    // The centre stays in place: (0,0)-(10,10) scaled by 0.5 becomes (2.5,2.5)-(7.5,7.5).
    static engine::Rect ScaleSizeBy(engine::Rect rect, float scale) { return ScaleSizeBy(rect, scale, rect.center()); }
};

// Position edits of scene nodes, and a node's path from the top of its scene.
class TransformExtension {
public:
    static void SetLocalPositionX(engine::Node& node, float value);
    static void SetLocalPositionY(engine::Node& node, float value);
    static void SetLocalPositionZ(engine::Node& node, float value);
    static void SetGlobalPositionX(engine::Node& node, float value);
    static void SetGlobalPositionY(engine::Node& node, float value);
    static void SetGlobalPositionZ(engine::Node& node, float value);
    // "/Root/Child/Leaf"; the empty text for none.
    static std::string FullTransformName(const engine::Node* node);
};

}  // namespace modules::general
