/*
 * Holds the authored settings of colliders and passes changes on to the physics world. Enabling
 * stores physics_ and adds the collider, disabling removes it and clears the pointer, and in
 * between the setters ask for a rebuild or a new filter. Each subclass supplies Outline, which
 * places its shape in node space with the offset already applied.
 */
#include "engine/physics/collider.h"

#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/types/type_builder.h"

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Name("Collider").Base<Script>();
    type.Field("isTrigger", &Collider::trigger_)
        .Field("offset", &Collider::offset_)
        .Field("layer", &Collider::layerName_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
}

// The layer's name is resolved to its index once, before the collider can be added. An unknown
// name throws instead of falling back to a default layer.
void Collider::OnCreated() {
    const int layer = PhysicsWorld::Of(world()).layers().LayerOf(layerName_);
    if (layer < 0) throw std::runtime_error("no physics layer is named \"" + layerName_ + "\"");
    layer_ = layer;
}

void Collider::OnEnabled() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Add(*this);
}

void Collider::OnDisabled() {
    if (physics_) physics_->Remove(*this);
    physics_ = nullptr;
}

void Collider::Reshape() {
    // While the collider is disabled a change is merely stored; the new values are there to be
    // read when it is next added.
    if (physics_) physics_->Reshape(*this);
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again returns early and spares a rebuild.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    Reshape();
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Reshape();
}

void Collider::SetLayer(int layer) {
    // Name and index change together, so the described field keeps matching the layer in use. The
    // outline is unaffected, so the physics refilters rather than reshapes.
    layerName_ = PhysicsWorld::Of(world()).layers().NameOf(layer);
    layer_ = layer;
    if (physics_) physics_->Refilter(*this);
}

RigidBody* Collider::attachedBody() const { return owner_; }

void CircleCollider::Describe(TypeBuilder<CircleCollider>& type) {
    type.Name("CircleCollider").Base<Collider>();
    type.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

ColliderOutline CircleCollider::Outline() const { return {ColliderOutline::Kind::Circle, {offset()}, radius_}; }

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Name("BoxCollider").Base<Collider>();
    type.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    Reshape();
}

// Corners run anticlockwise from the lower left. A size of (2, 1) with an offset of (1, 0) gives
// corners from (0, -0.5) to (2, 0.5).
ColliderOutline BoxCollider::Outline() const {
    const Vec2 half = size_ / 2.0f;
    const Vec2 center = offset();
    return {ColliderOutline::Kind::Polygon,
            {center + Vec2(-half.x, -half.y), center + Vec2(half.x, -half.y), center + Vec2(half.x, half.y),
             center + Vec2(-half.x, half.y)},
            0};
}

void PolygonCollider::Describe(TypeBuilder<PolygonCollider>& type) {
    type.Name("PolygonCollider").Base<Collider>();
    type.Field("points", &PolygonCollider::points_);
    type.Rule([](const PolygonCollider& polygon, RuleSink& sink) {
        // Three corners are the fewest that enclose an area, and eight is Box2D's usual limit for
        // a polygon.
        if (polygon.points_.size() < 3 || polygon.points_.size() > 8) {
            sink.Fail("points", "a polygon collider has three to eight corners");
        }
    });
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Reshape();
}

ColliderOutline PolygonCollider::Outline() const {
    ColliderOutline outline{ColliderOutline::Kind::Polygon, points_, 0};
    // The offset is added to the outline's own copy, so points() still returns the authored
    // corners and repeated calls do not add it twice.
    for (Vec2& point : outline.points) point += offset();
    return outline;
}

void EdgeCollider::Describe(TypeBuilder<EdgeCollider>& type) {
    type.Name("EdgeCollider").Base<Collider>();
    type.Field("points", &EdgeCollider::points_);
    type.Rule([](const EdgeCollider& edge, RuleSink& sink) {
        // A single edge already needs two points.
        if (edge.points_.size() < 2) sink.Fail("points", "an edge collider has at least two points");
    });
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Reshape();
}

ColliderOutline EdgeCollider::Outline() const {
    // A chain stays open: the last point is not joined to the first. The radius is unused for it
    // and left at 0.
    ColliderOutline outline{ColliderOutline::Kind::Chain, points_, 0};
    for (Vec2& point : outline.points) point += offset();
    return outline;
}

}  // namespace engine
