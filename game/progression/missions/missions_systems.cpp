/*
 * Turns game events into progress of the daily missions and takes each slot from active to
 * completed, and from cooldown to its next mission. The counter systems raise the Quantity of
 * matching active slots through MissionCounter and write nothing to the settings;
 * CheckMissionsSystem picks up the raised Quantity, completes the slots at their target and saves
 * them. The end of a cooldown passes from ReduceMissionTimeSystem to MissionTimeRemovedSystem. The
 * Replaced flag links several steps: one system raises it with a change, the next acts on it and
 * takes it down.
 */
#include "game/progression/missions/missions_systems.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/missions/missions_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/mission.h"
#include "game/model/stats.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "game/progression/missions/missions_service.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/types/mission_state.h"
#include "game/types/mission_type.h"
#include "game/types/race_result_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// The slots of one kind of mission that the progress of an event moves: each active one whose condition the event
// meets goes up by one. Completed, waiting and unavailable slots never count.
class MissionCounter {
public:
    // The own components become part of the group's matcher, so a condition may read them without
    // a check: with MissionMatcher::GameMode() given, each slot that reaches the condition has a
    // gameMode(). Kind and state are values of components and not their presence, so Count
    // compares them slot by slot.
    MissionCounter(Contexts& contexts, MissionType type, std::initializer_list<Matcher> ownComponents = {})
        : type_(type), slots_(contexts.mission->GetGroup(SlotMatcher(ownComponents))) {}

    // Adds one per call to each slot that passes the test, so a caller with several events calls
    // it once for each. The target is no limit here: a slot at 2 of 3 that meets two events before
    // the next check goes to 4 of 3, which CheckMissionsSystem still completes, as it compares
    // with >=.
    template <class Condition>
    void Count(Condition meets) {
        for (const Ref<MissionEntity>& mission : slots_.GetEntities(buffer_)) {
            if (mission->missionState().value != MissionState::Active || mission->missionType().value != type_) {
                continue;
            }
            if (!meets(*mission)) continue;
            mission->ReplaceQuantity(mission->quantity().value + 1, mission->quantity().maxValue);
        }
        // Emptying the buffer lets go of the entity references between calls and keeps the
        // vector's storage for the next one.
        buffer_.clear();
    }
    void Count() {
        Count([](const MissionEntity&) { return true; });
    }

private:
    // With no own components the loop does not run and the three basic ones are the whole matcher;
    // each own one narrows it further, so a list of one asks for four components in all.
    static Matcher SlotMatcher(std::initializer_list<Matcher> ownComponents) {
        Matcher slot =
            Matcher::AllOf({MissionMatcher::MissionState(), MissionMatcher::MissionType(), MissionMatcher::Quantity()});
        for (const Matcher& own : ownComponents) slot = Matcher::AllOf({slot, own});
        return slot;
    }

    MissionType type_;
    engine::ecs::Group<MissionEntity>& slots_;
    std::vector<Ref<MissionEntity>> buffer_;
};

// Asked by the counters of race results, card uses and destroyed enemies, so that what happens in
// a running tutorial moves no mission. Opened chests go by the saved tutorial chain instead.
bool IsTutorialRunning(const Contexts& contexts) { return contexts.game->hasTutorial(); }

// An empty reference gives false, so an ability without a car is dropped before anything is read
// from it.
bool IsPlayersCar(const Ref<CarEntity>& car) { return car && car->isPlayer(); }

// ---- Loading and focus ----

class MissionsInitializeSystem final : public engine::ecs::System {
public:
    explicit MissionsInitializeSystem(MissionsService& missions) : missions_(missions) {}
    void Initialize() override { missions_.InitializeMissions(); }

private:
    MissionsService& missions_;
};

// Back in focus, a cooling-down slot waits for the server's clock to say how long is left, from its saved end.
class CheckMissionsTimeOnGameFocusSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckMissionsTimeOnGameFocusSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameFocus().Added()})),
          missions_(missions),
          cooling_(contexts.mission->GetGroup(
              Matcher::AllOf({MissionMatcher::MissionState(), MissionMatcher::TimeRemaining()}))) {}

protected:
    // The focus may be gone again by the time the system runs; then no server time is asked for.
    bool Filter(GameEntity& entity) override { return entity.isGameFocus(); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        // Before the first start nothing is saved, and the empty list leaves the loops below with
        // nothing to do. The local copy also keeps each record valid while CheckMissionTime works
        // with it.
        const std::vector<BaseMission> saved = missions_.GetSavedMissions().value_or(std::vector<BaseMission>{});
        for (const BaseMission& record : saved) {
            // A record finds its slot by the index in the slot's Integer, not by its position: the
            // group holds just the slots with a cooldown, so when slots 1 and 4 are cooling,
            // record 4 must find the entity that carries 4. Records of slots without a cooldown
            // match nothing.
            for (const Ref<MissionEntity>& mission : cooling_.GetEntities(buffer_)) {
                if (mission->integer().value == record.index) missions_.CheckMissionTime(*mission, record);
            }
        }
        buffer_.clear();
    }

private:
    MissionsService& missions_;
    engine::ecs::Group<MissionEntity>& cooling_;
    std::vector<Ref<MissionEntity>> buffer_;
};

// ---- Progress ----

const Matcher& PlayerResult() {
    // Built on the first call, so it does not depend on the order in which statics of different
    // source files are initialized.
    static const Matcher matcher = Matcher::AllOf({GameMatcher::Player(), GameMatcher::RaceResult()});
    return matcher;
}

// First over the line, or the last car left with no rival ahead of it. The last car left behind a rival that
// crossed the line first holds second place: it did not win.
bool IsWin(const GameEntity& record) {
    if (!record.hasPlace() || record.place().value != 1) return false;
    const RaceResultType result = record.raceResult().type;
    return result == RaceResultType::FirstPlace || result == RaceResultType::AllBotsDestroyed;
}

// A race result of the player counts for the missions of one kind.
class RaceResultMissionSystem : public engine::ecs::ReactiveSystem<GameEntity> {
protected:
    RaceResultMissionSystem(Contexts& contexts, MissionType type, std::initializer_list<Matcher> ownComponents = {})
        : ReactiveSystem(contexts.game->CreateCollector({PlayerResult().Added()})),
          contexts_(contexts),
          counter_(contexts, type, ownComponents) {}

    // Filter calls this after it has found the race result, so an override may read raceResult()
    // without a check. It does not look for a place, which is why IsWin asks for that itself.
    virtual bool Counts(const GameEntity& record) const = 0;

    bool Filter(GameEntity& entity) override {
        return entity.isPlayer() && entity.hasRaceResult() && Counts(entity) && !IsTutorialRunning(contexts_);
    }

    Contexts& contexts_;
    MissionCounter counter_;
};

class IncreaseFirstPlaceSystem final : public RaceResultMissionSystem {
public:
    explicit IncreaseFirstPlaceSystem(Contexts& contexts)
        : RaceResultMissionSystem(contexts, MissionType::FirstPlace) {}

protected:
    bool Counts(const GameEntity& record) const override { return IsWin(record); }
    // Filter has already judged the records, so only their number matters here: one step of
    // progress for each.
    void Execute(std::span<const Ref<GameEntity>> results) override {
        for (std::size_t i = 0; i < results.size(); ++i) counter_.Count();
    }
};

// Any result but the player's own destruction counts, so a race lost to a rival moves these
// missions just as a win does.
class IncreaseStayingAliveSystem final : public RaceResultMissionSystem {
public:
    explicit IncreaseStayingAliveSystem(Contexts& contexts)
        : RaceResultMissionSystem(contexts, MissionType::StayingAlive) {}

protected:
    bool Counts(const GameEntity& record) const override {
        return record.raceResult().type != RaceResultType::PlayerDestroyed;
    }
    void Execute(std::span<const Ref<GameEntity>> results) override {
        for (std::size_t i = 0; i < results.size(); ++i) counter_.Count();
    }
};

// Counts a race whatever its result, a destroyed player included, for the missions that name the
// mode of the active race.
class IncreaseGameModePlaySystem final : public RaceResultMissionSystem {
public:
    explicit IncreaseGameModePlaySystem(Contexts& contexts)
        : RaceResultMissionSystem(contexts, MissionType::GameModePlay, {MissionMatcher::GameMode()}) {}

protected:
    bool Counts(const GameEntity&) const override { return true; }
    void Execute(std::span<const Ref<GameEntity>> results) override {
        // The mode comes from the race entity, not from the result record. With no active race, or
        // one without a mode, there is nothing to compare with and no result of this call is
        // counted.
        const GameEntity* race = contexts_.game->activeRaceEntity();
        if (race == nullptr || !race->hasGameMode()) return;
        const GameMode mode = race->gameMode().value;
        for (std::size_t i = 0; i < results.size(); ++i) {
            counter_.Count([mode](const MissionEntity& mission) { return mission.gameMode().value == mode; });
        }
    }
};

// Every card the player uses adds what it cost to the car's energy spent and flags the car; the flag is taken here,
// and each card of the step counts by its own cost. The costs stand only until the cleanup of the race's step that
// pays them, and a tap or a key plays the card before the step: so the count runs in the step, beside the energy that
// pays for the cards.
class IncreaseAbilityEnergyUseSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit IncreaseAbilityEnergyUseSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.car->CreateCollector({Matcher::AllOf({CarMatcher::Player(), CarMatcher::EnergyConsumption(),
                                                             CarMatcher::CarEnergy(), CarMatcher::Replaced()})
                                                 .Added()})),
          contexts_(contexts),
          more_(contexts, MissionType::AbilityMoreEnergyUse, {MissionMatcher::CarEnergy()}),
          less_(contexts, MissionType::AbilityLessEnergyUse, {MissionMatcher::CarEnergy()}) {}

protected:
    bool Filter(CarEntity& entity) override {
        return entity.isPlayer() && entity.hasEnergyConsumption() && entity.hasCarEnergy() && entity.isReplaced() &&
               !IsTutorialRunning(contexts_);
    }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (const Ref<CarEntity>& car : cars) {
            for (const float cost : *car->energyConsumption().costs) {
                // Both comparisons are strict: for a bound of 5, a card that cost 6 moves the
                // first kind, one that cost 4 the second, and one that cost exactly 5 neither. Two
                // cards of 3 are tested as 3 and 3, not as 6, so they do not pass the bound
                // together.
                more_.Count([cost](const MissionEntity& mission) { return cost > mission.carEnergy().amount; });
                less_.Count([cost](const MissionEntity& mission) { return cost < mission.carEnergy().amount; });
            }
            // Taken down after all costs are counted. The flag is part of the collector's matcher,
            // so the car has to leave the match for the next card to bring it in again as an
            // addition.
            car->isReplaced(false);
        }
    }

private:
    Contexts& contexts_;
    MissionCounter more_;
    MissionCounter less_;
};

// The chest of the rewards screen goes once it has been opened; chests of the tutorial chain do not count.
class IncreaseOpenedChestsSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    IncreaseOpenedChestsSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::RewardChest().Removed()})),
          prefs_(prefs),
          counter_(contexts, MissionType::OpenChest) {}

protected:
    // The entity is looked at some time after the flag went, so the first test drops a chest that
    // carries it again. The second reads saved tutorial progress: until the main chains are
    // complete, an opened chest moves nothing.
    bool Filter(ChestEntity& entity) override {
        return !entity.isRewardChest() && MainTutorialChainPrefs::IsCompleteMainChainsTutorial(prefs_);
    }
    void Execute(std::span<const Ref<ChestEntity>> chests) override {
        for (std::size_t i = 0; i < chests.size(); ++i) counter_.Count();
    }

private:
    PrefsService& prefs_;
    MissionCounter counter_;
};

// Each card the player plays, by its class; what a perk prepares by itself is no play of a card.
class IncreaseAbilityClassUseSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    explicit IncreaseAbilityClassUseSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.ability->CreateCollector({Matcher::AllOf({AbilityMatcher::AbilityPreparation(),
                                                                 AbilityMatcher::Handler(), AbilityMatcher::CardUse()})
                                                     .Added()})),
          contexts_(contexts),
          counter_(contexts, MissionType::AbilityClassUse, {MissionMatcher::CarClass()}) {}

protected:
    // The components are tested again because they may have gone between the event and this call;
    // Execute reads the preparation without a check and relies on this.
    bool Filter(AbilityEntity& entity) override {
        return entity.isCardUse() && entity.hasAbilityPreparation() && entity.hasHandler() &&
               IsPlayersCar(entity.handler().value) && !IsTutorialRunning(contexts_);
    }
    void Execute(std::span<const Ref<AbilityEntity>> preparations) override {
        const CardsData& cards = *Data::Cards();
        for (const Ref<AbilityEntity>& preparation : preparations) {
            // The class is that of the card, looked up in the cards data, and not that of the car
            // that plays it. The mission holds it in the same CarClass component that the missions
            // for destroyed enemies use for the class of a car.
            const CarClassType cardClass = cards.GetCardClass(preparation->abilityPreparation().card);
            counter_.Count([cardClass](const MissionEntity& mission) { return mission.carClass().type == cardClass; });
        }
    }

private:
    Contexts& contexts_;
    MissionCounter counter_;
};

// An enemy car destroyed: a car that is no longer the player's, or one destroyed, or one that came in wrecked.
class EnemyDestroyedSystem : public engine::ecs::ReactiveSystem<CarEntity> {
protected:
    // Three triggers serve one condition: a car counts when it has its Car component, is destroyed
    // and is not the player's. These facts may come in any order, and whichever comes last wakes
    // the system. The player's own wreck wakes it too, but Filter drops it while it is marked as
    // the player's.
    EnemyDestroyedSystem(Contexts& contexts, MissionType type, std::initializer_list<Matcher> ownComponents = {})
        : ReactiveSystem(contexts.car->CreateCollector(
              {CarMatcher::Car().Added(), CarMatcher::Destroyed().Added(), CarMatcher::Player().Removed()})),
          contexts_(contexts),
          counter_(contexts, type, ownComponents) {}

    bool Filter(CarEntity& entity) override {
        return entity.hasCar() && entity.isDestroyed() && !entity.isPlayer() && !IsTutorialRunning(contexts_);
    }

    Contexts& contexts_;
    MissionCounter counter_;
};

class IncreaseEnemiesDestroyedSystem final : public EnemyDestroyedSystem {
public:
    explicit IncreaseEnemiesDestroyedSystem(Contexts& contexts)
        : EnemyDestroyedSystem(contexts, MissionType::EnemyDestroy) {}

protected:
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (std::size_t i = 0; i < cars.size(); ++i) counter_.Count();
    }
};

class IncreaseEnemiesWithClassDestroySystem final : public EnemyDestroyedSystem {
public:
    explicit IncreaseEnemiesWithClassDestroySystem(Contexts& contexts)
        : EnemyDestroyedSystem(contexts, MissionType::EnemyClassDestroy, {MissionMatcher::CarClass()}) {}

protected:
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        const CarsData& models = *Data::Cars();
        for (const Ref<CarEntity>& car : cars) {
            const CarData* model = models.GetCarData(car->car().type);
            // A car type without data has no class to compare, so it is passed over and the
            // remaining cars still count. IncreaseEnemiesDestroyedSystem needs no data and counts
            // such a car all the same.
            if (model == nullptr) continue;
            const CarClassType carClass = model->classType;
            counter_.Count([carClass](const MissionEntity& mission) { return mission.carClass().type == carClass; });
        }
    }
};

// ---- Completion ----

// A mission whose target is reached is completed and counts toward the daily chest.
class CheckMissionsSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    // A new kind or state wakes the check as well as new progress, so a slot that has just become
    // active is checked and saved even if no counter has touched it.
    CheckMissionsSystem(Contexts& contexts, MissionsService& missions, AnalyticsService& analytics)
        : ReactiveSystem(contexts.mission->CreateCollector({MissionMatcher::Quantity().Added(),
                                                            MissionMatcher::MissionType().Added(),
                                                            MissionMatcher::MissionState().Added()})),
          contexts_(contexts),
          missions_(missions),
          analytics_(analytics) {}

protected:
    // Completing a mission changes its state, which is itself one of the triggers. The test for
    // Active drops that echo; without it a completed mission, still at its target, would be
    // completed and counted again.
    bool Filter(MissionEntity& entity) override {
        return entity.hasQuantity() && entity.hasMissionType() && entity.hasMissionState() &&
               entity.missionState().value == MissionState::Active;
    }
    void Execute(std::span<const Ref<MissionEntity>> missions) override {
        handled_.clear();
        for (const Ref<MissionEntity>& mission : missions) {
            if (mission->quantity().value >= mission->quantity().maxValue) Complete(*mission);
            mission->isReplaced(false);
            handled_.push_back(mission.get());
        }
        // Saved after the loop, so that the records get the states that Complete has set. Slots
        // short of their target are in the list too: this is the step that brings counted progress
        // into the settings.
        missions_.SaveMissions(handled_);
    }

private:
    // Runs once for a mission, on its way out of Active. Each of the tallies below stands on an
    // entity of its own and is skipped when that entity is absent, so one missing tally does not
    // hold up the others.
    void Complete(MissionEntity& mission) {
        mission.ReplaceMissionState(MissionState::Completed);
        // This count has no upper limit here. The flag raised with it is what makes
        // IncreaseCompletedMissionsSystem write the new value to the settings.
        if (MissionEntity* counter = contexts_.mission->completedMissionsCountEntity()) {
            counter->ReplaceInteger(counter->integer().value + 1);
            counter->isReplaced(true);
        }
        if (MissionEntity* reward = contexts_.mission->dailyMissionRewardEntity()) {
            const auto& progress = reward->quantity();
            // Progress toward the chest stops at its target: at 4 of 5 a completion gives 5 of 5,
            // and a further one leaves it there and saves nothing, while the counter above still
            // rises.
            if (progress.value < progress.maxValue) {
                reward->ReplaceQuantity(progress.value + 1, progress.maxValue);
                missions_.SaveDailyMissionReward(*reward);
            }
        }
        analytics_.CreateFirebaseEvent("challenge_completed",
                                       {{"type", "mission_" + std::string(ToString(mission.missionType().value))}});
        if (StatsEntity* completed = contexts_.stats->missionsCompletedCountEntity();
            completed != nullptr && completed->hasInteger()) {
            // The property is sent after the raise, so it includes this mission: a statistic of 9
            // is reported as 10.
            completed->ReplaceInteger(completed->integer().value + 1);
            analytics_.CreateFirebaseUserProperty("daily_missions_completed",
                                                  std::to_string(completed->integer().value));
        }
    }

    Contexts& contexts_;
    MissionsService& missions_;
    AnalyticsService& analytics_;
    std::vector<MissionEntity*> handled_;
};

class IncreaseCompletedMissionsSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    IncreaseCompletedMissionsSystem(Contexts& contexts, MissionsService& missions)
        : ReactiveSystem(contexts.mission->CreateCollector({MissionMatcher::CompletedMissionsCount().Added(),
                                                            MissionMatcher::Integer().Added(),
                                                            MissionMatcher::Replaced().Added()})),
          missions_(missions) {}

protected:
    // A change of the Integer alone is not written; the flag has to come with it. Execute takes
    // the flag down, so each raise is stored once.
    bool Filter(MissionEntity& entity) override {
        return entity.isCompletedMissionsCount() && entity.hasInteger() && entity.isReplaced();
    }
    void Execute(std::span<const Ref<MissionEntity>> counters) override {
        for (const Ref<MissionEntity>& counter : counters) {
            missions_.SetCompletedMissionsCounter(counter->integer().value);
            counter->isReplaced(false);
        }
    }

private:
    MissionsService& missions_;
};

// ---- Cooldowns ----

// Runs the cooldowns down in real time, whatever the game's time scale; a slot whose time the server is asked for
// holds until it answers.
class ReduceMissionTimeSystem final : public engine::ecs::System {
public:
    ReduceMissionTimeSystem(Contexts& contexts, ITimeService& time)
        : cooling_(contexts.mission->GetGroup(
              Matcher::AllOf({MissionMatcher::TimeRemaining()}).NoneOf({MissionMatcher::TimeValidationRequested()}))),
          time_(time) {}

    void Execute() override {
        const float step = time_.UnscaledDeltaTime();
        // The loop goes over the buffer and not the group itself, since removing TimeRemaining
        // takes a slot out of this very group.
        for (const Ref<MissionEntity>& mission : cooling_.GetEntities(buffer_)) {
            // A step as long as the time left, or longer, ends the cooldown: 0.25 less a step of
            // 0.5 gives -0.25, and the component goes instead of staying at zero or below. The
            // excess is not carried over.
            const float left = mission->timeRemaining().value - step;
            if (left <= 0) {
                // The removal wakes MissionTimeRemovedSystem, and the flag gets the slot through
                // its filter. Without the flag the slot would stay inactive with its old mission.
                mission->RemoveTimeRemaining();
                mission->isReplaced(true);
            } else {
                mission->ReplaceTimeRemaining(left);
            }
        }
        buffer_.clear();
    }

private:
    engine::ecs::Group<MissionEntity>& cooling_;
    ITimeService& time_;
    std::vector<Ref<MissionEntity>> buffer_;
};

// A finished cooldown gives the slot its next mission, in play at once when a place in the panel is free; otherwise
// it waits for one. The reminder of missions waiting is taken back, as there is one again.
class MissionTimeRemovedSystem final : public engine::ecs::ReactiveSystem<MissionEntity> {
public:
    MissionTimeRemovedSystem(Contexts& contexts, MissionsService& missions, NotificationLocalService& notifications)
        : ReactiveSystem(contexts.mission->CreateCollector({MissionMatcher::TimeRemaining().Removed()})),
          missions_(missions),
          notifications_(notifications) {}

protected:
    // The flag tells a cooldown that ran out from a TimeRemaining removed for another reason, and
    // the Inactive test keeps the mission of a slot that is in play or completed.
    bool Filter(MissionEntity& entity) override {
        return !entity.hasTimeRemaining() && entity.hasMissionState() &&
               entity.missionState().value == MissionState::Inactive && entity.isReplaced();
    }
    void Execute(std::span<const Ref<MissionEntity>> missions) override {
        const int places = Data::Missions()->activeMissionsCount;
        handled_.clear();
        for (const Ref<MissionEntity>& mission : missions) {
            // A completed mission still holds its place: with 3 places, 2 active and 1 completed,
            // the sum is 3 and the slot stays inactive. The counts are asked anew for each slot,
            // so when two cooldowns end together and one place is free, the first slot takes it
            // and the second waits.
            if (missions_.activeMissionsCount() + missions_.completedMissionsCount() < places) {
                mission->ReplaceMissionState(MissionState::Active);
            }
            // Drawn whether or not a place was free, since this call leaves the state alone. A
            // waiting slot is thus one that is Inactive, has no cooldown and already holds its
            // next mission.
            missions_.GenerateNewMission(*mission);
            mission->isReplaced(false);
            handled_.push_back(mission.get());
        }
        missions_.SaveMissions(handled_);
        notifications_.CancelNotificationByType(LocalNotificationType::DailyMissions);
    }

private:
    MissionsService& missions_;
    NotificationLocalService& notifications_;
    std::vector<MissionEntity*> handled_;
};

}  // namespace

// The order matters where one system feeds another. The counters of results and chests come before
// CheckMissionsSystem, which completes what they raised; the writer of the completed count follows
// it, and the cooldown step comes before the system that hands out the next mission. Turned round,
// each link would wait for the next pass.
MissionsSystems::MissionsSystems(Contexts& contexts, Services& services) : Feature("MissionsSystems") {
    MissionsService& missions = *services.missionsService();
    Add<CheckMissionsTimeOnGameFocusSystem>(contexts, missions);
    Add<MissionsInitializeSystem>(missions);
    Add<IncreaseGameModePlaySystem>(contexts);
    Add<IncreaseFirstPlaceSystem>(contexts);
    Add<IncreaseOpenedChestsSystem>(contexts, *services.prefsService());
    Add<IncreaseStayingAliveSystem>(contexts);
    Add<CheckMissionsSystem>(contexts, missions, *services.analyticsService());
    Add<IncreaseCompletedMissionsSystem>(contexts, missions);
    Add<ReduceMissionTimeSystem>(contexts, *services.timeService());
    Add<MissionTimeRemovedSystem>(contexts, missions, *services.notificationLocalService());
}

// The caller gets sole ownership of a new system with its own collector and counter. Making the
// same kind twice would therefore count each event twice.
std::unique_ptr<engine::ecs::System> CreateIncreaseAbilityClassUseSystem(Contexts& contexts) {
    return std::make_unique<IncreaseAbilityClassUseSystem>(contexts);
}

std::unique_ptr<engine::ecs::System> CreateIncreaseAbilityEnergyUseSystem(Contexts& contexts) {
    return std::make_unique<IncreaseAbilityEnergyUseSystem>(contexts);
}

// This counter and the one by class collect cars independently, so one destroyed car can move a
// mission for any enemy and a mission for its class by one each.
std::unique_ptr<engine::ecs::System> CreateIncreaseEnemiesDestroyedSystem(Contexts& contexts) {
    return std::make_unique<IncreaseEnemiesDestroyedSystem>(contexts);
}

std::unique_ptr<engine::ecs::System> CreateIncreaseEnemiesWithClassDestroySystem(Contexts& contexts) {
    return std::make_unique<IncreaseEnemiesWithClassDestroySystem>(contexts);
}

}  // namespace game
