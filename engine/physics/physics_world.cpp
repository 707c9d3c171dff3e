#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

using physics::FromB2;
using physics::PoseOf;
using physics::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// How far, relative to its size, a collider's place on its body may drift (from rounding as the body's node follows
// it) before its shape is made again; making it again would end and restart its contacts.
constexpr float kShapeTolerance = 1e-4f;

std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    // Leaked on purpose, so that no order of static destruction matters.
    static auto* registry = new std::vector<std::pair<const World*, PhysicsWorld*>>();
    return *registry;
}

Collider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer); }

// The node's place and z turn, without its scale: the frame of a body.
glm::mat4 FrameOf(const Node& node) {
    const Vec3 position = node.position();
    return glm::rotate(glm::translate(glm::mat4(1), Vec3(position.x, position.y, 0)), physics::AngleOf(node),
                       Vec3(0, 0, 1));
}

bool SamePlace(const glm::mat4& a, const glm::mat4& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const float scale = std::max({1.0f, std::abs(a[column][row]), std::abs(b[column][row])});
            if (std::abs(a[column][row] - b[column][row]) > kShapeTolerance * scale) return false;
        }
    }
    return true;
}

int DepthOf(const Node& node) {
    int depth = 0;
    for (const Node* above = node.parent(); above; above = above->parent()) ++depth;
    return depth;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float SignedArea(const std::vector<b2Vec2>& points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        area += b2Cross(points[i], points[(i + 1) % points.size()]);
    }
    return area / 2;
}

// One child of a fixture's shape, such as one edge of a road.
struct ShapePart {
    b2Fixture* fixture;
    int child;
};

// Sweeps a shape from its pose along `translation` against the gathered parts: each part it overlaps where it starts
// is hit at once, each one it meets on the way where it meets it. A collider may be hit by several of its parts.
void Sweep(const b2Shape& swept, const b2Transform& start, b2Vec2 translation, float distance, LayerMask mask,
           const std::vector<ShapePart>& parts, std::vector<RaycastHit>& hits) {
    const float length = translation.Length();
    const Vec2 back = length > 0 ? -FromB2(translation) / length : Vec2(0, 0);
    for (const auto& [fixture, child] : parts) {
        Collider& collider = ColliderOf(*fixture);
        if (!mask.Contains(collider.layer())) continue;
        const b2Shape& shape = *fixture->GetShape();
        const b2Transform& pose = fixture->GetBody()->GetTransform();
        if (b2TestOverlap(&shape, child, &swept, 0, pose, start)) {
            hits.push_back({&collider, FromB2(start.p), back, 0, 0});
            continue;
        }
        if (length <= 0) continue;
        b2ShapeCastInput input;
        input.proxyA.Set(&shape, child);
        input.proxyB.Set(&swept, 0);
        input.transformA = pose;
        input.transformB = start;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (b2ShapeCast(&output, &input)) {
            hits.push_back(
                {&collider, FromB2(output.point), FromB2(output.normal), output.lambda, output.lambda * distance});
        }
    }
}

}  // namespace

// --- Box2D's side: the world, the lists of what is in it, and the buffers that queries reuse

struct PhysicsWorld::Box2d {
    class LayerFilter final : public b2ContactFilter {
    public:
        explicit LayerFilter(const PhysicsLayers& layers) : layers_(layers) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return layers_.Collides(ColliderOf(*a).layer(), ColliderOf(*b).layer());
        }

    private:
        const PhysicsLayers& layers_;
    };

    Box2d(const PhysicsSettings& settings, const PhysicsLayers& layers)
        : world(ToB2(settings.gravity)), filter(layers) {
        world.SetContactFilter(&filter);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    b2World world;
    LayerFilter filter;
    b2Body* ground;  // the other end of a joint that names no body
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<ConstantForce*> forces;
    std::uint64_t nextSerial = 1;

    std::vector<std::pair<int, RigidBody*>> byDepth;
    mutable std::vector<RaycastHit> hits;
    mutable std::vector<ShapePart> parts;

    // The body that carries a collider: the nearest one in the physics on its node or above.
    static RigidBody* OwnerOf(const Collider& collider) {
        for (const Node* node = &collider.node(); node; node = node->parent()) {
            if (auto* body = node->GetScript<RigidBody>(); body && body->body_) return body;
        }
        return nullptr;
    }

    // The body that a joint ties: the nearest on its node or above, so that one body's joints of a kind can each
    // sit on a node of their own.
    static RigidBody* BodyOf(const Joint& joint) {
        for (const Node* node = &joint.node(); node; node = node->parent()) {
            if (auto* body = node->GetScript<RigidBody>()) return body;
        }
        return nullptr;
    }

    // The parts of fixtures whose bounds meet the box.
    void Query(const b2AABB& box) const {
        struct Collect {
            const b2BroadPhase& broadPhase;
            std::vector<ShapePart>& found;
            bool QueryCallback(int32 proxy) {
                const auto& part = *static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxy));
                found.push_back({part.fixture, part.childIndex});
                return true;
            }
        };
        parts.clear();
        const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
        Collect collect{broadPhase, parts};
        broadPhase.Query(&collect, box);
    }

    std::size_t ShapeCast(const b2Shape& shape, const b2Transform& start, Vec2 direction, float distance,
                          std::span<RaycastHit> out, LayerMask mask) const {
        const float length = glm::length(direction);
        const float travel = length > 0 ? std::max(distance, 0.0f) : 0.0f;
        const b2Vec2 translation = travel > 0 ? ToB2(direction / length * travel) : b2Vec2(0, 0);
        b2AABB from, to, swept;
        shape.ComputeAABB(&from, start, 0);
        shape.ComputeAABB(&to, b2Transform(start.p + translation, start.q), 0);
        swept.Combine(from, to);
        Query(swept);
        hits.clear();
        Sweep(shape, start, translation, travel, mask, parts, hits);
        return Finish(out);
    }

    // Orders the gathered hits nearest first, then by creation; keeps each collider's first; copies what fits.
    std::size_t Finish(std::span<RaycastHit> out) const {
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return std::tie(a.fraction, a.collider->serial_) < std::tie(b.fraction, b.collider->serial_);
        });
        std::size_t count = 0;
        for (const RaycastHit& hit : hits) {
            if (count == out.size()) break;
            const auto written = out.first(count);
            if (std::any_of(written.begin(), written.end(),
                            [&](const RaycastHit& seen) { return seen.collider == hit.collider; })) {
                continue;
            }
            out[count++] = hit;
        }
        return count;
    }
};

// --- contacts: the pairs of colliders that touch, from one step to the next

struct PhysicsWorld::Contacts {
    enum class Stage { Entered, Staying, Exited };
    struct Pair {
        Handle<Collider> a, b;  // a was made before b
        Stage stage = Stage::Entered;
        bool seen = false;
        int pointCount = 0;
        std::array<ContactPoint, kMaxContactPoints> points;  // normals from a towards b
        Vec2 velocityA{0, 0}, velocityB{0, 0};
    };
    // By the colliders' serials and whether the pair is a trigger's, so that the order of delivery is the order of
    // creation, and a collider that stops being a trigger ends its trigger contacts and begins solid ones.
    using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;
    std::map<Key, Pair> pairs;

    std::vector<Handle<Script>> listeners;
    std::vector<std::pair<const std::type_info*, bool>> listenerTypes;
    std::array<ContactPoint, kMaxContactPoints> flipped;
    std::string source;

    // Records that two colliders touch in this step; returns the pair, whose points are cleared on its first report.
    Pair& Touch(Collider& first, Collider& second, bool trigger, bool& swapped) {
        swapped = first.serial_ > second.serial_;
        Collider& a = swapped ? second : first;
        Collider& b = swapped ? first : second;
        auto [entry, added] = pairs.try_emplace(Key{a.serial_, b.serial_, trigger});
        Pair& pair = entry->second;
        if (added) {
            pair.a = Handle<Collider>(&a);
            pair.b = Handle<Collider>(&b);
        }
        if (!pair.seen) {
            pair.seen = true;
            pair.pointCount = 0;
            pair.stage = added ? Stage::Entered : Stage::Staying;
        }
        return pair;
    }

    void Gather(b2World& world, const std::vector<Collider*>& colliders, const PhysicsLayers& layers,
                const Box2d& box2d) {
        std::erase_if(pairs, [](const auto& entry) { return entry.second.stage == Stage::Exited; });
        for (auto& [key, pair] : pairs) pair.seen = false;

        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            b2Fixture* fixtureA = contact->GetFixtureA();
            b2Fixture* fixtureB = contact->GetFixtureB();
            if (!contact->IsTouching() || !contact->IsEnabled() || fixtureA->IsSensor() || fixtureB->IsSensor()) {
                continue;
            }
            bool swapped = false;
            Pair& pair = Touch(ColliderOf(*fixtureA), ColliderOf(*fixtureB), false, swapped);
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const Vec2 normal = FromB2(manifold.normal) * (swapped ? -1.0f : 1.0f);
            for (int i = 0; i < contact->GetManifold()->pointCount && pair.pointCount < kMaxContactPoints; ++i) {
                pair.points[pair.pointCount++] = {FromB2(manifold.points[i]), normal, manifold.separations[i]};
            }
            const b2Body* bodyA = (swapped ? fixtureB : fixtureA)->GetBody();
            const b2Body* bodyB = (swapped ? fixtureA : fixtureB)->GetBody();
            pair.velocityA = FromB2(bodyA->GetLinearVelocity());
            pair.velocityB = FromB2(bodyB->GetLinearVelocity());
        }

        // Box2D makes no contact between two bodies that only their nodes move, so triggers test their overlaps here.
        for (Collider* trigger : colliders) {
            b2Fixture* fixture = trigger->fixture_;
            if (!trigger->isTrigger() || !fixture || !fixture->GetBody()->IsEnabled()) continue;
            const b2Shape& shape = *fixture->GetShape();
            const b2Transform& pose = fixture->GetBody()->GetTransform();
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                box2d.Query(fixture->GetAABB(child));
                for (const auto& [other, otherChild] : box2d.parts) {
                    Collider& otherCollider = ColliderOf(*other);
                    if (other->GetBody() != fixture->GetBody() &&
                        layers.Collides(trigger->layer(), otherCollider.layer()) &&
                        b2TestOverlap(&shape, child, other->GetShape(), otherChild, pose,
                                      other->GetBody()->GetTransform())) {
                        bool swapped = false;
                        Touch(*trigger, otherCollider, true, swapped);
                    }
                }
            }
        }

        for (auto& [key, pair] : pairs) {
            if (!pair.seen) pair.stage = Stage::Exited;
        }
    }

    // Whether scripts of this type hear contacts, found once per type: most scripts of a body's node do not.
    bool IsListener(Script& script) {
        const std::type_info* type = &typeid(script);
        for (const auto& [known, listens] : listenerTypes) {
            if (known == type) return listens;
        }
        const bool listens = dynamic_cast<ContactListener*>(&script) != nullptr;
        listenerTypes.emplace_back(type, listens);
        return listens;
    }

    // The scripts that hear a collider's contacts: those of its node, then those of the node of the body it is on.
    void CollectListeners(const Collider& collider) {
        listeners.clear();
        auto add = [&](const Node& node) {
            for (std::size_t i = 0; i < node.scriptCount(); ++i) {
                Script& script = node.script(i);
                if (IsListener(script)) listeners.emplace_back(&script);
            }
        };
        add(collider.node());
        if (const RigidBody* body = collider.attachedBody(); body && &body->node() != &collider.node()) {
            add(body->node());
        }
    }

    template <class Call>
    void Tell(const Collider& collider, std::string_view hook, Call&& call) {
        CollectListeners(collider);
        for (const auto& handle : listeners) {
            Script* script = handle.get();
            if (!script || !script->isActiveAndEnabled() || script->destroying()) continue;
            source.assign(script->typeName());
            source += '.';
            source += hook;
            Guarded(source, [&] { call(*dynamic_cast<ContactListener*>(script)); });
        }
    }

    void Deliver() {
        for (auto& [key, pair] : pairs) {
            Collider* a = pair.a.get();
            Collider* b = pair.b.get();
            // A collider that is gone has nobody left to tell, and nothing to name to the other side.
            if (!a || !b) continue;
            if (std::get<2>(key)) {
                DeliverTrigger(pair.stage, *a, *b);
            } else {
                DeliverCollision(pair, *a, *b);
            }
        }
    }

    void DeliverTrigger(Stage stage, Collider& a, Collider& b) {
        switch (stage) {
            case Stage::Entered:
                Tell(a, "OnTriggerEnter", [&](ContactListener& listener) { listener.OnTriggerEnter(b); });
                Tell(b, "OnTriggerEnter", [&](ContactListener& listener) { listener.OnTriggerEnter(a); });
                break;
            case Stage::Staying:
                Tell(a, "OnTriggerStay", [&](ContactListener& listener) { listener.OnTriggerStay(b); });
                Tell(b, "OnTriggerStay", [&](ContactListener& listener) { listener.OnTriggerStay(a); });
                break;
            case Stage::Exited:
                Tell(a, "OnTriggerExit", [&](ContactListener& listener) { listener.OnTriggerExit(b); });
                Tell(b, "OnTriggerExit", [&](ContactListener& listener) { listener.OnTriggerExit(a); });
                break;
        }
    }

    void DeliverCollision(const Pair& pair, Collider& a, Collider& b) {
        const auto count = static_cast<std::size_t>(pair.stage == Stage::Exited ? 0 : pair.pointCount);
        // The normals point from the other collider towards the one told: from b to a for a, as stored for b.
        for (std::size_t i = 0; i < count; ++i) {
            flipped[i] = pair.points[i];
            flipped[i].normal = -pair.points[i].normal;
        }
        const Collision forA{a, b, b.attachedBody(), pair.velocityB - pair.velocityA, std::span(flipped).first(count)};
        const Collision forB{b, a, a.attachedBody(), pair.velocityA - pair.velocityB,
                             std::span(pair.points).first(count)};
        auto tell = [&](Collider& side, const Collision& collision) {
            switch (pair.stage) {
                case Stage::Entered:
                    Tell(side, "OnCollisionEnter", [&](ContactListener& l) { l.OnCollisionEnter(collision); });
                    break;
                case Stage::Staying:
                    Tell(side, "OnCollisionStay", [&](ContactListener& l) { l.OnCollisionStay(collision); });
                    break;
                case Stage::Exited:
                    Tell(side, "OnCollisionExit", [&](ContactListener& l) { l.OnCollisionExit(collision); });
                    break;
            }
        };
        tell(a, forA);
        tell(b, forB);
    }
};

// --- the world

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : world_(world),
      layers_(settings),
      box2d_(std::make_unique<Box2d>(settings, layers_)),
      contacts_(std::make_unique<Contacts>()) {
    for (const auto& [known, physics] : Registry()) {
        if (known == &world) throw std::logic_error("this world has a physics already");
    }
    Registry().emplace_back(&world, this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(Registry(), [&](const auto& entry) { return entry.second == this; });
    // What outlives the physics in the scene keeps its settings and forgets the bodies that go with Box2D's world.
    for (RigidBody* body : box2d_->bodies) {
        body->body_ = nullptr;
        body->physics_ = nullptr;
    }
    for (Collider* collider : box2d_->colliders) {
        collider->fixture_ = nullptr;
        collider->fixedBody_ = nullptr;
        collider->owner_ = nullptr;
        collider->physics_ = nullptr;
    }
    for (Joint* joint : box2d_->joints) {
        joint->joint_ = nullptr;
        joint->physics_ = nullptr;
    }
    for (ConstantForce* force : box2d_->forces) force->physics_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(const World& world) {
    for (const auto& [known, physics] : Registry()) {
        if (known == &world) return *physics;
    }
    throw std::logic_error("the world has no physics");
}

void PhysicsWorld::Attach(FrameLoop& loop) {
    connections_.push_back(loop.Add(FramePhase::Physics, [this](const GameTime& time) { Step(time.fixedDeltaTime); }));
    connections_.push_back(loop.Add(FramePhase::Contacts, [this](const GameTime&) { DeliverContacts(); }));
}

Vec2 PhysicsWorld::gravity() const { return FromB2(box2d_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    box2d_->world.SetGravity(ToB2(gravity));
    for (RigidBody* body : box2d_->bodies) body->body_->SetAwake(true);
}

// A node goes at the frame's end, but what it held of the simulation goes at the next step: so each step sees the
// same world whether or not a frame ended between the two, and a game is the same at any frame rate.
void PhysicsWorld::LeaveDestroyed() {
    const auto leave = [this](const auto& parts) {
        using Part = std::remove_pointer_t<typename std::decay_t<decltype(parts)>::value_type>;
        std::vector<Part*> leaving;
        for (Part* part : parts) {
            if (part->destroying()) leaving.push_back(part);
        }
        for (Part* part : leaving) {
            Remove(*part);
            part->physics_ = nullptr;
        }
    };
    leave(box2d_->forces);
    leave(box2d_->joints);
    leave(box2d_->colliders);
    leave(box2d_->bodies);
}

void PhysicsWorld::Step(float seconds) {
    Box2d& box2d = *box2d_;
    LeaveDestroyed();
    // Nodes that code moved take their bodies along, with no speed from it.
    for (RigidBody* body : box2d.bodies) body->FollowNode();
    for (Collider* collider : box2d.colliders) {
        const std::uint64_t version = collider->node().transformVersion();
        if (version == collider->syncedVersion_) continue;
        collider->syncedVersion_ = version;
        if (collider->fixedBody_) {
            const b2Transform pose = PoseOf(collider->node());
            collider->fixedBody_->SetTransform(pose.p, pose.q.GetAngle());
        }
        const Node& frame = collider->owner_ ? collider->owner_->node() : collider->node();
        // A collider on its body's own node stays on it; one below may have been moved under another body.
        const bool mayChangeBody = &frame != &collider->node() || !collider->owner_;
        if ((mayChangeBody && Box2d::OwnerOf(*collider) != collider->owner_) ||
            !SamePlace(glm::inverse(FrameOf(frame)) * collider->node().localToWorld(), collider->shapeToBody_)) {
            Reshape(*collider);
        }
    }
    for (Joint* joint : box2d.joints) {
        if (!joint->joint_) Rebuild(*joint);
        if (joint->joint_) joint->Refresh();
    }
    for (ConstantForce* force : box2d.forces) {
        auto* body = force->node().GetScript<RigidBody>();
        if (!body || !body->body_) continue;
        body->body_->ApplyForceToCenter(ToB2(force->force()), true);
        body->body_->ApplyTorque(force->torque(), true);
    }

    box2d.world.Step(seconds, kVelocityIterations, kPositionIterations);

    // Parents first, so that a body's node, once placed, is not moved again by a body above it.
    box2d.byDepth.clear();
    for (RigidBody* body : box2d.bodies) box2d.byDepth.emplace_back(DepthOf(body->node()), body);
    std::stable_sort(box2d.byDepth.begin(), box2d.byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, body] : box2d.byDepth) {
        const b2Body& simulated = *body->body_;
        if (simulated.GetType() == b2_staticBody || !simulated.IsEnabled() || !simulated.IsAwake()) continue;
        physics::MoveNodeTo(body->node(), simulated);
        body->syncedVersion_ = body->node().transformVersion();
    }

    contacts_->Gather(box2d.world, box2d.colliders, layers_, box2d);
}

void PhysicsWorld::DeliverContacts() { contacts_->Deliver(); }

// --- bodies

void PhysicsWorld::Add(RigidBody& body) {
    const b2Transform pose = PoseOf(body.node());
    b2BodyDef def;
    def.type = body.kind_ == BodyKind::Dynamic     ? b2_dynamicBody
               : body.kind_ == BodyKind::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity = ToB2(body.velocity_);
    def.angularVelocity = body.angularVelocity_ / physics::kDegrees;
    def.linearDamping = body.linearDamping_;
    def.angularDamping = body.angularDamping_;
    def.gravityScale = body.gravityScale_;
    def.enabled = body.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = box2d_->world.CreateBody(&def);
    body.syncedVersion_ = body.node().transformVersion();
    box2d_->bodies.push_back(&body);
    UpdateMass(body);
    // Colliders below that were fixed in the world, or on a body further up, move onto this one.
    for (Collider* collider : box2d_->colliders) {
        if (Box2d::OwnerOf(*collider) != collider->owner_) Reshape(*collider);
    }
    for (Joint* joint : box2d_->joints) {
        if (!joint->joint_) Rebuild(*joint);
    }
}

void PhysicsWorld::Remove(RigidBody& body) {
    b2Body* removed = body.body_;
    if (!removed) return;
    body.velocity_ = FromB2(removed->GetLinearVelocity());
    body.angularVelocity_ = removed->GetAngularVelocity() * physics::kDegrees;
    for (Joint* joint : box2d_->joints) {
        if (joint->joint_ && (joint->joint_->GetBodyA() == removed || joint->joint_->GetBodyB() == removed)) {
            box2d_->world.DestroyJoint(joint->joint_);
            joint->joint_ = nullptr;
        }
    }
    body.body_ = nullptr;
    std::erase(box2d_->bodies, &body);
    for (Collider* collider : box2d_->colliders) {
        if (collider->owner_ == &body) Reshape(*collider);
    }
    box2d_->world.DestroyBody(removed);
}

void PhysicsWorld::UpdateMass(RigidBody& body) {
    b2Body& simulated = *body.body_;
    if (simulated.GetType() != b2_dynamicBody) return;
    // Box2D weighs the solid colliders at a density of one; the body keeps their balance and takes its own mass.
    simulated.ResetMassData();
    b2MassData mass;
    simulated.GetMassData(&mass);
    const float ratio = mass.mass > 0 ? body.mass_ / mass.mass : 1.0f;
    mass.mass = body.mass_;
    mass.I *= ratio;
    simulated.SetMassData(&mass);
}

// --- colliders

void PhysicsWorld::Add(Collider& collider) {
    if (collider.serial_ == 0) collider.serial_ = box2d_->nextSerial++;
    box2d_->colliders.push_back(&collider);
    Build(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    Unbuild(collider);
    std::erase(box2d_->colliders, &collider);
}

void PhysicsWorld::Reshape(Collider& collider) {
    Unbuild(collider);
    Build(collider);
}

void PhysicsWorld::Refilter(Collider& collider) {
    if (collider.fixture_) collider.fixture_->Refilter();
}

void PhysicsWorld::Build(Collider& collider) {
    collider.owner_ = Box2d::OwnerOf(collider);
    collider.syncedVersion_ = collider.node().transformVersion();
    b2Body* body = nullptr;
    if (collider.owner_) {
        body = collider.owner_->body_;
    } else {
        const b2Transform pose = PoseOf(collider.node());
        b2BodyDef def;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        collider.fixedBody_ = body = box2d_->world.CreateBody(&def);
    }
    const Node& frame = collider.owner_ ? collider.owner_->node() : collider.node();
    collider.shapeToBody_ = glm::inverse(FrameOf(frame)) * collider.node().localToWorld();
    const glm::mat4& place = collider.shapeToBody_;
    auto placed = [&](Vec2 point) {
        const Vec4 moved = place * Vec4(point, 0, 1);
        return b2Vec2(moved.x, moved.y);
    };

    const ColliderOutline outline = collider.Outline();
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2ChainShape chain;
    b2Shape* shape = nullptr;
    std::vector<b2Vec2> points;
    switch (outline.kind) {
        case ColliderOutline::Kind::Circle: {
            const float scale = std::max(glm::length(Vec2(place[0])), glm::length(Vec2(place[1])));
            circle.m_p = placed(outline.points.at(0));
            circle.m_radius = outline.radius * scale;
            if (circle.m_radius > 0 && std::isfinite(circle.m_radius)) shape = &circle;
            break;
        }
        case ColliderOutline::Kind::Polygon: {
            for (Vec2 point : outline.points) points.push_back(placed(point));
            // Box2D would put a unit box in place of a degenerate outline (one scaled to nothing); there is none.
            if (points.size() >= 3 && points.size() <= b2_maxPolygonVertices &&
                std::abs(SignedArea(points)) > b2_linearSlop * b2_linearSlop) {
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                shape = &polygon;
            }
            break;
        }
        case ColliderOutline::Kind::Chain: {
            // Box2D's chains are solid on the right of their direction; read backwards, a road written from left to
            // right is solid above.
            for (auto it = outline.points.rbegin(); it != outline.points.rend(); ++it) {
                const b2Vec2 point = placed(*it);
                if (points.empty() || b2DistanceSquared(points.back(), point) > b2_linearSlop * b2_linearSlop) {
                    points.push_back(point);
                }
            }
            if (points.size() >= 2) {
                const b2Vec2 before = 2.0f * points.front() - points[1];
                const b2Vec2 after = 2.0f * points.back() - points[points.size() - 2];
                chain.CreateChain(points.data(), static_cast<int32>(points.size()), before, after);
                shape = &chain;
            }
            break;
        }
    }
    if (!shape) return;
    b2FixtureDef def;
    def.shape = shape;
    def.isSensor = collider.trigger_;
    def.density = collider.trigger_ ? 0.0f : 1.0f;
    def.friction = collider.friction_;
    def.restitution = collider.bounciness_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.fixture_ = body->CreateFixture(&def);
    if (collider.owner_) UpdateMass(*collider.owner_);
}

void PhysicsWorld::Unbuild(Collider& collider) {
    if (collider.fixture_) collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
    collider.fixture_ = nullptr;
    if (collider.fixedBody_) box2d_->world.DestroyBody(collider.fixedBody_);
    collider.fixedBody_ = nullptr;
    if (RigidBody* owner = std::exchange(collider.owner_, nullptr); owner && owner->body_) UpdateMass(*owner);
}

// --- joints and forces

void PhysicsWorld::Add(Joint& joint) {
    box2d_->joints.push_back(&joint);
    Rebuild(joint);
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.joint_) box2d_->world.DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
    std::erase(box2d_->joints, &joint);
}

void PhysicsWorld::Rebuild(Joint& joint) {
    if (joint.joint_) box2d_->world.DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
    RigidBody* body = Box2d::BodyOf(joint);
    RigidBody* connected = joint.connectedBody_.get();
    // Waits for both bodies to be in the physics; a joint that names no body holds on to the world.
    if (!body || !body->body_ || (connected && !connected->body_)) return;
    const Vec2 scale(body->node().lossyScale());
    const Vec2 connectedScale = connected ? Vec2(connected->node().lossyScale()) : Vec2(1, 1);
    joint.joint_ = joint.Create(box2d_->world, *body->body_, connected ? *connected->body_ : *box2d_->ground,
                                joint.anchor_ * scale, joint.connectedAnchor_ * connectedScale);
}

void PhysicsWorld::Add(ConstantForce& force) { box2d_->forces.push_back(&force); }

void PhysicsWorld::Remove(ConstantForce& force) { std::erase(box2d_->forces, &force); }

// --- queries

std::size_t PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> hits,
                                  std::optional<LayerMask> mask) const {
    const float length = glm::length(direction);
    if (!(distance > 0) || !(length > 0) || !Finite(origin) || !std::isfinite(distance) || !Finite(direction)) {
        return 0;
    }
    struct Collect final : b2RayCastCallback {
        std::vector<RaycastHit>& hits;
        LayerMask mask;
        float distance;
        Collect(std::vector<RaycastHit>& hits, LayerMask mask, float distance)
            : hits(hits), mask(mask), distance(distance) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider& collider = ColliderOf(*fixture);
            if (!mask.Contains(collider.layer())) return -1;  // pass through, as if it were not there
            hits.push_back({&collider, FromB2(point), FromB2(normal), fraction, fraction * distance});
            return 1;  // go on to the end, for every hit along the ray
        }
    };
    box2d_->hits.clear();
    Collect collect(box2d_->hits, mask.value_or(layers_.defaultQueryMask()), distance);
    box2d_->world.RayCast(&collect, ToB2(origin), ToB2(origin + direction / length * distance));
    return box2d_->Finish(hits);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                std::optional<LayerMask> mask) const {
    RaycastHit hit;
    if (Raycast(origin, direction, distance, std::span(&hit, 1), mask) == 0) return std::nullopt;
    return hit;
}

std::size_t PhysicsWorld::CircleCast(Vec2 center, float radius, Vec2 direction, float distance,
                                     std::span<RaycastHit> hits, std::optional<LayerMask> mask) const {
    if (!(radius > 0) || !Finite(center) || !Finite(direction) || !std::isfinite(distance)) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    return box2d_->ShapeCast(circle, b2Transform(ToB2(center), b2Rot(0)), direction, distance, hits,
                             mask.value_or(layers_.defaultQueryMask()));
}

std::size_t PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                  std::span<RaycastHit> hits, std::optional<LayerMask> mask) const {
    if (!(size.x > 0) || !(size.y > 0) || !Finite(center) || !Finite(direction) || !std::isfinite(distance) ||
        !std::isfinite(angle)) {
        return 0;
    }
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    return box2d_->ShapeCast(box, b2Transform(ToB2(center), b2Rot(angle / physics::kDegrees)), direction, distance,
                             hits, mask.value_or(layers_.defaultQueryMask()));
}

std::size_t PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::span<Collider*> colliders,
                                        std::optional<LayerMask> mask) const {
    if (!(radius > 0) || !Finite(center)) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform pose(ToB2(center), b2Rot(0));
    b2AABB box;
    circle.ComputeAABB(&box, pose, 0);
    box2d_->Query(box);
    box2d_->hits.clear();
    Sweep(circle, pose, b2Vec2(0, 0), 0, mask.value_or(layers_.defaultQueryMask()), box2d_->parts, box2d_->hits);
    std::vector<RaycastHit>& found = box2d_->hits;
    std::stable_sort(found.begin(), found.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider->serial_ < b.collider->serial_;
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
                found.end());
    const std::size_t count = std::min(found.size(), colliders.size());
    for (std::size_t i = 0; i < count; ++i) colliders[i] = found[i].collider;
    return count;
}

}  // namespace engine
