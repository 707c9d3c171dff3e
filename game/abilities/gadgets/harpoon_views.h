#pragma once

#include <optional>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "engine/tween/animation_curve.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"

namespace engine {
class Collider;
class LineRenderer;
class Node;
class RigidBody;
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A harpoon's hook: thrown from the gun as its view binds, it hooks the first car but its own that its trigger meets
// in flight (a rolling car slips it), and once loose it is solid and swings on its rope.
class HarpoonHookBehaviour final : public engine::Script,
                                   public IEventListener,
                                   public engine::ContactListener,
                                   public IHarpoonHookStateListener {
public:
    static constexpr float EmptyReelAngularDrag = 5;

    static void Describe(engine::TypeBuilder<HarpoonHookBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnHarpoonHookState(AbilityEntity& entity, HarpoonHookState value) override;

    engine::Handle<engine::RigidBody> rb;
    engine::Handle<engine::Node> anchorTransform;
    engine::Handle<engine::Collider> collider;

private:
    void Hook(CarEntity& car);

    engine::ecs::Ref<AbilityEntity> hook_;
    std::optional<MissileTools> tools_;
};

// The sparks that fly as the hook bites into a car.
class HarpoonHookSparklesBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IHarpoonHookStateListener {
public:
    static void Describe(engine::TypeBuilder<HarpoonHookSparklesBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnHarpoonHookState(AbilityEntity& entity, HarpoonHookState value) override;

    engine::Handle<engine::Node> sparklesRoot;

private:
    engine::ecs::Ref<AbilityEntity> hook_;
    AbilityContext* abilities_ = nullptr;
};

// The rope from the gun to the hook: it sags under gravity and sways, more the longer it is.
class HarpoonRopeBehaviour final : public engine::Script, public IEventListener, public ITransformListener {
public:
    static void Describe(engine::TypeBuilder<HarpoonRopeBehaviour>& type);
    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTransform(AbilityEntity& entity, engine::Handle<engine::Node> value) override;
    void OnLateUpdate() override;

    engine::Handle<engine::LineRenderer> line;
    int pointsInLineRenderer = 5;
    float sagAmplitude = 1;
    float swayMultiplier = 1;
    float swayXMultiplier = 1;
    float swayYMultiplier = 0.5f;
    float swayFrequency = 1;
    float lengthPerSegment = 1;
    engine::AnimationCurve sagLengthCurve;
    engine::AnimationCurve swayLengthCurve;
    engine::AnimationCurve frequencyLengthCurve;

private:
    engine::ecs::Ref<AbilityEntity> hook_;
    engine::Handle<engine::Node> endPoint_;
    engine::Vec3 sagDirection_{0, -1, 0};
    float swayValue_ = 0;
    Services* services_ = nullptr;
};

// Makes the harpoon's view scripts known to content.
void RegisterHarpoonViewTypes(engine::TypeRegistry& types);

}  // namespace game
