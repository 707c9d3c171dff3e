/*
 * Turns a step's hits and healing into changes of health, numbers over the cars and, at the end,
 * destroyed cars. Hits are entities of their own, summed into one Damage component per car;
 * resistance and shields shrink or remove it, and what remains feeds both the number and the loss
 * of health. Healing goes the same way through CarHealed. A car whose health runs out loses its
 * health component, and that removal is what destroys it. Damage and CarHealed last until the
 * step's cleanup, so the order of the systems decides what each one sees.
 */
#include "game/race/cars/car_health_systems.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/progression/trophies/trophy_systems.h"
#include "game/types/car_ui_type.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "game/types/mini_event_type.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Road giants race with twice the health.
constexpr float kRoadGiantsHealthFactor = 2;
// In a danger space race rockets and mines hit half as hard again.
constexpr float kDangerSpaceBlastFactor = 1.5f;

// Damage from a card that is not listed here keeps its strength in a danger space race, so a new
// rocket or mine has to be added by hand.
bool IsRocketOrMine(CardType card) {
    switch (card) {
        case CardType::Rocket:
        case CardType::RocketSwarm:
        case CardType::SmartRocket:
        case CardType::AtomicRocket:
        case CardType::FrozenRocket:
        case CardType::Mine: return true;
        default: return false;
    }
}

bool IsDangerSpaceRace(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race != nullptr && race->hasMiniEventType() && race->miniEventType().value == MiniEventType::DangerSpace;
}

const Matcher& Hit() {
    static const Matcher matcher = CarMatcher::AllOf({CarMatcher::DamageInstance(), CarMatcher::Target()});
    return matcher;
}

const Matcher& DamagedCar() {
    static const Matcher matcher = CarMatcher::AllOf({CarMatcher::CarHealth(), CarMatcher::Damage()});
    return matcher;
}

const Matcher& HealedCar() {
    static const Matcher matcher = CarMatcher::AllOf({CarMatcher::CarHealth(), CarMatcher::CarHealed()});
    return matcher;
}

float GatheredTime() { return Data::Cars()->carDamages->GatheredTime(); }

// Compares addresses: the handler must be this very entity, not one that looks like it.
bool HandledBy(const CarEntity& entity, const CarEntity& car) {
    return entity.hasHandler() && entity.handler().value.get() == &car;
}

// Adds to the numbers that a car's burst is still gathering, through add; tells whether there was one.
template <class AddTo>
bool AddToGathering(engine::ecs::Group<CarEntity>& gathering, std::vector<Ref<CarEntity>>& buffer, const CarEntity& car,
                    AddTo addTo) {
    bool gathered = false;
    for (const auto& number : gathering.GetEntities(buffer)) {
        // The group holds the numbers of all cars, so those over other cars are passed by.
        if (!HandledBy(*number, car)) continue;
        addTo(*number);
        gathered = true;
    }
    return gathered;
}

// The cards of the step's hits on the car, each once, in the order they hit.
std::vector<CardType> CardsOfHits(engine::ecs::Group<CarEntity>& hits, std::vector<Ref<CarEntity>>& buffer,
                                  const CarEntity& car) {
    std::vector<CardType> cards;
    for (const auto& hit : hits.GetEntities(buffer)) {
        // Target and card are read without a check, so the group passed in must require both, as
        // the one in CarDamageGatherSystem does.
        if (hit->target().value.get() == &car && std::ranges::find(cards, hit->card().type) == cards.end())
            cards.push_back(hit->card().type);
    }
    return cards;
}

// The cards that a gathering number names so far: none where it was started without them.
std::vector<CardType> NamedCards(const CarEntity& number) {
    // Returns a copy, so the caller can extend the list without changing the one that the number
    // still holds.
    return number.hasHitCards() && number.hitCards().cards ? *number.hitCards().cards : std::vector<CardType>{};
}

// Starts gathering a number over the car: the first of a burst shows at once, while the burst goes on each number
// collects for a while. wasInBurst tells whether the car was already being hit (or healed).
CarEntity& StartGathering(Contexts& contexts, CarEntity& car, bool wasInBurst) {
    CarEntity& number = contexts.car->CreateEntity();
    number.AddHandler(Ref<CarEntity>(car));
    // Even a wait of zero is added as a component, because the display systems react to its
    // removal; a number that never had one would not be shown.
    number.AddTimeRemaining(wasInBurst ? GatheredTime() : 0.0f);
    return number;
}

// Lets go of the numbers still gathering when the race ends, and of those shown that no view has played out yet: a
// number made in the race's last step, or over a car that the race's end takes away, would stay for ever.
void DestroyNumbers(engine::ecs::Group<CarEntity>& pending, std::vector<Ref<CarEntity>>& buffer,
                    engine::ecs::Group<UiEntity>& shown, std::vector<Ref<UiEntity>>& shownBuffer) {
    for (const auto& gathered : pending.GetEntities(buffer)) gathered->isDestroyed(true);
    for (const auto& number : shown.GetEntities(shownBuffer)) number->isDestroyed(true);
}

// A number over a car, made by its view from the car's interface element.
UiEntity& CreateNumber(Contexts& contexts, CarUiType element, CarEntity& car) {
    UiEntity& number = contexts.ui->CreateEntity();
    number.AddAsset(AssetsPathCars::GetUiElement(element));
    number.AddHandler(Ref<CarEntity>(car));
    number.isPoolView(true);
    return number;
}

}  // namespace

// The order of the stages carries the rules. Hits are summed first, then resistance and absorption
// cut the sum, and only the rest is gathered and taken from the health. Healing is applied before
// damage: a car with 5 health that is healed by 10 and hit for 12 in one step survives with 3.
CarHealthSystems::CarHealthSystems(Contexts& contexts, Services& services,
                                   std::unique_ptr<engine::ecs::System> shieldStages, KillCallout killCallout)
    : Feature("CarHealthSystems") {
    IViewPreloader& preloader = services.viewService()->viewPreloader();
    Add<CarDamageInstanceSystem>(contexts);
    Add<CarDamageReduceSystem>(contexts);
    // An optional stage supplied by the caller; it sees the damage after resistance and before
    // absorption. Null leaves it out.
    if (shieldStages) Add(std::move(shieldStages));
    Add<CarDamageAbsorbSystem>(contexts);
    Add(CreateAbsorbDamageTrophyUpdateSystem(contexts, services));
    Add<CarDamageGatherSystem>(contexts);
    Add<IncomingDamageRemovedSystem>(contexts);
    Add<CarGatheredDamageShowAndDestroySystem>(contexts, preloader);
    // Must come before CarHealedSystem: the number is limited by the room for healing, which is
    // measured while the healing is still to be applied.
    Add<CarHealingGatherSystem>(contexts);
    Add<HealingRemovedSystem>(contexts);
    Add<CarGatheredHealingShowSystem>(contexts, preloader);
    Add(CreateHealingTrophyUpdateSystem(contexts, services));
    Add<CarHealedSystem>(contexts);
    Add<CarHealthReduceByDamageSystem>(contexts);
    Add(CreateGetDamageTrophyUpdateSystem(contexts, services));
    // Comes after the health reduction, whose removal of CarHealth it answers, so a car is
    // destroyed in the step of the fatal hit.
    Add<DestroyCarByDamageSystem>(contexts, *services.soundService(), *services.vibrationService(), GameRandom::Get(),
                                  std::move(killCallout));
}

// Both groups leave out destroyed abilities, so a shield stops protecting as soon as it is marked,
// even if its entity still exists.
DamageBlockers::DamageBlockers(Contexts& contexts)
    : fullBlockers_(
          contexts.ability->GetGroup(AbilityMatcher::AllOf({AbilityMatcher::Handler()})
                                         .WithAnyOf({AbilityMatcher::ShieldElement(), AbilityMatcher::Flash()})
                                         .NoneOf({AbilityMatcher::Destroyed()}))),
      anyShields_(contexts.ability->GetGroup(AbilityMatcher::AllOf({AbilityMatcher::Handler()})
                                                 .WithAnyOf({AbilityFamily::Shields()})
                                                 .NoneOf({AbilityMatcher::Destroyed()}))) {}

// Walks the shields of all cars and asks pick only about those whose handler is this car. ForEach
// goes through the whole group, so once one is found the short circuit skips the remaining tests.
template <class Pick>
bool DamageBlockers::AnyShieldOf(const CarEntity& carEntity, Pick pick) const {
    bool found = false;
    anyShields_.ForEach(
        [&](AbilityEntity& shield) { found = found || (shield.handler().value.get() == &carEntity && pick(shield)); });
    return found;
}

// A full block is a ShieldElement or a Flash handled by the car; the group's matcher has sorted
// that out, so only the handler is left to compare.
bool DamageBlockers::HasFullBlock(const CarEntity& carEntity) const {
    bool found = false;
    fullBlockers_.ForEach(
        [&](AbilityEntity& blocker) { found = found || blocker.handler().value.get() == &carEntity; });
    return found;
}

// A healing shield or an absorbing turbo does not stop a hit by itself; callers that care about
// those ask for them separately.
bool DamageBlockers::StopsHit(const CarEntity& carEntity) const {
    return HasFullBlock(carEntity) || HasAbsorbingShield(carEntity) || HasOverchargedShield(carEntity);
}

// Asks for the family of plain shields and not for the absorbing and overcharged flags that
// StopsHit tests. The two answers can therefore differ for the same car, and a change to one does
// not carry over to the other.
bool DamageBlockers::StopsKnockBack(const CarEntity& carEntity) const {
    return HasFullBlock(carEntity) || AnyShieldOf(carEntity, [](const AbilityEntity& shield) {
               return AbilityFamily::PlainShields().Matches(shield);
           });
}

// Narrower than HasFullBlock: a Flash on its own does not count as a shield.
bool DamageBlockers::HasShield(const CarEntity& carEntity) const {
    return AnyShieldOf(carEntity, [](const AbilityEntity& shield) { return shield.isShieldElement(); });
}

bool DamageBlockers::HasAbsorbingShield(const CarEntity& carEntity) const {
    return AnyShieldOf(carEntity, [](const AbilityEntity& shield) { return shield.isAbsorbingShieldElement(); });
}

bool DamageBlockers::HasHealingShield(const CarEntity& carEntity) const {
    return AnyShieldOf(carEntity, [](const AbilityEntity& shield) { return shield.hasHealingShieldElement(); });
}

bool DamageBlockers::HasAbsorbingTurboElement(const CarEntity& carEntity) const {
    return AnyShieldOf(carEntity, [](const AbilityEntity& shield) { return shield.isAbsorbingTurboElement(); });
}

bool DamageBlockers::HasOverchargedShield(const CarEntity& carEntity) const {
    return AnyShieldOf(carEntity, [](const AbilityEntity& shield) { return shield.isOverchargedShieldElement(); });
}

CarDamageInstanceSystem::CarDamageInstanceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&Hit(), GroupEvent::Added}})),
      game_(*contexts.game),
      hits_(contexts.car->GetGroup(CarMatcher::DamageInstance())) {}

// A hit whose target has finished or has no health does no damage. It is dropped here but still
// destroyed in Cleanup.
bool CarDamageInstanceSystem::Filter(CarEntity& entity) {
    if (!entity.hasTarget() || !entity.target().value) return false;
    const CarEntity& target = *entity.target().value;
    return !target.isFinished() && target.hasCarHealth();
}

void CarDamageInstanceSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    const bool dangerSpace = IsDangerSpaceRace(game_);
    for (const auto& hit : entities) {
        CarEntity& target = *hit->target().value;
        // Starts from the damage already there, so several hits in one step add up instead of the
        // last one winning.
        const float before = target.hasDamage() ? target.damage().amount : 0.0f;
        float amount = hit->damageInstance().amount;
        // The factor applies to the single hit before it is added, so other hits on the same car
        // in that step keep their strength.
        if (dangerSpace && hit->hasCard() && IsRocketOrMine(hit->card().type)) amount *= kDangerSpaceBlastFactor;
        // The cap is the maximum health, not what the car has left, and it comes before
        // resistance. In a danger space race two rockets of 50 on a car with a maximum of 100 make
        // 75, then 150 cut to 100; a resistance value of 0.5 afterwards leaves 50.
        target.ReplaceDamage(std::clamp(before + amount, 0.0f, target.carHealth().max));
    }
}

// Hits live until cleanup because CarDamageGatherSystem still reads their cards later in the step.
// The group asks for DamageInstance alone, so hits without a target go too.
void CarDamageInstanceSystem::Cleanup() {
    for (const auto& hit : hits_.GetEntities(buffer_)) hit->isDestroyed(true);
}

CarDamageReduceSystem::CarDamageReduceSystem(Contexts& contexts)
    : resistant_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Damage(), CarMatcher::CarDamageResistance()}))) {
}

// The resistance value is the share that gets through: 0.8 turns 50 into 40, and 0 removes the
// damage. The system multiplies whatever Damage it finds, so a second run in the same step would
// apply the resistance twice.
void CarDamageReduceSystem::Execute() {
    for (const auto& car : resistant_.GetEntities(buffer_)) {
        const float damage = car->damage().amount * car->carDamageResistance().value;
        if (damage > 0) {
            car->ReplaceDamage(damage);
        } else {
            // Damage of zero is taken off, not kept, so that the stages after this one do not
            // treat the car as hit.
            car->RemoveDamage();
        }
    }
}

// Listens for both components because either may come first; Filter then makes sure that the two
// are there together.
CarDamageAbsorbSystem::CarDamageAbsorbSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::AbsorbingAmount(), GroupEvent::Added}, {&CarMatcher::Damage(), GroupEvent::Added}})),
      absorbing_(contexts.car->GetGroup(CarMatcher::AbsorbingAmount())) {}

bool CarDamageAbsorbSystem::Filter(CarEntity& entity) { return entity.hasAbsorbingAmount() && entity.hasDamage(); }

void CarDamageAbsorbSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // Absorption takes off a fixed amount, not a share: 30 damage against 20 leaves 10, and
        // against 40 leaves none.
        const float rest = car->damage().amount - car->absorbingAmount().value;
        if (rest > 0) {
            car->ReplaceDamage(rest);
        } else {
            car->RemoveDamage();
        }
    }
}

// An absorbing amount covers one step. What it did not use up is dropped and does not help against
// the next step's damage.
void CarDamageAbsorbSystem::Cleanup() {
    for (const auto& car : absorbing_.GetEntities(buffer_)) {
        if (!car->isDestroyed()) car->RemoveAbsorbingAmount();
    }
}

// Destroyed numbers are left out, so a burst adds to a number still waiting and not to one already
// handed to the display. The group of hits also requires a card: a hit without one adds to the
// damage but names nothing.
CarDamageGatherSystem::CarDamageGatherSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&DamagedCar(), GroupEvent::Added}})),
      contexts_(contexts),
      gathering_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarGatheredDamage(), CarMatcher::Handler()})
                                            .NoneOf({CarMatcher::Destroyed()}))),
      hits_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::DamageInstance(), CarMatcher::Target(), CarMatcher::Card()})
              .NoneOf({CarMatcher::Destroyed()}))) {}

bool CarDamageGatherSystem::Filter(CarEntity& entity) { return !entity.isFinished(); }

void CarDamageGatherSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        // The collector noted the car when its damage was added, and resistance or a shield may
        // have removed it since.
        if (!car->hasDamage()) continue;
        const float damage = car->damage().amount;
        const std::vector<CardType> cards = CardsOfHits(hits_, hitsBuffer_, *car);
        const auto add = [&](CarEntity& number) {
            number.ReplaceCarGatheredDamage(number.carGatheredDamage().value + damage);
            // Builds a new list instead of extending the old one, which is shared by pointer and
            // may be held elsewhere.
            auto named = std::make_shared<std::vector<CardType>>(NamedCards(number));
            for (const CardType card : cards) {
                if (std::ranges::find(*named, card) == named->end()) named->push_back(card);
            }
            number.ReplaceHitCards(std::move(named));
        };
        if (AddToGathering(gathering_, buffer_, *car, add)) continue;
        // Must be read before the flag is set. The first hit finds it false and gets a number
        // without a wait; a hit while it stands gets one that waits for the gathering time. Hits
        // during that wait go into the same number, so 10 and then 15 show as one 25.
        const bool burst = car->isIncomingDamage();
        car->isIncomingDamage(true);
        CarEntity& number = StartGathering(contexts_, *car, burst);
        number.AddCarGatheredDamage(damage);
        number.AddHitCards(std::make_shared<std::vector<CardType>>(cards));
    }
}

IncomingDamageRemovedSystem::IncomingDamageRemovedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Damage(), GroupEvent::Removed}})) {}

// Cleanup removes Damage at the end of a step, so this runs in the following one. If the car has
// been hit again by then, it has Damage once more and the burst goes on; a step without damage
// ends it. That works because the gathering stage runs earlier and reads the flag first.
bool IncomingDamageRemovedSystem::Filter(CarEntity& entity) { return entity.isIncomingDamage() && !entity.hasDamage(); }

void IncomingDamageRemovedSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) car->isIncomingDamage(false);
}

CarGatheredDamageShowAndDestroySystem::CarGatheredDamageShowAndDestroySystem(Contexts& contexts,
                                                                             IViewPreloader& preloader)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::TimeRemaining(), GroupEvent::Removed}})),
      contexts_(contexts),
      preloader_(preloader),
      pending_(contexts.car->GetGroup(CarMatcher::CarGatheredDamage())),
      shown_(contexts.ui->GetGroup(UiMatcher::CarIncomingDamage())) {}

void CarGatheredDamageShowAndDestroySystem::Initialize() {
    preloader_.Preload(AssetsPathCars::GetUiElement(CarUiType::IncomingDamage));
}

// Cars about to join and healing numbers lose their wait too, so the kind of number has to be
// checked here.
bool CarGatheredDamageShowAndDestroySystem::Filter(CarEntity& entity) {
    return entity.hasHandler() && entity.hasCarGatheredDamage() && !entity.hasTimeRemaining();
}

void CarGatheredDamageShowAndDestroySystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& gathered : entities) {
        // Marked before the test for a visible number, so that one too small to show is still
        // cleared away.
        gathered->isDestroyed(true);
        // What a shield left of a hit may be a sliver that would read "-0": such a hit shows no number.
        if (ShownCarNumber(gathered->carGatheredDamage().value) == 0) continue;
        UiEntity& number = CreateNumber(contexts_, CarUiType::IncomingDamage, *gathered->handler().value);
        // Hands over the pointer to the list; a number started without cards passes none on.
        if (gathered->hasHitCards()) number.AddHitCards(gathered->hitCards().cards);
        number.AddCarIncomingDamage(gathered->carGatheredDamage().value);
    }
}

void CarGatheredDamageShowAndDestroySystem::TearDown() { DestroyNumbers(pending_, buffer_, shown_, shownBuffer_); }

CarHealingGatherSystem::CarHealingGatherSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&HealedCar(), GroupEvent::Added}})),
      contexts_(contexts),
      gathering_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarGatheredHealing(), CarMatcher::Handler()})
                                            .NoneOf({CarMatcher::Destroyed()}))) {}

bool CarHealingGatherSystem::Filter(CarEntity& entity) { return !entity.isFinished(); }

void CarHealingGatherSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        if (!car->hasCarHealed() || !car->hasCarHealth()) continue;
        const float healed = car->carHealed().value;
        // The room is what the car lacks before this step's healing is applied. With 90 of 100,
        // healing by 25 starts a number of 10, and at full health it starts one of 0 that is not
        // shown later.
        const float room = car->carHealth().max - car->carHealth().amount;
        const auto add = [&](CarEntity& number) {
            number.ReplaceCarGatheredHealing(std::clamp(number.carGatheredHealing().value + healed, 0.0f, room));
        };
        if (AddToGathering(gathering_, buffer_, *car, add)) continue;
        // The same order as for damage: the old flag decides on the wait, then the flag is set for
        // the healing that follows.
        const bool burst = car->isHealing();
        car->isHealing(true);
        StartGathering(contexts_, *car, burst).AddCarGatheredHealing(std::clamp(healed, 0.0f, room));
    }
}

HealingRemovedSystem::HealingRemovedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::CarHealed(), GroupEvent::Removed}})) {}

// CarHealed is cleared in each cleanup, so its removal alone does not end the burst. Healing that
// has come again by the next step keeps the flag.
bool HealingRemovedSystem::Filter(CarEntity& entity) { return entity.isHealing() && !entity.hasCarHealed(); }

void HealingRemovedSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) car->isHealing(false);
}

CarGatheredHealingShowSystem::CarGatheredHealingShowSystem(Contexts& contexts, IViewPreloader& preloader)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::TimeRemaining(), GroupEvent::Removed}})),
      contexts_(contexts),
      preloader_(preloader),
      pending_(contexts.car->GetGroup(CarMatcher::CarGatheredHealing())),
      shown_(contexts.ui->GetGroup(UiMatcher::CarHealing())) {}

void CarGatheredHealingShowSystem::Initialize() {
    preloader_.Preload(AssetsPathCars::GetUiElement(CarUiType::Healing));
}

bool CarGatheredHealingShowSystem::Filter(CarEntity& entity) {
    return entity.hasCarGatheredHealing() && !entity.hasTimeRemaining() && !entity.isDestroyed();
}

void CarGatheredHealingShowSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& gathered : entities) {
        // Comes before the checks, so that a number that will not be shown is removed as well.
        gathered->isDestroyed(true);
        // A number whose car was destroyed meanwhile has lost its car, and goes unseen.
        const bool hasCar =
            gathered->hasHandler() && gathered->handler().value && !gathered->handler().value->isDestroyed();
        // The fraction is cut off for the test alone: 0.8 shows nothing, while 1.8 passes and goes
        // to the view as 1.8.
        const int points = static_cast<int>(gathered->carGatheredHealing().value);
        if (!hasCar || points == 0) continue;
        CreateNumber(contexts_, CarUiType::Healing, *gathered->handler().value)
            .AddCarHealing(gathered->carGatheredHealing().value);
    }
}

void CarGatheredHealingShowSystem::TearDown() { DestroyNumbers(pending_, buffer_, shown_, shownBuffer_); }

CarHealedSystem::CarHealedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::CarHealed(), GroupEvent::Added}})),
      healed_(contexts.car->GetGroup(CarMatcher::CarHealed())) {}

// Finished and destroyed cars keep the health they have, though their healing is still cleared in
// Cleanup.
bool CarHealedSystem::Filter(CarEntity& entity) {
    return entity.hasCarHealth() && entity.hasCarHealed() && !entity.isFinished() && !entity.isDestroyed();
}

void CarHealedSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        const CarHealthComponent& health = car->carHealth();
        // Healing stops at the maximum, so 90 of 100 healed by 25 becomes 100 and the other 15 are
        // lost.
        car->ReplaceCarHealth(std::clamp(health.amount + car->carHealed().value, 0.0f, health.max), health.max);
    }
}

// Clears healing from all entities that carry it, applied or not. The removal is also what
// HealingRemovedSystem waits for in the next step.
void CarHealedSystem::Cleanup() {
    for (const auto& car : healed_.GetEntities(buffer_)) car->RemoveCarHealed();
}

CarHealthReduceByDamageSystem::CarHealthReduceByDamageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&DamagedCar(), GroupEvent::Added}})),
      damaged_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Damage()}).NoneOf({CarMatcher::Destroyed()}))) {}

bool CarHealthReduceByDamageSystem::Filter(CarEntity& entity) { return entity.hasCarHealth() && entity.hasDamage(); }

void CarHealthReduceByDamageSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    for (const auto& car : entities) {
        const CarHealthComponent& health = car->carHealth();
        const float left = health.amount - car->damage().amount;
        // Exactly zero counts as dead: 5 health minus 5 damage removes the component. Other code
        // can therefore take a car with CarHealth as alive after a hit, and the removal is the
        // signal for its destruction.
        if (left <= 0) {
            car->RemoveCarHealth();
        } else {
            car->ReplaceCarHealth(left, health.max);
        }
    }
}

// Damage stays on the car through the whole step, so systems that come after the health loss can
// still read it. Without this removal the next step's hits would be added to the old damage.
void CarHealthReduceByDamageSystem::Cleanup() {
    for (const auto& car : damaged_.GetEntities(buffer_)) car->RemoveDamage();
}

DestroyCarByDamageSystem::DestroyCarByDamageSystem(Contexts& contexts, SoundService& sound, VibrationService& vibration,
                                                   engine::Random& random, CarHealthSystems::KillCallout killCallout)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::CarHealth(), GroupEvent::Removed}})),
      game_(*contexts.game),
      sound_(sound),
      vibration_(vibration),
      random_(random),
      killCallout_(std::move(killCallout)) {}

// Losing health matters only for an entity that has become a car and has not finished; a finished
// car is not destroyed here.
bool DestroyCarByDamageSystem::Filter(CarEntity& entity) {
    return entity.hasCar() && !entity.hasCarHealth() && !entity.isFinished();
}

void DestroyCarByDamageSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    const GameEntity* race = game_.activeRaceEntity();
    const bool pursuit = race != nullptr && race->hasGameMode() && race->gameMode().value == GameMode::Pursuit;
    for (const auto& car : entities) {
        // The callout runs before the car is marked, so it still gets an undestroyed car. It may
        // be empty, and a pursuit goes without it.
        if (killCallout_ && !pursuit) killCallout_(*car);
        car->isDestroyed(true);
    }
    // One sound and one vibration cover the whole batch, so two cars destroyed in the same step do
    // not sound twice.
    sound_.PlaySound(random_.ValueInclusive() > 0.5f ? "car_explosion_3" : "car_explosion_2");
    vibration_.CreateVibrationEntity(modules::platform::VibrationType::ImpactHeavy);
}

// Acts when the start countdown is removed, on the entities that have health at that moment.
CreateMiniEventHealthSystem::CreateMiniEventHealthSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::TimeToStartGame(), GroupEvent::Removed}})),
      contexts_(contexts),
      cars_(contexts.car->GetGroup(CarMatcher::CarHealth())) {}

bool CreateMiniEventHealthSystem::Filter(GameEntity&) {
    const GameEntity* race = contexts_.game->activeRaceEntity();
    return race != nullptr && race->hasMiniEventType();
}

void CreateMiniEventHealthSystem::Execute(std::span<const Ref<GameEntity>>) {
    const MiniEventType event = contexts_.game->activeRaceEntity()->miniEventType().value;
    // For other mini events the factor is 1, and the health is written back with the same values.
    const float factor = event == MiniEventType::RoadGiants ? kRoadGiantsHealthFactor : 1.0f;
    for (const auto& car : cars_.GetEntities(buffer_)) {
        const CarHealthComponent& health = car->carHealth();
        // Amount and maximum grow together, so the filled share stays the same: 80 of 100 becomes
        // 160 of 200.
        car->ReplaceCarHealth(health.amount * factor, health.max * factor);
    }
}

}  // namespace game
