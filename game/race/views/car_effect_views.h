#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/emitter.h"
#include "game/types/ability_root_emitter.h"
#include "game/types/card_type.h"
#include "game/types/emitter_type.h"
#include "modules/framework/utilities/object_pool.h"

namespace engine {
class ClipAnimation;
class Node;
class RigidBody;
class SortingGroup;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class IPhysicsService;
class IViewService;
class SoundEntity;
class SoundService;
class VfxValueEffectorsController;
enum class CarVfxType : int;

// The effects a car shows for as long as it is shown, such as a police car's flashing lights.
class CarIdleVfxBehaviour final : public engine::Script {
public:
    struct VfxDef {
        CarVfxType type{};
        engine::Handle<engine::Node> root;

        static void Describe(engine::TypeBuilder<VfxDef>& type);
    };

    static void Describe(engine::TypeBuilder<CarIdleVfxBehaviour>& type);

    std::vector<VfxDef> vfxDefs;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<engine::Handle<engine::Node>> vfxs_;
};

// Draws the whole car at its place among the race's cars: the player's over every rival, newer rivals behind older.
class CarSortingGroupBehaviour final : public engine::Script, public IEventListener, public ICarSortingOrderListener {
public:
    static void Describe(engine::TypeBuilder<CarSortingGroupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void OnCarSortingOrder(CarEntity& entity, int value) override;

    engine::Handle<engine::SortingGroup> sortingGroup;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
};

// Leads from one of a car's colliders back to its car, for the hits that find cars by what they touch.
class CarTriggerProvider final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<CarTriggerProvider>& type);

    // The car that the view's root is bound to, or null between bindings.
    CarEntity* Entity() const;

    engine::Handle<engine::Node> linkedObject;
};

// The car's shadow on the road below its body: it stays on the ground as the body leaps, shrinking the higher the
// body goes.
class CarShadowsBehaviour final : public engine::Script, public IEventListener {
public:
    static constexpr const char* ShadowPath = "Prefabs/VFX/Shadows/VFX_Shadows_car";

    static void Describe(engine::TypeBuilder<CarShadowsBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::Node> bodyRoot;
    engine::Handle<engine::Node> carShadowRoot;

protected:
    void OnLateUpdate() override;

private:
    engine::Handle<engine::Node> carShadow_;
    const IPhysicsService* physicsService_ = nullptr;
};

// Mounts the car's weapons: each emitter the car was given gets its view on the car's mount point of its kind.
class CarEmittersBehaviour final : public engine::Script, public IEventListener, public ICarEmittersListener {
public:
    static void Describe(engine::TypeBuilder<CarEmittersBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnCarEmitters(CarEntity& entity,
                       std::shared_ptr<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>> value) override;

    std::map<EmitterType, engine::Handle<engine::Node>> emitterRoots;

private:
    EmitterContext* emitterContext_ = nullptr;
    IViewService* viewService_ = nullptr;
    engine::ecs::Ref<CarEntity> carEntity_;
};

// One of the weapons drawn on a slot's car in the garage, shown while the slot's deck or the car's own cards hold a
// card that fires from it: the gun for a rocket, the turbine for a turbo, the generator for a shield.
class CarEmittersAnimationBehaviour final : public engine::Script,
                                            public IEventListener,
                                            public ICardAnyCardListener,
                                            public ICardAnyCardRemovedListener {
public:
    static void Describe(engine::TypeBuilder<CarEmittersAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyCard(CardEntity& entity, CardType type) override;
    void OnAnyCardRemoved(CardEntity& entity) override { CheckEmitter(); }

    EmitterType emitterType = EmitterType::Gun;
    engine::Handle<engine::ClipAnimation> car;
    // The slot of the car's pictures that shows the weapon, and the weapon's picture in it.
    std::string slot;
    std::string attachment;

private:
    // A card of the car's slot: in its deck, or built into the car in it.
    bool OfTheCarsSlot(const CardEntity& card) const;
    void CheckEmitter();

    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::ListenerHolder<CardEntity> cardListener_;
    engine::ecs::Group<CardEntity>* cards_ = nullptr;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

// The points of a mounted weapon where each card's elements and effects appear.
class AbilitiesRootEmitterBehaviour final : public engine::Script, public IEventListener, public IAbilityRootEmitter {
public:
    static void Describe(engine::TypeBuilder<AbilitiesRootEmitterBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    // The point of that card, or the weapon itself for a card it has none for.
    engine::Node& GetAppearAbilityRoot(CardType cardType) const override;

    std::map<CardType, engine::Handle<engine::Node>> abilitiesRoots;

private:
    engine::ecs::Ref<EmitterEntity> emitterEntity_;
};

// Stands a point of a mounted weapon at the middle of the car it is mounted on, `offset` from it, wherever the car's
// weapon stands on its roof: the point about which the shields' bubbles stand round the car. What stands about the
// point is drawn round a car `heldLength` metres long, and stretches along the car to hold a longer or shorter one end
// to end, its height kept. Placed once the weapon's view is bound to its emitter, whose car's rig tells where the
// weapon stands, where the middle is and how long the car is.
class CarMiddleRootBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CarMiddleRootBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}

    engine::Handle<engine::Node> root;
    engine::Vec3 offset{0, 0, 0};
    float heldLength = 0;
};

// A weapon's pictures shudder while it fires.
class EmitterShakeBehaviour final : public engine::Script, public IEventListener, public IEmitterShakeListener {
public:
    explicit EmitterShakeBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<EmitterShakeBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEmitterShake(EmitterEntity& entity, float duration) override;

    float shakeStrength = 0;
    std::vector<engine::Handle<engine::Node>> spriteTransforms;

private:
    engine::TweenHandle Shake(const engine::Handle<engine::Node>& sprite, float duration);
    void EndShakes();

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<EmitterEntity> emitterEntity_;
    std::vector<engine::TweenHandle> shakeTweeners_;
};

// Where the trails of the car's speed cards start: a trail of one of this car's cards is put on its card's point.
class CarAbilityTrailBehaviour final : public engine::Script, public IEventListener, public IAnyAbilityTrailListener {
public:
    static void Describe(engine::TypeBuilder<CarAbilityTrailBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { abilityListener_.Destroy(); }
    void OnAnyAbilityTrail(AbilityEntity& entity, CardType type) override;

    std::map<CardType, engine::Handle<engine::Node>> trailRoots;

private:
    engine::ecs::Ref<CarEntity> carEntity_;
    engine::ecs::ListenerHolder<AbilityEntity> abilityListener_;
};

// Sparks and a screech while a wreck's body scrapes along the road or another car: one spray at each end of the
// contact, thrown harder the faster the body moves, and the screech only while the window shows the wreck. It sits on
// the body, whose contacts it hears, below the view that is bound to the wreck, so it finds the wreck through it.
class CarBodyCollisionVfxEmitter final : public engine::Script,
                                         public engine::ContactListener,
                                         public modules::general::obsolete::IPoolCallback {
public:
    static constexpr const char* VfxSubPath = "VFX/Cars/VFX_Cars_Common_sparkles";
    // Below this squared speed a touching body only rests.
    static constexpr float MinSquaredSpeed = 0.25f;

    static void Describe(engine::TypeBuilder<CarBodyCollisionVfxEmitter>& type);

    void OnCreateFromPool() override;
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

protected:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Process(const engine::Collision& collision);
    void Quiet();
    void Screech();
    void PauseScreech();

    std::array<engine::ContactPoint, 16> contacts_{};
    std::array<VfxValueEffectorsController*, 2> sparkles_{};
    std::array<engine::Handle<engine::Node>, 2> sparkleNodes_{};
    engine::RigidBody* rb_ = nullptr;
    int collisions_ = 0;
    engine::ecs::Ref<SoundEntity> soundEntity_;
    // The wreck whose body it sits on, found through its view at the first scrape.
    engine::ecs::Ref<CarEntity> wreck_;
};

}  // namespace game
