/*
 * Gathers what the missile systems share: the choice of a target, spawn points, ground rays,
 * speeds and the cooldown that a perk forces on a hit car. The constructor binds contexts,
 * services and two entity groups by reference, and the methods read the current state through them
 * when called. Target choice builds a new selector for each call, narrows the cars to those
 * allowed, then picks by place if one car is wanted. ApplyForceCooldownPerk is the one method here
 * that writes to entities.
 */
#include "game/abilities/missiles/missile_tools.h"

#include <algorithm>
#include <memory>

#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/utilities/layer_manager.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/car_selector.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::ecs::Matcher;

// How long the debuff of a forced cooldown shows on the hit car.
constexpr float kForceCooldownDebuffSeconds = 2;

}  // namespace

// The services are dereferenced at once, so they must all exist before a system that holds these
// tools is built, and they must outlive it.
MissileTools::MissileTools(Contexts& contexts, Services& services)
    : contexts(contexts),
      abilities(*contexts.ability),
      carsAbility(*services.carsAbilityService()),
      motion(*services.carsMotionService()),
      sound(*services.soundService()),
      results(*services.abilityResultService()),
      views(*services.viewService()),
      perks(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)),
      cooldownCards(contexts.card->GetGroup(
          Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler(), CardMatcher::CardCooldownMax()}))) {}

float MissileTools::FlightSpeedFactor(const CarEntity& shooter, CardType card) const {
    const auto* perk =
        PerkContextExtension::GetCarPerk<FlightSpeedIncreasePerk>(perks, shooter, PerkType::FlightSpeedIncrease);
    // A perk made for another rocket counts as none, so the factor can be multiplied in without a
    // test.
    return perk != nullptr && perk->rocket == card ? perk->speedModifier : 1.0f;
}

// Falls back in steps: the emitter's node if one is found, else the car's own position, else the
// origin.
engine::Vec3 MissileTools::SpawnPoint(const CarEntity& shooter, EmitterType emitter, CardType card) const {
    const engine::Node* root = AbilityPlaces::AppearRoot(carsAbility, shooter, emitter, card);
    if (root != nullptr) return root->position();
    return shooter.hasPosition() ? shooter.position().value : engine::Vec3{};
}

float MissileTools::WorldSpeed() const {
    const MotionEntity* world = contexts.motion->carsMotionWorldEntity();
    return world != nullptr ? world->carsMotionWorld().speed : 0.0f;
}

engine::Vec3 MissileTools::PlaceOf(const CarEntity& car) {
    return car.hasPosition() ? car.position().value : CarEntityExtension::ShownPosition(car);
}

// `hitPoint` is written only when true is returned. RelativeGround relies on this, passing its
// start point as the output too and keeping it on a miss; `from` is a copy, so using one variable
// for both does no harm. Without a race root there is no physics world to ask, and the answer is
// false.
bool MissileTools::GroundBelow(engine::Vec2 from, float distance, engine::Vec2& hitPoint) {
    const engine::Node* root = AbilityPlaces::RaceRoot();
    if (root == nullptr) return false;
    const auto hit =
        engine::PhysicsWorld::Of(root->world()).Raycast(from, {0, -1}, distance, LayerManager::GroundMask());
    if (!hit) return false;
    hitPoint = hit->point;
    return true;
}

// Matches the Hit flag alone; it is the collector that asks for the Added event. The static keeps
// the address valid for the collectors that are given it.
const engine::ecs::Matcher& MissileTools::HitAdded() {
    static const engine::ecs::Matcher hit = engine::ecs::Matcher::AllOf({AbilityMatcher::Hit()});
    return hit;
}

// The filter by place goes last, so it chooses among cars that may be attacked. Placed earlier, it
// could settle on a car that a later filter then rejects.
CarEntity* MissileTools::NearestAhead(CarEntity& shooter, CardType card) const {
    CarSelectorFiltered selector(*contexts.car);
    selector.AddAttackingMissileFilters(shooter, card, contexts)
        .AddLast(std::make_unique<ForwardThenClosestCarSelectorFilter>(shooter));
    return GetSingleCar(selector);
}

CarEntity* MissileTools::Leader(CarEntity& shooter, CardType card) const {
    CarSelectorFiltered selector(*contexts.car);
    selector.AddAttackingMissileFilters(shooter, card, contexts).AddLast(std::make_unique<FirstCarSelectorFilter>());
    return GetSingleCar(selector);
}

// Has no closing filter by place, so all the cars that pass the attack filters are returned.
std::vector<engine::ecs::Ref<CarEntity>> MissileTools::AttackableCars(CarEntity& shooter, CardType card) const {
    CarSelectorFiltered selector(*contexts.car);
    return selector.AddAttackingMissileFilters(shooter, card, contexts).GetCars();
}

// Uses a different set of filters from NearestAhead and gives it only the card context, but ends
// with the same choice by place.
CarEntity* MissileTools::BeaconTarget(CarEntity& shooter, CardType card) const {
    CarSelectorFiltered selector(*contexts.car);
    selector.AddMissileFilters(shooter, card, *contexts.card)
        .AddLast(std::make_unique<ForwardThenClosestCarSelectorFilter>(shooter));
    return GetSingleCar(selector);
}

void MissileTools::ApplyForceCooldownPerk(const CarEntity& shooter, CarEntity& hitCar, CardType card) {
    const auto* perk = PerkContextExtension::GetCarPerk<ForceCooldownPerk>(perks, shooter, PerkType::ForceCooldown);
    if (perk == nullptr || perk->activationAbility != card) return;
    // May be null if the car has no body; the debuff is then created without a parent node.
    engine::Node* body =
        hitCar.hasBodyPosition() && hitCar.bodyPosition().value ? &hitCar.bodyPosition().value->GetRoot() : nullptr;
    AbilityEntity& debuff = CreateAbilityEffect(abilities, AssetsPathVfx::Perk().at(PerkVfxType::ForceCooldownPerkVfx),
                                                body, kForceCooldownDebuffSeconds);
    // The handler is set before the view is created, so the view is made from an entity that
    // already knows its car.
    debuff.AddHandler(engine::ecs::Ref<CarEntity>(hitCar));
    views.CreateView(abilities, debuff);
    const CardsData* cards = Data::Cards();
    // A cooldown is no member of the group's matcher, so the group stays as it is while it is walked.
    cooldownCards.ForEach([&](CardEntity& cardEntity) {
        // The group holds the cards of all handlers, so those of other cars are passed over here.
        if (cardEntity.handler().value.get() != &hitCar) return;
        const CarClassType cardClass = cards->GetCardClass(cardEntity.card().type);
        if (std::ranges::find(perk->cooldownClasses, cardClass) == perk->cooldownClasses.end()) return;
        // The cooldown starts again from its maximum, whatever was left: a card with 3 of 8
        // seconds to go is back at 8, and a ready card goes to 8 as well.
        cardEntity.ReplaceCardCooldown(cardEntity.cardCooldownMax().value);
    });
}

}  // namespace game
