/*
 * Runs the abilities' timers down each frame and acts on what their end or a new preparation
 * brings. A timer that reaches 0 is removed, and that removal is the signal others work with: the
 * end of a warning's countdown makes CreatePreparationExplosionSystem build an effect, whose own
 * life is then counted by ReduceElementTimeSystem until it is flagged destroyed. Separately, two
 * reactive systems watch new preparations of the player; one raises the count of cards used in the
 * match, and the other reads that count to decide whether analytics hears of the card.
 */
#include "game/abilities/ability_frame_systems.h"

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/analytics/analytics_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/stats.h"
#include "game/types/card_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// A static, because the collectors of both card systems are given its address.
const Matcher& NewPreparation() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbilityPreparation()});
    return matcher;
}

// The order matters: the handler may be absent or empty, and both are ruled out before the car is
// asked whether it is the player's. A preparation without a car therefore counts as not the
// player's.
bool IsPlayersPreparation(const AbilityEntity& entity) {
    return entity.hasAbilityPreparation() && entity.hasHandler() && entity.handler().value &&
           entity.handler().value->isPlayer();
}

// Runs one timer of each entity down by its time step; a timer at 0 or less goes.
template <class Step, class Left, class Replace, class Remove>
void RunDown(std::span<const Ref<AbilityEntity>> entities, Step step, Left left, Replace replace, Remove remove) {
    // The entities come from a buffer the caller filled from its group. Removing the timer takes
    // an entity out of that group, so the group itself is not what is walked here.
    for (const Ref<AbilityEntity>& entity : entities) {
        // With 0.5 left and a step of 0.25 the timer is replaced by 0.25. The next such step gives
        // exactly 0, which already counts as over, so the timer is removed and the 0 is not
        // written.
        const float rest = left(*entity) - step(*entity);
        if (rest > 0) {
            replace(*entity, rest);
        } else {
            remove(*entity);
        }
    }
}

}  // namespace

ReduceElementTimeSystem::ReduceElementTimeSystem(Contexts& contexts, ITimeService& time)
    : time_(time), timed_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::TimeRemaining()}))) {}

void ReduceElementTimeSystem::Execute() {
    const float delta = time_.DeltaTime();
    for (const Ref<AbilityEntity>& entity : timed_.GetEntities(buffer_)) {
        // The time scale belongs to the entity, so two elements with equal time can end apart.
        // With 0.5 left, a frame of 0.25 and a scale of 2, nothing is left after this frame; at a
        // scale of 1, half of it remains.
        const float left = entity->timeRemaining().value - delta * TimeScaleOf(*entity);
        // Written before the test, so the last value, 0 or less, is stored for a moment before the
        // component goes. RunDown leaves that write out.
        entity->ReplaceTimeRemaining(left);
        if (left > 0) continue;
        entity->RemoveTimeRemaining();
        // Running out does not by itself end an entity. Without this flag it stays alive and
        // merely has no time left, which is how a preparation's delay can end with the preparation
        // still there to be used.
        if (entity->isDestroyOnTimeRemainingRemove()) entity->isDestroyed(true);
    }
}

ReduceBlinkTimeSystem::ReduceBlinkTimeSystem(Contexts& contexts, ITimeService& time)
    : time_(time), blinking_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::ElementBlink()}))) {}

// Removing the blink is more than the end of a visual: DestroyHandledByCarEntitiesSystem takes a
// trap without it as armed and leaves it on the road when its car is destroyed.
void ReduceBlinkTimeSystem::Execute() {
    const float delta = time_.DeltaTime();
    RunDown(
        blinking_.GetEntities(buffer_), [&](const AbilityEntity& trap) { return delta * TimeScaleOf(trap); },
        [](const AbilityEntity& trap) { return trap.elementBlink().time; },
        [](AbilityEntity& trap, float left) { trap.ReplaceElementBlink(left); },
        [](AbilityEntity& trap) { trap.RemoveElementBlink(); });
}

EmitDurationSystem::EmitDurationSystem(Contexts& contexts, ITimeService& time)
    : time_(time), emitting_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::EmitDuration()}))) {}

// Only the emission time is removed at the end. The effect itself is not flagged here and lives on
// by its other components.
void EmitDurationSystem::Execute() {
    const float delta = time_.DeltaTime();
    RunDown(
        emitting_.GetEntities(buffer_), [&](const AbilityEntity&) { return delta; },
        [](const AbilityEntity& effect) { return effect.emitDuration().value; },
        [](AbilityEntity& effect, float left) { effect.ReplaceEmitDuration(left); },
        [](AbilityEntity& effect) { effect.RemoveEmitDuration(); });
}

ReducePreparationExplosionTimeSystem::ReducePreparationExplosionTimeSystem(Contexts& contexts, ITimeService& time)
    : time_(time),
      counting_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityPreparationExplosionTime()}))) {}

// The removal at the end is what CreatePreparationExplosionSystem collects, so the component must
// really go and not just stay at 0. A countdown that starts at 0 or below is removed on its first
// run.
void ReducePreparationExplosionTimeSystem::Execute() {
    const float delta = time_.DeltaTime();
    RunDown(
        counting_.GetEntities(buffer_), [&](const AbilityEntity&) { return delta; },
        [](const AbilityEntity& companion) { return companion.abilityPreparationExplosionTime().value; },
        [](AbilityEntity& companion, float left) { companion.ReplaceAbilityPreparationExplosionTime(left); },
        [](AbilityEntity& companion) { companion.RemoveAbilityPreparationExplosionTime(); });
}

CreatePreparationExplosionSystem::CreatePreparationExplosionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector(
          {{&AbilityMatcher::AbilityPreparationExplosionTime(), GroupEvent::Removed}})),
      abilities_(*contexts.ability) {}

// The path and living time are read from the explosion component, so it must still be there. If
// the countdown has been set anew in the meantime, the explosion is not due yet.
bool CreatePreparationExplosionSystem::Filter(AbilityEntity& entity) {
    return entity.hasAbilityPreparationExplosion() && !entity.hasAbilityPreparationExplosionTime();
}

void CreatePreparationExplosionSystem::Execute(std::span<const Ref<AbilityEntity>> companions) {
    for (const Ref<AbilityEntity>& companion : companions) {
        const AbilityPreparationExplosionComponent& explosion = companion->abilityPreparationExplosion();
        // The explosion is an entity of its own with no ability handler, so the end of the
        // companion or its preparation does not take it along.
        AbilityEntity& effect = abilities_.CreateEntity();
        effect.AddAsset(explosion.path);
        effect.AddTimeRemaining(explosion.livingTime);
        // Without a car the effect is still made, but it gets neither handler nor parent.
        if (companion->hasHandler() && companion->handler().value) {
            CarEntity& car = *companion->handler().value;
            effect.AddHandler(Ref<CarEntity>(car));
            effect.AddParent(engine::Handle<engine::Node>(AbilityPlaces::CarBody(car)), false);
        }
        // Lets ReduceElementTimeSystem flag the effect once livingTime has run out, and also puts
        // it among what TearDownAbilitySystem ends.
        effect.isDestroyOnTimeRemainingRemove(true);
    }
}

IncreaseCardsInMatchUsedSystem::IncreaseCardsInMatchUsedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&NewPreparation(), GroupEvent::Added}})),
      contexts_(contexts) {}

bool IncreaseCardsInMatchUsedSystem::Filter(AbilityEntity& entity) {
    // The card-use mark tells a played card from a preparation that came about in another way.
    return entity.isCardUse() && IsPlayersPreparation(entity);
}

void IncreaseCardsInMatchUsedSystem::Execute(std::span<const Ref<AbilityEntity>> preparations) {
    StatsContext& stats = *contexts_.stats;
    // Where the counter has not been set up, cards go uncounted; it is not created here.
    if (!stats.hasCardsInMatchUsed()) return;
    // The whole batch is added in one replacement: a count of 2 and two preparations give 4.
    stats.ReplaceCardsInMatchUsed(stats.cardsInMatchUsed().value + static_cast<int>(preparations.size()));
}

CreateTutorialAbilitiesSystem::CreateTutorialAbilitiesSystem(Contexts& contexts, AnalyticsService& analytics)
    : ReactiveSystem(contexts.ability->CreateCollector({{&NewPreparation(), GroupEvent::Added}})),
      contexts_(contexts),
      analytics_(analytics) {}

// Only in the player's very first race, before any race is counted.
bool CreateTutorialAbilitiesSystem::Filter(AbilityEntity& entity) {
    StatsContext& stats = *contexts_.stats;
    const StatsEntity* races = stats.raceCountEntity();
    // The race count entity and its number may both be missing, and either case means no report.
    // The match count has to be above 3, so 4 is the first that passes. Whether the fourth card is
    // itself reported depends on IncreaseCardsInMatchUsedSystem having counted it before this
    // filter runs.
    return IsPlayersPreparation(entity) && races != nullptr && races->hasInteger() && races->integer().value == 0 &&
           stats.hasCardsInMatchUsed() && stats.cardsInMatchUsed().value > 3;
}

// Each card played counts, so a step is reported as often as its card is played.
void CreateTutorialAbilitiesSystem::Execute(std::span<const Ref<AbilityEntity>> preparations) {
    for (const Ref<AbilityEntity>& preparation : preparations) {
        switch (preparation->abilityPreparation().card) {
            case CardType::Turbo: analytics_.CreateRepeatedTutorialFirebaseEvent("used_turbo"); break;
            case CardType::Rocket: analytics_.CreateRepeatedTutorialFirebaseEvent("used_rocket"); break;
            case CardType::AbsorbingShield: analytics_.CreateRepeatedTutorialFirebaseEvent("used_shield"); break;
            default: analytics_.CreateRepeatedTutorialFirebaseEvent(""); break;
        }
    }
}

}  // namespace game
