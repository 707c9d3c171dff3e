/*
 * Answers questions about abilities by scanning entity groups and comparing the car or ability
 * each entity refers to by address. The constructor fixes the groups and sorts the card elements
 * into those found through their car and those found through their own collider; the circle casts
 * use these lists to turn physics hits back into entities. All casts write to one hit buffer and
 * the list queries to one result buffer, so a later call overwrites what an earlier one left
 * there. Beside the service stand the shared group getters, which settle what counts as a live
 * shield, preparation or turbo for their callers.
 */
#include "game/abilities/cars_ability_service.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ecs/group.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_views.h"
#include "game/core/utilities/group_extension.h"
#include "game/core/utilities/layer_manager.h"
#include "game/data/perks/perks.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/card_elements.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/race/views/car_effect_views.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {

namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

}  // namespace

// The groups behind the queries by card leave out preparations, results and destroyed entities. A
// card whose preparation is still counting down is therefore not reported as an active ability
// because of that preparation.
CarsAbilityService::CarsAbilityService(Contexts& contexts)
    : Service(contexts),
      castBuffer_(CastBufferSize),
      motionEffectorsWithCard_(
          contexts.motion->GetGroup(Matcher::AllOf({MotionMatcher::Card(), MotionMatcher::Handler()})
                                        .WithAnyOf({MotionMatcher::SpeedEffector(), MotionMatcher::BodyEffector()}))),
      preparations_(AbilityContextExtension::GetPreparations(*contexts.ability)),
      abilitiesWithCardType_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Handler(), AbilityMatcher::Card()})
                                         .NoneOf({AbilityMatcher::AbilityPreparation(), AbilityMatcher::AbilityResult(),
                                                  AbilityMatcher::Destroyed()}))),
      targetingAbilitiesWithCardType_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::Handler(), AbilityMatcher::Card(), AbilityMatcher::Target()})
              .NoneOf({AbilityMatcher::AbilityPreparation(), AbilityMatcher::AbilityResult(),
                       AbilityMatcher::Destroyed()}))),
      abilityTrails_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityTrail(), AbilityMatcher::Handler()})
                                         .NoneOf({AbilityMatcher::Destroyed()}))),
      abilitiesWithAbilityHandler_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::AbilityHandler()}).NoneOf({AbilityMatcher::Destroyed()}))),
      emittersWithHandler_(
          contexts.emitter->GetGroup(Matcher::AllOf({EmitterMatcher::Emitter(), EmitterMatcher::Handler()}))),
      perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {
    AbilityContext& abilities = *contexts.ability;
    // Each row of the table lands in exactly one of the two lists. An element found on its car
    // must have a handler, since the handler is what is compared with the car that was hit. The
    // others are recognised by their own entity, so the marker alone is enough.
    for (const CardElements::CardElement& element : CardElements::All()) {
        if (element.found == CardElements::Found::OnCar) {
            onCarIndependents_.emplace_back(
                element.card, &abilities.GetGroup(Matcher::AllOf({*element.marker, AbilityMatcher::Handler()})));
        } else {
            independents_.emplace_back(element.card, &abilities.GetGroup(*element.marker));
        }
    }
}

// The world given here is only borrowed and must outlive the service. Once it is set, the running
// game's world is not consulted.
CarsAbilityService::CarsAbilityService(Contexts& contexts, const engine::PhysicsWorld& physics)
    : CarsAbilityService(contexts) {
    physics_ = &physics;
}

// Defaulted here and not in the header, because destroying the cast buffer needs the full
// RaycastHit type, which the header only declares.
CarsAbilityService::~CarsAbilityService() = default;

// The running world is looked up at each cast and not stored, so the service can be built before a
// world runs. A cast without any world throws instead of reporting an empty circle.
const engine::PhysicsWorld& CarsAbilityService::Physics() const {
    if (physics_ != nullptr) return *physics_;
    const engine::World* world = modules::general::SingletonWorld::Get();
    if (world == nullptr) throw std::logic_error("an ability casts while no game world runs");
    return engine::PhysicsWorld::Of(*world);
}

// An ability that acts for no car has no emitter, so the answer is null before the handler is
// dereferenced.
EmitterEntity* CarsAbilityService::GetEmitterForAbilityWithType(const AbilityEntity& ability,
                                                                EmitterType emitterType) const {
    if (!ability.hasHandler() || !ability.handler().value) return nullptr;
    return GetEmitterForAbilityWithType(*ability.handler().value, emitterType);
}

EmitterEntity* CarsAbilityService::GetEmitterForAbilityWithType(const CarEntity& carHandler,
                                                                EmitterType emitterType) const {
    return IGroupExtension::Find(emittersWithHandler_,
                                 [&](const EmitterEntity& emitter) {
                                     return emitter.handler().value.get() == &carHandler &&
                                            emitter.emitter().type == emitterType;
                                 })
        .get();
}

// An indicator is recognised by two things: the ability it points back to and the asset path of
// its effect. CreateTargetIndicatorForAbility sets both, so a change to the asset given there must
// be matched here.
AbilityEntity* CarsAbilityService::GetTargetIndicator(const AbilityEntity& abilityHandler,
                                                      AbilityVfxType vfxType) const {
    const std::string& path = AbilityEffectPath(vfxType);
    return IGroupExtension::Find(abilitiesWithAbilityHandler_,
                                 [&](const AbilityEntity& indicator) {
                                     // The group only guarantees an ability handler, so the asset
                                     // has to be checked before its name is read.
                                     return indicator.abilityHandler().value.get() == &abilityHandler &&
                                            indicator.hasAsset() && indicator.asset().name == path;
                                 })
        .get();
}

// The target is tested before the shooter, so a player's car as target gets the enemy marker
// whoever fired. Nothing here looks for an existing marker: a second call for the same ability
// adds a second one.
void CarsAbilityService::CreateTargetIndicatorForRocketAbility(AbilityEntity& abilityEntity, CarEntity& targetCar) {
    if (targetCar.isPlayer()) {
        CreateTargetIndicatorForAbility(abilityEntity, targetCar, AbilityVfxType::RocketAimEnemy);
    } else if (abilityEntity.hasHandler() && abilityEntity.handler().value &&
               abilityEntity.handler().value->isPlayer()) {
        CreateTargetIndicatorForAbility(abilityEntity, targetCar, AbilityVfxType::RocketAimPlayer);
    }
}

AbilityEntity& CarsAbilityService::CreateTargetIndicatorForAbility(AbilityEntity& abilityEntity, CarEntity& targetCar,
                                                                   AbilityVfxType targetVfxType) {
    AbilityEntity& indicator = contexts_.ability->CreateEntity();
    engine::Node* root = AbilityPlaces::CarBody(targetCar);
    // The enemy's aim on the player is placed, not hung on the car, so that it follows the player's position itself.
    if (targetVfxType == AbilityVfxType::RocketAimEnemy) {
        // Without a body node the marker starts at the origin.
        indicator.AddPosition(root != nullptr ? root->position() : engine::Vec3{});
    } else {
        indicator.AddParent(engine::Handle<engine::Node>(root), false);
    }
    indicator.AddAsset(AbilityEffectPath(targetVfxType));
    // This link back to the ability is what GetTargetIndicator and
    // GetAbilityEntityByAbilityHandler search by.
    indicator.AddAbilityHandler(Ref<AbilityEntity>(abilityEntity));
    // The flag follows the target, while the placement above follows the effect type. The two
    // agree for callers that come through CreateTargetIndicatorForRocketAbility; a direct caller
    // has to pass a matching pair.
    indicator.isEnemyAim(targetCar.isPlayer());
    indicator.isPoolView(true);
    return indicator;
}

// A cast with no direction and no distance does not sweep, so it reports what overlaps the circle
// where it stands. Only the first entries of the buffer, up to the returned count, belong to this
// cast; later ones may be left from an earlier cast.
std::size_t CarsAbilityService::CircleCast(engine::Vec2 center, float radius, bool carsOnly) {
    const engine::PhysicsWorld& physics = Physics();
    return physics.CircleCast(center, radius, {0, 0}, 0, castBuffer_,
                              carsOnly ? std::optional(LayerManager::CarMask()) : std::nullopt);
}

// Gathers finds in two ways. Colliders in the circle lead to cars, with the effectors and elements
// they carry, and to elements that have a collider of their own. Preparations are then added
// straight from their group without a test of position, so they are reported wherever their car
// is.
const AbilityCasts& CarsAbilityService::SphereCastAbilities(engine::Vec2 center, float radius,
                                                            AbilityCasts& outBuffer) {
    outBuffer.Clear();
    const std::size_t count = CircleCast(center, radius, /*carsOnly=*/false);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Node& node = castBuffer_[i].collider->node();
        if (const auto* carProvider = node.GetScript<CarTriggerProvider>()) {
            if (CarEntity* car = carProvider->Entity()) {
                // The find refers to the car, not to the effector, and takes its card from the
                // effector. A car under the effectors of two cards is thus added once for each
                // card.
                motionEffectorsWithCard_.ForEach([&](MotionEntity& effector) {
                    if (effector.handler().value.get() == car) {
                        outBuffer.Add({Ref<CarEntity>(car), effector.card().type, AbilityCastDef::Type::OnCar});
                    }
                });
                // These elements are reached through the car that was hit, so the find depends on
                // the car's collider and not on one of the element's own.
                for (const auto& [card, group] : onCarIndependents_) {
                    group->ForEach([&](AbilityEntity& ability) {
                        if (HandledBy(ability, *car)) {
                            outBuffer.Add({Ref<AbilityEntity>(ability), card, AbilityCastDef::Type::Independent});
                        }
                    });
                }
            }
        }
        // Tested apart from the car's script and not as its alternative, so a node that carries
        // both scripts yields both kinds of finds.
        if (const auto* abilityProvider = node.GetScript<AbilityTriggerProvider>()) {
            if (AbilityEntity* ability = abilityProvider->Entity()) {
                for (const auto& [card, group] : independents_) {
                    if (group->ContainsEntity(*ability)) {
                        outBuffer.Add({Ref<AbilityEntity>(ability), card, AbilityCastDef::Type::Independent});
                    }
                }
            }
        }
    }
    preparations_.ForEach([&](AbilityEntity& preparation) {
        outBuffer.Add({Ref<AbilityEntity>(preparation), preparation.abilityPreparation().card,
                       AbilityCastDef::Type::Preparation});
    });
    return outBuffer;
}

const CarCasts& CarsAbilityService::SphereCastCars(engine::Vec2 center, float radius, CarCasts& outBuffer) {
    outBuffer.Clear();
    const std::size_t count = CircleCast(center, radius, /*carsOnly=*/true);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* provider = castBuffer_[i].collider->node().GetScript<CarTriggerProvider>();
        // A hit without the car script, or whose script has no entity at the moment, is passed
        // over.
        if (CarEntity* car = provider != nullptr ? provider->Entity() : nullptr) outBuffer.Add(Ref<CarEntity>(car));
    }
    return outBuffer;
}

AbilityEntity* CarsAbilityService::GetAbilityByCarHandler(const CarEntity& handler, CardType cardType) const {
    return IGroupExtension::Find(abilitiesWithCardType_,
                                 [&](const AbilityEntity& ability) {
                                     return HandledBy(ability, handler) && ability.card().type == cardType;
                                 })
        .get();
}

// The result lives in the shared buffer. Copy it before calling GetAbilityTrailsByCarHandler or
// GetAbilityOnCarIndependent, which refill the same buffer.
std::vector<Ref<AbilityEntity>>& CarsAbilityService::GetAbilitiesByTarget(const CarEntity& target, CardType cardType) {
    return IGroupExtension::FindAll(
        targetingAbilitiesWithCardType_,
        [&](const AbilityEntity& ability) {
            return ability.target().value.get() == &target && ability.card().type == cardType;
        },
        abilitiesBuffer_);
}

std::vector<Ref<AbilityEntity>>& CarsAbilityService::GetAbilityTrailsByCarHandler(const CarEntity& handler) {
    return IGroupExtension::FindAll(
        abilityTrails_, [&](const AbilityEntity& trail) { return HandledBy(trail, handler); }, abilitiesBuffer_);
}

// When several entities point to the same ability, the last in the group's order wins. Aim markers
// carry the same link, so one of them can be the answer.
AbilityEntity* CarsAbilityService::GetAbilityEntityByAbilityHandler(const AbilityEntity& abilityHandler) const {
    AbilityEntity* last = nullptr;
    abilitiesWithAbilityHandler_.ForEach([&](AbilityEntity& ability) {
        if (ability.abilityHandler().value.get() == &abilityHandler) last = &ability;
    });
    return last;
}

// Separates two failures: a card that is not among the elements riding on cars throws, while a
// valid card with no such element on this car gives null.
AbilityEntity* CarsAbilityService::GetAbilityOnCarIndependent(const CarEntity& handler, CardType cardType) {
    const auto entry = std::ranges::find(onCarIndependents_, cardType, &std::pair<CardType, AbilityGroup*>::first);
    if (entry == onCarIndependents_.end()) {
        throw std::out_of_range("no ability rides on a car for the card " + std::to_string(static_cast<int>(cardType)));
    }
    // The group is copied into the shared result buffer, so this call also overwrites a list
    // returned earlier, although it hands out a single pointer.
    for (const Ref<AbilityEntity>& ability : entry->second->GetEntities(abilitiesBuffer_)) {
        if (HandledBy(*ability, handler)) return ability.get();
    }
    return nullptr;
}

// A perk counts only when it belongs to the target, names the effect and names a card the target
// has in action. Since GetAbilityByCarHandler does the last check, an ability still in preparation
// gives no protection.
bool CarsAbilityService::IsAbilityIgnoredByPerk(const CarEntity& target, NegativeEffect negativeEffect) const {
    bool ignored = false;
    perks_.ForEach([&](const PerkEntity& perk) {
        // The loop over the group cannot be left early, so once an answer is found the remaining
        // perks are skipped here.
        if (ignored || perk.perk().type != PerkType::NegativeEffects || perk.handler().value.get() != &target) return;
        const auto* record = dynamic_cast<const NegativeEffectsPerk*>(perk.perk().perk);
        if (record == nullptr) return;
        for (const auto& [card, effects] : record->negativeEffectsDictionary) {
            // Effects are bit flags, and one shared bit is enough: a mask of 6 covers effect 2 (6
            // & 2 = 2) but not effect 1 (6 & 1 = 0).
            if ((static_cast<int>(effects) & static_cast<int>(negativeEffect)) == 0) continue;
            if (GetAbilityByCarHandler(target, card) != nullptr) {
                ignored = true;
                return;
            }
        }
    });
    return ignored;
}

// Only the x coordinates count, and the radius must not be zero because it is the divisor. With
// the source at 10, radius 4 and modifier 0.5, a car at 10 gets -1.5, one at 11 gets -(1 - 0.25) -
// 0.5 = -1.25, and one at 14 gets -0.5.
float CarsAbilityService::GetPercentTorque(const CarEntity& abilityCarHandler, const CarEntity& enemyCar, float radius,
                                           float torquePercentModifier) {
    if (&enemyCar == &abilityCarHandler) return -torquePercentModifier;
    const float enemy = enemyCar.position().value.x;
    const float handler = abilityCarHandler.position().value.x;
    const float edge = enemy < handler ? handler - radius : handler + radius;
    // Ahead of the source this caps the distance at the radius: a car at 20 is treated as one at
    // 14, its share is 1 and only the modifier remains.
    float clamped = enemy > edge ? edge : enemy;
    // A car behind is moved level with the source, which makes its share zero; that zero is
    // returned below without the modifier.
    if (enemy < handler) clamped = handler;
    const float share = (clamped - handler) / (edge - handler);
    if (enemy < handler) return share;
    return -(1 - share) - torquePercentModifier;
}

// Values outside the range count as its nearer end. For a range of 10 to 30, the value 15 gives
// 0.25, or 0.75 when inverted, and 40 gives 1 or 0. The minimum must be below the maximum, or the
// division has no meaning.
float CarsAbilityService::GetPercent(float currentValue, float minValue, float maxValue, bool isInverseValue) {
    const float share = (std::clamp(currentValue, minValue, maxValue) - minValue) / (maxValue - minValue);
    return isInverseValue ? 1 - share : share;
}

bool HandledBy(const AbilityEntity& ability, const CarEntity& car) {
    return ability.hasHandler() && ability.handler().value.get() == &car;
}

// The family test comes first, so an element of another kind throws even if the table has a marker
// for it. Within the two families the first matching marker in the table's order decides.
CardType AbilityEntityExtension::GetCardType(const AbilityEntity& entity) {
    if (AbilityFamily::Shields().Matches(entity) || AbilityFamily::Missiles().Matches(entity)) {
        const auto element = std::ranges::find_if(
            CardElements::All(), [&](const CardElements::CardElement& e) { return e.marker->Matches(entity); });
        if (element != CardElements::All().end()) return element->card;
    }
    throw std::out_of_range("entity: " + entity.ToString() + " not supported.");
}

engine::ecs::Group<AbilityEntity>& AbilityContextExtension::GetShields(AbilityContext& abilities) {
    return abilities.GetGroup(Matcher::AllOf({AbilityMatcher::Handler()})
                                  .WithAnyOf({AbilityFamily::Shields()})
                                  .NoneOf({AbilityMatcher::Destroyed()}));
}

// Requiring the remaining time means a preparation leaves this group as soon as its countdown
// component is removed, which is also when CreateAbilitySystem can take it up.
engine::ecs::Group<AbilityEntity>& AbilityContextExtension::GetPreparations(AbilityContext& abilities) {
    return abilities.GetGroup(Matcher::AllOf({AbilityMatcher::AbilityPreparation(), AbilityMatcher::Handler(),
                                              AbilityMatcher::TimeRemaining()})
                                  .NoneOf({AbilityMatcher::Destroyed()}));
}

// The level is part of the matcher, so members can be asked for it without a check.
engine::ecs::Group<AbilityEntity>& AbilityContextExtension::GetAbsorbingTurbos(AbilityContext& abilities) {
    return abilities.GetGroup(
        Matcher::AllOf({AbilityMatcher::AbsorbingTurboElement(), AbilityMatcher::Level(), AbilityMatcher::Handler()})
            .NoneOf({AbilityMatcher::Destroyed()}));
}

engine::ecs::Group<AbilityEntity>& AbilityContextExtension::GetTurboSlams(AbilityContext& abilities) {
    return abilities.GetGroup(Matcher::AllOf({AbilityMatcher::TurboSlamElement(), AbilityMatcher::Handler()})
                                  .NoneOf({AbilityMatcher::Destroyed()}));
}

// A hit is tied to the ability that caused it and to its target, so it is matched by the ability
// handler and not by a car handler.
engine::ecs::Group<AbilityEntity>& AbilityContextExtension::GetTurboSlamHits(AbilityContext& abilities) {
    return abilities.GetGroup(
        Matcher::AllOf({AbilityMatcher::TurboSlamHit(), AbilityMatcher::AbilityHandler(), AbilityMatcher::Target()})
            .NoneOf({AbilityMatcher::Destroyed()}));
}

}  // namespace game
