#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"

namespace engine {
class Collider;
class Node;
class SpriteRenderer;
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class IViewService;

// The part of a missile's view that hits: its colliders sleep through the launch, and once awake the first car it
// touches that it may hit (its target, or any car but its shooter once the target is gone) makes it go off.
class RocketDamageBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public engine::ContactListener,
                                    public IRocketLaunchListener,
                                    public IRocketLaunchRemovedListener {
public:
    static void Describe(engine::TypeBuilder<RocketDamageBehaviour>& type);

    void OnCreated() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnRocketLaunch(AbilityEntity& entity, float time) override;
    void OnRocketLaunchRemoved(AbilityEntity& entity) override;

private:
    void SetCollidersEnabled(bool enabled);

    std::vector<engine::Handle<engine::Collider>> colliders_;
    engine::ecs::Ref<AbilityEntity> rocketEntity_;
};

// Hangs a missile's trail at its exhaust when the trail is lit.
class RocketFlameBehaviour final : public engine::Script, public IEventListener, public IAnyRocketFlameListener {
public:
    static void Describe(engine::TypeBuilder<RocketFlameBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyRocketFlame(AbilityEntity& entity) override;

    engine::Handle<engine::Node> flameTransform;

private:
    engine::ecs::Ref<AbilityEntity> rocketEntity_;
    engine::ecs::ListenerHolder<AbilityEntity> flameListener_;
};

// The atomic rocket's mark on the ground is as wide as the blast that is coming.
class AtomicRocketAreaDamageBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr float CorrectAreaSizeMultiplier = 0.25f;

    static void Describe(engine::TypeBuilder<AtomicRocketAreaDamageBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

private:
    engine::ecs::Ref<AbilityEntity> areaDamageEntity_;
};

// One piece of the ice on a frozen car: it shows only if it lies on the frozen car, which its trigger tells once.
class IceBehaviour final : public engine::Script, public engine::ContactListener {
public:
    static void Describe(engine::TypeBuilder<IceBehaviour>& type);

    void OnTakenFromPool() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Handle<engine::SpriteRenderer> spriteIce;
    engine::Handle<engine::Collider> collider;
};

// The frosty trail that an ice effect leaves, made and ended with the effect's view.
class VfxAbilitiesFrozenRocketBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<VfxAbilitiesFrozenRocketBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

private:
    engine::ecs::Ref<AbilityEntity> vfxTrail_;
};

// Makes the missiles' view scripts known to content.
void RegisterMissileViewTypes(engine::TypeRegistry& types);

}  // namespace game
