#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/math.h"
#include "engine/scene/script.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;
template <class T>
class TypeBuilder;

// The outline of a collider in its node's own space, before the node's scale: a circle, a closed convex polygon or
// an open chain of edges.
struct ColliderOutline {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Circle;
    std::vector<Vec2> points;  // the centre of a circle
    float radius = 0;
};

// The shape of a node in the physics world. It belongs to the nearest body on its node or above it; without one it
// is fixed in the world where its node is, and follows the node when code moves it. A trigger is passed through and
// reports the colliders that enter it. Sizes are as authored: the node's scale stretches the shape in the world but
// never the values read back. The layer, written by name in content, decides what it touches and which queries see it.
class Collider : public Script {
public:
    static void Describe(TypeBuilder<Collider>& type);

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    int layer() const { return layer_; }
    void SetLayer(int layer);
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    // The body that carries this collider, or nullptr while it is fixed in the world or not in the physics.
    RigidBody* attachedBody() const;

    virtual ColliderOutline Outline() const = 0;

protected:
    Collider() = default;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    // A subclass whose shape changed has the physics build it again.
    void Reshape();

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    Vec2 offset_{0, 0};
    std::string layerName_ = "Default";
    int layer_ = 0;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    PhysicsWorld* physics_ = nullptr;
    std::uint64_t serial_ = 0;     // the order of creation, which breaks ties between query hits
    RigidBody* owner_ = nullptr;   // the body it is on, or nullptr for its own fixed body
    b2Body* fixedBody_ = nullptr;  // its own static body when no body carries it
    b2Fixture* fixture_ = nullptr;
    glm::mat4 shapeToBody_{1};  // where the outline was placed in its body when the fixture was made
    std::uint64_t syncedVersion_ = 0;
};

class CircleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CircleCollider>& type);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderOutline Outline() const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    ColliderOutline Outline() const override;

private:
    Vec2 size_{1, 1};
};

// A convex outline of three to eight corners, anticlockwise or not.
class PolygonCollider final : public Collider {
public:
    static void Describe(TypeBuilder<PolygonCollider>& type);
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    ColliderOutline Outline() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A line of connected edges, such as the surface of a road. It has no inside and stops what comes from the left of
// its direction: a road written from left to right holds up what falls on it.
class EdgeCollider final : public Collider {
public:
    static void Describe(TypeBuilder<EdgeCollider>& type);
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    ColliderOutline Outline() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
