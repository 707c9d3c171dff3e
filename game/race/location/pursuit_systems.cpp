/*
 * Plays a pursuit as numbered waves of cops, with one wave entity holding the wave number, the
 * time left and the number of cops still to queue. Writing a new wave number is what drives a
 * switch: the reactive systems that collect it send the old cops away, restart time and count,
 * renew the bot providers, queue the first cop and set the player's resistance. Later cops are
 * queued as earlier ones arrive or fall. A wave ends by its time or by its cops being gone, and
 * the Finished or Failed flag on the same entity then stops the countdown and the queueing.
 */
#include "game/race/location/pursuit_systems.h"

#include "game/race/location/pursuit_car_systems.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/races/active_race_setup.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/pursuit.h"
#include "game/model/stats.h"
#include "game/progression/rewards/race_rewards.h"
#include "game/race/flow/finish_records.h"
#include "game/race/flow/required_service.h"
#include "game/types/game_mode.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;

// The pursuit's data, when the active race is one.
const RacePursuitData* PursuitDataOf(GameContext& game) {
    // Null unless there is an active race in Pursuit mode that also carries pursuit data. The
    // Filter methods use this as their test, which is why the matching Execute methods dereference
    // the result without checking it again.
    const GameEntity* race = game.activeRaceEntity();
    if (race == nullptr || !race->hasGameMode() || race->gameMode().value != GameMode::Pursuit) return nullptr;
    return race->hasPursuitData() ? race->pursuitData().value : nullptr;
}

// A wave that is finished or failed no longer counts as running, so a wave number or car event
// collected before the end but handled after it starts nothing.
bool IsRunning(const PursuitEntity& wave) {
    return wave.isWave() && wave.hasWaveNumber() && !wave.isFinished() && !wave.isFailed();
}

// A wave begins or moves on: the systems that start a wave react to both.
std::unique_ptr<engine::ecs::Collector<PursuitEntity>> WaveStarts(Contexts& contexts) {
    return contexts.pursuit->CreateCollector(
        {{&PursuitMatcher::Wave(), GroupEvent::Added}, {&PursuitMatcher::WaveNumber(), GroupEvent::Added}});
}

// Queues a cop of the running wave, due after `delay`, and counts it off the wave's remaining cars.
void QueueCop(CarContext& cars, PursuitEntity& wave, float delay) {
    // Callers must check hasCarsRemaining() first, because the count is read below without a test.
    const int number = wave.waveNumber().value;
    // The new entity has no Car component yet. That is how the rest of the code tells a cop still
    // waiting from one on the road, while its name and wave number already make it count in the
    // groups that limit cops and keep a wave open.
    CarEntity& cop = cars.CreateEntity();
    cop.AddTimeRemaining(delay);
    cop.AddGroup(GroupComponent::Type::Cops);
    cop.AddWaveNumber(number);
    cop.AddName("COP " + std::to_string(number) + "*");
    // The component is removed rather than left at 0, so its absence means that nobody is left to
    // send. A wave of 3 goes 3, 2, 1 and then loses the component as its third cop is queued.
    const int left = wave.carsRemaining().value - 1;
    if (left < 1) {
        wave.RemoveCarsRemaining();
    } else {
        wave.ReplaceCarsRemaining(left);
    }
}

// The report of the wave a pursuit ends in, sent once: its number, the cops destroyed in it and whether the player
// survived. Each wave before it was reported with its own count as the next one began, which then started again at 0.
void SendWaveEvent(Contexts& contexts, AnalyticsService& analytics, int waveNumber, bool survived) {
    // With no counter entity, or one without a number, the report says 0 cops. A player destroyed
    // in wave 3 after 5 kills gives "pursuit_wave_3" with bots_killed 5 and wave_result 0.
    const StatsEntity* cops = contexts.stats->copsDestroyedEntity();
    const int killed = cops != nullptr && cops->hasInteger() ? cops->integer().value : 0;
    analytics.CreateFirebaseEvent("pursuit_wave_" + std::to_string(waveNumber),
                                  {{"bots_killed", killed}, {"wave_result", survived ? 1 : 0}});
}

// The first wave begins with the session.
class PursuitWaveCreateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PursuitWaveCreateSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({{&GameMatcher::Session(), GroupEvent::Added}})),
          gameContext_(*contexts.game),
          pursuitContext_(*contexts.pursuit) {}

protected:
    // An existing wave blocks a second one, so a Session event that comes while a wave is present
    // cannot restart the count.
    bool Filter(GameEntity&) override { return PursuitDataOf(gameContext_) != nullptr && !pursuitContext_.isWave(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        const RacePursuitData& data = *PursuitDataOf(gameContext_);
        // Setting the flag is what creates the wave entity, so it must come before waveEntity() is
        // dereferenced.
        pursuitContext_.isWave(true);
        PursuitEntity& wave = *pursuitContext_.waveEntity();
        // This also triggers the systems that react to a wave number, so PursuitWaveSwitchSystem
        // handles wave 1 too and writes its time and count again from the same data.
        wave.AddWaveNumber(1);
        wave.AddTimeRemaining(data.GetWaveDuration(1));
        wave.AddCarsRemaining(data.GetWaveCarsCount(1));
    }

private:
    GameContext& gameContext_;
    PursuitContext& pursuitContext_;
};

// Runs the wave's time down; at zero the next wave comes, or the last one is survived.
class PursuitWaveReduceTimeSystem final : public engine::ecs::System {
public:
    PursuitWaveReduceTimeSystem(Contexts& contexts, ITimeService& timeService)
        : gameContext_(*contexts.game), pursuitContext_(*contexts.pursuit), timeService_(timeService) {}

    void Execute() override {
        PursuitEntity* wave = pursuitContext_.waveEntity();
        const RacePursuitData* data = PursuitDataOf(gameContext_);
        // The time is absent between its removal at the end of a wave and the restart by
        // PursuitWaveSwitchSystem, and it stays absent after the last wave has run out.
        if (wave == nullptr || data == nullptr || !IsRunning(*wave) || !wave->hasTimeRemaining()) return;
        // A result with a value is the time still left; an empty one means that the wave's time is
        // used up.
        if (const auto left = CountDown(wave->timeRemaining().value, timeService_.DeltaTime(), TimeScaleOf(*wave))) {
            wave->ReplaceTimeRemaining(*left);
            return;
        }
        wave->RemoveTimeRemaining();
        // Wave numbers start at 1, so the last wave's number equals WavesCount(). With 3 waves,
        // the end of wave 2 writes number 3, and the end of wave 3 sets Finished instead.
        if (wave->waveNumber().value < data->WavesCount()) {
            wave->ReplaceWaveNumber(wave->waveNumber().value + 1);
        } else {
            wave->isFinished(true);
        }
    }

private:
    GameContext& gameContext_;
    PursuitContext& pursuitContext_;
    ITimeService& timeService_;
};

// Outlasting the last wave wins the pursuit.
class PursuitFinishedSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    PursuitFinishedSystem(Contexts& contexts, AnalyticsService& analytics)
        : ReactiveSystem(contexts.pursuit->CreateCollector(
              {{&PursuitMatcher::Wave(), GroupEvent::Added}, {&PursuitMatcher::Finished(), GroupEvent::Added}})),
          contexts_(contexts),
          players_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}))),
          analytics_(analytics) {}

protected:
    // Both flags are tested again here because either one being added triggers the collector, and
    // a wave that has just begun is not finished.
    bool Filter(PursuitEntity& wave) override { return wave.isWave() && wave.isFinished(); }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        // Without a player's car there is no finish record, but the wave is still reported as
        // survived.
        if (CarEntity* player = players_.GetSingleEntity()) {
            player->isFinished(true);
            GameEntity& record =
                FinishRecords::Create(*contexts_.game, *player, 1, RaceResultType::AllBotsDestroyed, true);
            record.RemoveName();  // the pursuit's winner is recorded without a name
        }
        SendWaveEvent(contexts_, analytics_, waves.front()->waveNumber().value, /*survived=*/true);
    }

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& players_;
    AnalyticsService& analytics_;
};

// A new wave sends the last one's cops away and starts its own time and count of cops.
class PursuitWaveSwitchSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    explicit PursuitWaveSwitchSystem(Contexts& contexts)
        : ReactiveSystem(contexts.pursuit->CreateCollector({{&PursuitMatcher::WaveNumber(), GroupEvent::Added}})),
          gameContext_(*contexts.game),
          pursuitContext_(*contexts.pursuit),
          cops_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::WaveNumber()}))) {}

    // Clears the wave with the race. If it stayed, PursuitWaveCreateSystem would find it at the
    // next session and begin no first wave.
    void TearDown() override { pursuitContext_.isWave(false); }

protected:
    bool Filter(PursuitEntity& wave) override { return IsRunning(wave) && PursuitDataOf(gameContext_) != nullptr; }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        PursuitEntity& wave = *waves.front();
        const int number = wave.waveNumber().value;
        // The loop runs over buffer_, not the group itself, because removing a cop's wave number
        // below takes that cop out of cops_.
        for (const auto& cop : cops_.GetEntities(buffer_)) {
            // Only the wave just ended is sent away: a switch to wave 3 picks the cops numbered 2.
            // For wave 1 the number sought is 0, which no queued cop has.
            if (cop->waveNumber().value != number - 1) continue;
            if (cop->hasCar()) {
                // Without its number the cop no longer takes one of the places that limit new
                // cops, and its later destruction neither queues another cop nor clears the wave.
                // PursuitCopDisappearingDestroySystem also needs the number gone before it removes
                // the car.
                cop->RemoveWaveNumber();
                cop->isDisappearing(true);
                if (cop->hasPlace()) cop->RemovePlace();
            } else {
                // A cop still waiting has nothing on the road to drive away, so it is destroyed at
                // once.
                cop->isDestroyed(true);
            }
            if (cop->hasCameraTarget()) cop->RemoveCameraTarget();
        }
        const RacePursuitData& data = *PursuitDataOf(gameContext_);
        // Replaces whatever the old wave left behind: a wave cleared early still has time, one
        // that ran out has none, and cops never sent may still be counted. Those leftovers are
        // dropped, not carried over.
        wave.ReplaceTimeRemaining(data.GetWaveDuration(number));
        wave.ReplaceCarsRemaining(data.GetWaveCarsCount(number));
    }

private:
    GameContext& gameContext_;
    PursuitContext& pursuitContext_;
    engine::ecs::Group<CarEntity>& cops_;
    std::vector<Ref<CarEntity>> buffer_;
};

// Each wave's cops are drawn from its own shells and behaviours.
class PursuitBotProvidersUpdateSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    PursuitBotProvidersUpdateSystem(Contexts& contexts, const RaceRewardServices& services)
        : ReactiveSystem(WaveStarts(contexts)),
          gameContext_(*contexts.game),
          rewards_(services),
          setup_{services, rewards_, GameRandom::Get()} {}

protected:
    bool Filter(PursuitEntity& wave) override { return IsRunning(wave) && PursuitDataOf(gameContext_) != nullptr; }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        const RacePursuitData& data = *PursuitDataOf(gameContext_);
        // Both providers are sized for the whole wave, not for the cops on the road at one time.
        const int size = data.GetWaveCarsCount(waves.front()->waveNumber().value);
        // Filter found pursuit data, which is read from the active race, so that entity exists
        // here.
        GameEntity& race = *gameContext_.activeRaceEntity();
        race.ReplaceBotShellProvider(data.GenerateShells(size, setup_));
        race.ReplaceBotPresetProvider(data.GeneratePresets(size, setup_));
    }

private:
    GameContext& gameContext_;
    RaceRewards rewards_;
    // Must stay declared after rewards_: members are initialised in declaration order, and this
    // one is built from it.
    ActiveRaceSetup setup_;
};

// A wave's first cop follows the break between waves.
class PursuitFirstCopCreateSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    explicit PursuitFirstCopCreateSystem(Contexts& contexts)
        : ReactiveSystem(WaveStarts(contexts)), gameContext_(*contexts.game), carContext_(*contexts.car) {}

protected:
    // Needs the count that PursuitWaveSwitchSystem writes. A wave that follows one whose cops had
    // all been queued has no count until that system has run.
    bool Filter(PursuitEntity& wave) override {
        return IsRunning(wave) && wave.hasCarsRemaining() && PursuitDataOf(gameContext_) != nullptr;
    }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        // Queues exactly one cop, even though both the Wave and the WaveNumber events trigger this
        // system at the start. The others follow through PursuitNextCopCreateSystem as this one
        // arrives or falls. The break applies before wave 1 as well.
        QueueCop(carContext_, *waves.front(), PursuitDataOf(gameContext_)->DelayBetweenWaves());
    }

private:
    GameContext& gameContext_;
    CarContext& carContext_;
};

// Each wave sets how hard the police hit the player's car.
class PursuitPlayerDamageResistSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    explicit PursuitPlayerDamageResistSystem(Contexts& contexts)
        : ReactiveSystem(WaveStarts(contexts)),
          gameContext_(*contexts.game),
          players_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::Player()}))) {}

protected:
    bool Filter(PursuitEntity& wave) override { return IsRunning(wave) && PursuitDataOf(gameContext_) != nullptr; }
    void Execute(std::span<const Ref<PursuitEntity>> waves) override {
        // The group asks for a name and the player flag but not for a Car, so the resistance can
        // be set before the player's car is on the road.
        CarEntity* player = players_.GetSingleEntity();
        if (player == nullptr) return;
        const float resistance =
            PursuitDataOf(gameContext_)->GetPlayerDamageResistance(waves.front()->waveNumber().value);
        // A resistance equal to 1 within a small relative tolerance is stored as no component at
        // all. For 0.8 the difference of 0.2 is far above 0.000001, so it is set; for 1 the
        // component is removed, so that the previous wave's value does not live on.
        if (std::abs(resistance - 1.0f) > 1e-6f * std::max(1.0f, std::abs(resistance))) {
            player->ReplaceCarDamageResistance(resistance);
        } else if (player->hasCarDamageResistance()) {
            player->RemoveCarDamageResistance();
        }
    }

private:
    GameContext& gameContext_;
    engine::ecs::Group<CarEntity>& players_;
};

}  // namespace

// A cop is queued without a Car and gets one when it arrives, so the Car event marks the arrival,
// not the queueing.
PursuitCopAppearingSetSystem::PursuitCopAppearingSetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Car(), GroupEvent::Added}})) {}

bool PursuitCopAppearingSetSystem::Filter(CarEntity& car) { return !car.isPlayer() && car.hasWaveNumber(); }

void PursuitCopAppearingSetSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const auto& cop : cars) cop->isAppearing(true);
}

// A cop may leave the view before or after it is sent away, so each of the three changes triggers
// a check, and the last one to happen completes the condition in Filter.
PursuitCopDisappearingDestroySystem::PursuitCopDisappearingDestroySystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Culled(), GroupEvent::Added},
                                                    {&CarMatcher::Disappearing(), GroupEvent::Added},
                                                    {&CarMatcher::WaveNumber(), GroupEvent::Removed}})) {}

bool PursuitCopDisappearingDestroySystem::Filter(CarEntity& car) {
    // A cop that is culled while its wave still runs keeps its number and is not marked as
    // disappearing, so being out of sight alone does not destroy it.
    return !car.isPlayer() && car.isCulled() && car.isDisappearing() && !car.hasWaveNumber();
}

void PursuitCopDisappearingDestroySystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const auto& cop : cars) cop->isDestroyed(true);
}

PursuitEnergyBoostSystem::PursuitEnergyBoostSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Place(), GroupEvent::Added}})),
      gameContext_(*contexts.game) {}

// The place is tested again because it can be taken away between the event and this check, and
// Execute reads it directly.
bool PursuitEnergyBoostSystem::Filter(CarEntity& car) {
    return car.isPlayer() && car.hasPlace() && PursuitDataOf(gameContext_) != nullptr;
}

void PursuitEnergyBoostSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    const RacePursuitData& pursuit = *PursuitDataOf(gameContext_);
    for (const auto& player : cars) player->ReplaceEnergyBoost(pursuit.GetEnergyBoostByPlace(player->place().value));
}

// named_ holds the living player and the living cops that still have a wave number. Cops waiting
// to arrive count, while cops sent away by a wave switch do not, since they have lost their
// number.
PursuitNextCopCreateSystem::PursuitNextCopCreateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector(
          {{&CarMatcher::Car(), GroupEvent::Added}, {&CarMatcher::Destroyed(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      pursuitContext_(*contexts.pursuit),
      carContext_(*contexts.car),
      named_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Name()})
                                        .WithAnyOf({CarMatcher::WaveNumber(), CarMatcher::Player()})
                                        .NoneOf({CarMatcher::Destroyed()}))) {}

bool PursuitNextCopCreateSystem::Filter(CarEntity& car) {
    const PursuitEntity* wave = pursuitContext_.waveEntity();
    if (wave == nullptr || !IsRunning(*wave) || !wave->hasCarsRemaining() || PursuitDataOf(gameContext_) == nullptr) {
        return false;
    }
    // With the player and 2 cops the count is 3 and another cop may come; with 3 cops it is 4 and
    // none is queued. A living car passes because it has just arrived. A destroyed one passes only
    // with its wave number, so a cop sent away earlier calls no replacement.
    return static_cast<int>(named_.count()) < MaxCarsCount && !car.isPlayer() && car.hasCar() &&
           (!car.isDestroyed() || car.hasWaveNumber());
}

void PursuitNextCopCreateSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    PursuitEntity& wave = *pursuitContext_.waveEntity();
    const float interval = PursuitDataOf(gameContext_)->GetCarsTimeInterval(wave.waveNumber().value);
    // Each arrival or loss calls for one cop, but the count is checked every time because QueueCop
    // removes it with the last one: 2 events with 1 cop left queue a single cop.
    for (std::size_t i = 0; i < cars.size() && wave.hasCarsRemaining(); ++i) QueueCop(carContext_, wave, interval);
}

// cops_ asks only for a name, so it also counts cops still waiting to arrive and cops of an
// earlier wave still driving off.
PursuitWaveCarsRemainingSystem::PursuitWaveCarsRemainingSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      gameContext_(*contexts.game),
      pursuitContext_(*contexts.pursuit),
      livingPlayers_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::Player()}).NoneOf({CarMatcher::Destroyed()}))),
      cops_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Name()}).NoneOf({CarMatcher::Destroyed(), CarMatcher::Player()}))) {}

bool PursuitWaveCarsRemainingSystem::Filter(CarEntity& car) {
    const PursuitEntity* wave = pursuitContext_.waveEntity();
    // The player must be alive: when the last cop and the player are destroyed together, the wave
    // is not won.
    return car.hasCar() && car.hasWaveNumber() && livingPlayers_.count() > 0 && wave != nullptr && IsRunning(*wave) &&
           PursuitDataOf(gameContext_) != nullptr;
}

void PursuitWaveCarsRemainingSystem::Execute(std::span<const Ref<CarEntity>>) {
    PursuitEntity& wave = *pursuitContext_.waveEntity();
    // This works whether PursuitNextCopCreateSystem handles the same loss before or after. If it
    // runs later, the count is still there; if it has already queued the last cop, the count is
    // gone but the waiting cop is in cops_.
    if (wave.hasCarsRemaining() || cops_.count() > 0) return;
    if (wave.waveNumber().value < PursuitDataOf(gameContext_)->WavesCount()) {
        // The time left is not touched here, because PursuitWaveSwitchSystem overwrites it when it
        // reacts to the new number.
        wave.ReplaceWaveNumber(wave.waveNumber().value + 1);
    } else {
        wave.isFinished(true);
    }
}

PursuitWaveStopOnPlayerDestroySystem::PursuitWaveStopOnPlayerDestroySystem(Contexts& contexts,
                                                                           AnalyticsService& analyticsService)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
      contexts_(contexts),
      analyticsService_(analyticsService) {}

bool PursuitWaveStopOnPlayerDestroySystem::Filter(CarEntity& car) {
    const PursuitEntity* wave = contexts_.pursuit->waveEntity();
    // A player destroyed after the win changes nothing, and the Failed flag set in Execute keeps a
    // loss from being reported twice.
    return car.hasCar() && car.isPlayer() && car.isDestroyed() && wave != nullptr && !wave->isFinished() &&
           !wave->isFailed();
}

void PursuitWaveStopOnPlayerDestroySystem::Execute(std::span<const Ref<CarEntity>>) {
    PursuitEntity& wave = *contexts_.pursuit->waveEntity();
    wave.isFailed(true);
    SendWaveEvent(contexts_, analyticsService_, wave.hasWaveNumber() ? wave.waveNumber().value : 0, /*survived=*/false);
}

// The group takes cars on the road and also entities that have only a wave number, which are the
// cops still waiting.
PursuitWaveStopSystem::PursuitWaveStopSystem(Contexts& contexts)
    : ReactiveSystem(contexts.pursuit->CreateCollector(
          {{&PursuitMatcher::Finished(), GroupEvent::Added}, {&PursuitMatcher::Failed(), GroupEvent::Added}})),
      cars_(contexts.car->GetGroup(CarMatcher::AnyOf({CarMatcher::Car(), CarMatcher::WaveNumber()}))) {}

bool PursuitWaveStopSystem::Filter(PursuitEntity& wave) {
    // Exactly one of the two outcomes must be set; a wave with both or neither stops nothing.
    return wave.isWave() && wave.isFinished() != wave.isFailed();
}

void PursuitWaveStopSystem::Execute(std::span<const Ref<PursuitEntity>>) {
    for (const auto& car : cars_.GetEntities(buffer_)) {
        if (car->hasCar()) {
            car->isFinished(true);
            // Clearing this also keeps PursuitCopDisappearingDestroySystem from destroying a cop
            // that was driving off, so it stays on the road after the end.
            car->isDisappearing(false);
            car->isAppearing(false);
        } else {
            // A waiting cop is destroyed, so it cannot arrive once the pursuit is over.
            car->isDestroyed(true);
        }
        if (car->hasCameraTarget()) car->RemoveCameraTarget();
    }
}

// Takes the needed services out of Services and hands them to the constructor below. The time
// service is passed twice, once for the countdown and once for the reward services.
PursuitSystems::PursuitSystems(Contexts& contexts, Services& services)
    : PursuitSystems(
          contexts, RequiredService(services.timeService(), "PursuitSystems", "time service"),
          RequiredService(services.analyticsService(), "PursuitSystems", "analytics service"),
          RaceRewardServices{contexts, RequiredService(services.chestsService(), "PursuitSystems", "chests service"),
                             RequiredService(services.prefsService(), "PursuitSystems", "prefs service"),
                             RequiredService(services.timeService(), "PursuitSystems", "time service"),
                             RequiredService(services.rankService(), "PursuitSystems", "rank service")}) {}

PursuitSystems::PursuitSystems(Contexts& contexts, ITimeService& timeService, AnalyticsService& analyticsService,
                               const RaceRewardServices& rewardServices)
    : Feature("PursuitSystems") {
    // Systems run in the order they are added. The countdown comes before the systems that react
    // to a win or a new number, so those can act in the same pass.
    Add<PursuitWaveCreateSystem>(contexts);
    Add<PursuitWaveReduceTimeSystem>(contexts, timeService);
    Add<PursuitFinishedSystem>(contexts, analyticsService);
    // Must come before PursuitFirstCopCreateSystem. If the first cop were queued earlier, a first
    // wave of 3 would drop to 2 and then be set back to 3, sending 4 cops in all.
    Add<PursuitWaveSwitchSystem>(contexts);
    // Comes before the first cop is queued, so that the new wave's providers are in place by then.
    Add<PursuitBotProvidersUpdateSystem>(contexts, rewardServices);
    Add<PursuitFirstCopCreateSystem>(contexts);
    Add<PursuitPlayerDamageResistSystem>(contexts);
}

}  // namespace game
