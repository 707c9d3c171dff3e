#pragma once

#include <optional>

#include "engine/ecs/ref.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"
#include "game/race/cars/car_health_systems.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// What a trap's view does with what touches it: nothing while the trap blinks, then the first car other than its
// owner that drives into its trigger sets it off, once. A trap that an EMP triggers goes off where it lies.
class TrapBehaviour : public engine::Script,
                      public IEventListener,
                      public engine::ContactListener,
                      public IElementBlinkRemovedListener,
                      public IAbilityTriggerListener {
public:
    void OnCreated() override { armed_ = false; }
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnElementBlinkRemoved(AbilityEntity& entity) override;
    void OnTrigger(AbilityEntity& entity) override;

protected:
    // The trap has armed.
    virtual void OnArmed() {}
    // A car that may set the trap off has touched it; owner is its car, none once that car is gone.
    virtual void Touch(CarEntity& car, CarEntity* owner) = 0;
    // An EMP set the trap off without a car.
    virtual void OnTriggered() = 0;
    // The trap is spent: it touches nothing more.
    void Spend();

    engine::ecs::Ref<AbilityEntity> trap_;
    std::optional<MissileTools> tools_;
    std::optional<DamageBlockers> blockers_;

private:
    bool armed_ = false;
};

// A mine damages the car that touches it, throws it back and up and slows it, unless a shield takes the hit, and
// explodes.
class MineDamageBehaviour final : public TrapBehaviour {
public:
    static void Describe(engine::TypeBuilder<MineDamageBehaviour>& type);

private:
    void OnArmed() override;
    void Touch(CarEntity& car, CarEntity* owner) override;
    void OnTriggered() override { Explode(nullptr); }
    void Explode(CarEntity* car);
};

// Spikes kick the car that drives over them up and slow it, unless a full block or a perk spares it, and vanish.
class SpikesDamageBehaviour final : public TrapBehaviour {
public:
    static void Describe(engine::TypeBuilder<SpikesDamageBehaviour>& type);

private:
    void Touch(CarEntity& car, CarEntity* owner) override;
    void OnTriggered() override;
};

// Makes the traps' view scripts known to content.
void RegisterTrapViewTypes(engine::TypeRegistry& types);

}  // namespace game
