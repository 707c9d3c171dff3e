#pragma once

// Only the physics' own sources include this: the rest of the game never sees Box2D.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/math.h"
#include "engine/scene/node.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The angle about z, in radians, that a node's world rotation turns its x axis by.
inline float AngleOf(const Node& node) {
    const Vec3 x = node.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

inline b2Transform PoseOf(const Node& node) {
    const Vec3 position = node.position();
    return b2Transform(b2Vec2(position.x, position.y), b2Rot(AngleOf(node)));
}

// Puts the node where the body is, keeping its depth.
inline void MoveNodeTo(Node& node, const b2Body& body) {
    const b2Vec2 position = body.GetPosition();
    node.SetPosition({position.x, position.y, node.position().z});
    node.SetRotation(glm::angleAxis(body.GetAngle(), Vec3(0, 0, 1)));
}

constexpr float kDegrees = 180.0f / b2_pi;

}  // namespace engine::physics
