#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/physics/physics_settings.h"

namespace engine {

class Collider;
class ConstantForce;
class FrameLoop;
class Joint;
class RigidBody;
class World;

// What a ray or a moving shape met first along its way: the fraction of the distance covered when it met the
// collider (0 when it started inside), where, and the collider's surface normal there.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float fraction = 0;
    float distance = 0;
};

// The 2-D physics of one game world: the bodies, colliders and joints of its nodes, stepped with the fixed step,
// the contacts it hands to the nodes' scripts, and the queries that game code asks of it. Scripts find it through
// their world. Queries see triggers; a query without a mask leaves out the "Ignore Raycast" layer. Results go into
// the caller's buffer, nearest first and, at equal distance, in the order the colliders were made; a collider is
// hit once; what does not fit is left out.
class PhysicsWorld final {
public:
    static constexpr int kMaxContactPoints = 16;

    PhysicsWorld(World& world, const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a game world; throws std::logic_error when it has none.
    static PhysicsWorld& Of(const World& world);

    // Takes part in the frame: a step in each fixed step's physics phase, the contact callbacks in its contacts phase.
    void Attach(FrameLoop& loop);
    // One step: takes out what belongs to destroyed nodes, moves bodies whose nodes were moved, applies the constant
    // forces, simulates, puts the nodes where their bodies are and finds which contacts began, went on and ended.
    void Step(float seconds);
    // Tells the scripts of the contacts that the last step found.
    void DeliverContacts();

    const PhysicsLayers& layers() const { return layers_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // --- queries

    std::size_t Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> hits,
                        std::optional<LayerMask> mask = std::nullopt) const;
    // The nearest hit, if any.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      std::optional<LayerMask> mask = std::nullopt) const;
    // A circle moved from `center` along `direction`; with no distance it finds what it overlaps where it is.
    std::size_t CircleCast(Vec2 center, float radius, Vec2 direction, float distance, std::span<RaycastHit> hits,
                           std::optional<LayerMask> mask = std::nullopt) const;
    // A box of `size` turned by `angle` degrees, moved as a circle cast is.
    std::size_t BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, std::span<RaycastHit> hits,
                        std::optional<LayerMask> mask = std::nullopt) const;
    // The colliders that overlap the circle, in the order they were made.
    std::size_t OverlapCircle(Vec2 center, float radius, std::span<Collider*> colliders,
                              std::optional<LayerMask> mask = std::nullopt) const;

private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    friend class ConstantForce;
    struct Box2d;
    struct Contacts;

    void LeaveDestroyed();
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void UpdateMass(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Reshape(Collider& collider);
    void Refilter(Collider& collider);
    void Build(Collider& collider);
    void Unbuild(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Rebuild(Joint& joint);
    void Add(ConstantForce& force);
    void Remove(ConstantForce& force);

    World& world_;
    PhysicsLayers layers_;
    std::unique_ptr<Box2d> box2d_;
    std::unique_ptr<Contacts> contacts_;
    std::vector<Connection> connections_;
};

}  // namespace engine
