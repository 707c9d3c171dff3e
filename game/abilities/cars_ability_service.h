#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/core/service.h"
#include "game/race/cars/ability_queries.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/card_type.h"
#include "game/types/emitter_type.h"

namespace engine {
class PhysicsWorld;
struct RaycastHit;
}  // namespace engine

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class CarEntity;
class EmitterEntity;
class MotionEntity;
class PerkEntity;
enum class NegativeEffect : int;

using CarCasts = CastFinds<engine::ecs::Ref<CarEntity>>;

// The questions of the abilities that span contexts: which emitter of a car fires a card, which of a car's
// abilities is active, what lies inside a circle, whether a car's perk shrugs off an effect, how hard a blast turns a
// car. Its groups are made once; the lists it returns are one shared list, to be used before the next call.
class CarsAbilityService final : public Service, public AbilityQueries {
public:
    // Casts report at most this many colliders.
    static constexpr std::size_t CastBufferSize = 64;

    // Over the physics of the running game's world.
    explicit CarsAbilityService(Contexts& contexts);
    CarsAbilityService(Contexts& contexts, const engine::PhysicsWorld& physics);
    ~CarsAbilityService() override;

    EmitterEntity* GetEmitterForAbilityWithType(const AbilityEntity& ability, EmitterType emitterType) const;
    EmitterEntity* GetEmitterForAbilityWithType(const CarEntity& carHandler, EmitterType emitterType) const;
    AbilityEntity* GetTargetIndicator(const AbilityEntity& abilityHandler, AbilityVfxType vfxType) const;
    // An aim marker over the target when a rocket is aimed at the player, or fired by the player; none between two
    // computer cars.
    void CreateTargetIndicatorForRocketAbility(AbilityEntity& abilityEntity, CarEntity& targetCar);
    AbilityEntity& CreateTargetIndicatorForAbility(AbilityEntity& abilityEntity, CarEntity& targetCar,
                                                   AbilityVfxType targetVfxType);
    const AbilityCasts& SphereCastAbilities(engine::Vec2 center, float radius, AbilityCasts& outBuffer) override;
    // The cars whose colliders lie inside the circle.
    const CarCasts& SphereCastCars(engine::Vec2 center, float radius, CarCasts& outBuffer);
    AbilityEntity* GetAbilityByCarHandler(const CarEntity& handler, CardType cardType) const;
    std::vector<engine::ecs::Ref<AbilityEntity>>& GetAbilitiesByTarget(const CarEntity& target, CardType cardType);
    std::vector<engine::ecs::Ref<AbilityEntity>>& GetAbilityTrailsByCarHandler(const CarEntity& handler) override;
    AbilityEntity* GetAbilityEntityByAbilityHandler(const AbilityEntity& abilityHandler) const;
    // Only the card types of the abilities that ride on a car may be asked.
    AbilityEntity* GetAbilityOnCarIndependent(const CarEntity& handler, CardType cardType);
    // Whether a perk of the target shrugs the effect off while one of the target's own abilities that the perk names
    // lives.
    bool IsAbilityIgnoredByPerk(const CarEntity& target, NegativeEffect negativeEffect) const;
    // The turn a blast gives a car: the most for a car level with its source, nothing for one behind it.
    static float GetPercentTorque(const CarEntity& abilityCarHandler, const CarEntity& enemyCar, float radius,
                                  float torquePercentModifier);
    static float GetPercent(float currentValue, float minValue, float maxValue, bool isInverseValue);

private:
    using AbilityGroup = engine::ecs::Group<AbilityEntity>;

    const engine::PhysicsWorld& Physics() const;
    std::size_t CircleCast(engine::Vec2 center, float radius, bool carsOnly);

    const engine::PhysicsWorld* physics_ = nullptr;
    std::vector<engine::RaycastHit> castBuffer_;
    engine::ecs::Group<MotionEntity>& motionEffectorsWithCard_;
    std::vector<std::pair<CardType, AbilityGroup*>> onCarIndependents_;
    std::vector<std::pair<CardType, AbilityGroup*>> independents_;
    AbilityGroup& preparations_;
    AbilityGroup& abilitiesWithCardType_;
    AbilityGroup& targetingAbilitiesWithCardType_;
    AbilityGroup& abilityTrails_;
    AbilityGroup& abilitiesWithAbilityHandler_;
    engine::ecs::Group<EmitterEntity>& emittersWithHandler_;
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<engine::ecs::Ref<AbilityEntity>> abilitiesBuffer_;
};

// The card an element of a missile or shield kind belongs to; any other entity is an error of its caller.
class AbilityEntityExtension {
public:
    static CardType GetCardType(const AbilityEntity& entity);
};

// Whether the ability acts on behalf of the car.
bool HandledBy(const AbilityEntity& ability, const CarEntity& car);

// The groups of abilities that several systems and bots share; the context hands out one group per matcher.
class AbilityContextExtension {
public:
    static engine::ecs::Group<AbilityEntity>& GetShields(AbilityContext& abilities);
    static engine::ecs::Group<AbilityEntity>& GetPreparations(AbilityContext& abilities);
    static engine::ecs::Group<AbilityEntity>& GetAbsorbingTurbos(AbilityContext& abilities);
    static engine::ecs::Group<AbilityEntity>& GetTurboSlams(AbilityContext& abilities);
    static engine::ecs::Group<AbilityEntity>& GetTurboSlamHits(AbilityContext& abilities);
};

}  // namespace game
