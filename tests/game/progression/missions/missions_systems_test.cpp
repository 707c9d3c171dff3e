// The daily missions moved on by the race's events, on the shipped missions: what each kind of mission counts and
// what it leaves alone, completion toward the daily chest, and the cooldowns after a claim.
#include "game/progression/missions/missions_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/missions/missions_data.h"
#include "game/data/other/other_data_types.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/ability.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/daily/daily_mission_views.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "game/progression/missions/missions_panel_systems.h"
#include "game/progression/missions/missions_service.h"
#include "game/race/cars/car_energy_systems.h"
#include "game/race/flow/card_service.h"
#include "game/storage/rank_service.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/currency_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/mission_reward_weight_type.h"
#include "game/types/mission_state.h"
#include "game/types/mission_type.h"
#include "game/types/race_result_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/time_validation_status.h"
#include "game/types/tutorial_type.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/progression/local_notifications/recording_scheduler.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Tests built on this fixture share one pattern: write a goal into a mission slot, run a frame,
// make the race's event as plain entities, run another frame, then read the slot's quantity. The
// services are real ones over the shipped data, while the clock and the reminder scheduler are
// test doubles that a test can move or read. The systems sit in two features, so a frame runs the
// race's counters before the common mission systems.
class MissionsSystemsTest : public testsupport::ShippedContentTest {
protected:
    MissionsSystemsTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterMissionsDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterViewPaths();
        // The order of these lines matters. Each service is given references to services already
        // placed in made, such as *made.analyticsService for the chests, so a line moved above one
        // it depends on would dereference an empty pointer. The notification service comes last
        // because it reads chests, bank and fuel together.
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                made.timeService = time_;
                made.viewService = std::make_shared<EngineViewService>(contexts);
                made.tutorialService = std::make_shared<TutorialService>(contexts, prefs_, *made.viewService);
                made.analyticsService = std::make_shared<AnalyticsService>(contexts, prefs_, *made.tutorialService);
                made.missionsService = std::make_shared<MissionsService>(contexts, prefs_, *time_);
                made.internetService = std::make_shared<InternetService>(contexts, *time_);
                made.rankService = std::make_shared<RankService>(contexts, prefs_);
                made.chestsService = std::make_shared<ChestsService>(contexts, prefs_, *time_, *made.analyticsService,
                                                                     *made.rankService);
                made.shopService = std::make_shared<ShopService>(contexts, prefs_, *made.internetService);
                made.bankService = std::make_shared<BankService>(contexts, *made.shopService, prefs_, *made.rankService,
                                                                 *made.analyticsService);
                made.fuelService = std::make_shared<FuelService>(contexts, prefs_, *time_, *made.analyticsService);
                made.notificationLocalService = std::make_shared<NotificationLocalService>(
                    contexts, prefs_,
                    NotificationLocalSources{*made.chestsService, *made.bankService, *made.fuelService, *time_},
                    std::make_unique<testsupport::RecordingScheduler>(reminders_));
            }));
        // The race's own counters run in its step, whose cleanup takes each card's cost as the race's energy does, and
        // the common ones after it, as a race frame runs them.
        raceStep_.Add(CreateIncreaseAbilityClassUseSystem(contexts_));
        raceStep_.Add(CreateIncreaseAbilityEnergyUseSystem(contexts_));
        raceStep_.Add<ConsumeEnergySystem>(contexts_);
        raceStep_.Add(CreateIncreaseEnemiesDestroyedSystem(contexts_));
        raceStep_.Add(CreateIncreaseEnemiesWithClassDestroySystem(contexts_));
        common_.Add<MissionsSystems>(contexts_, services_);
        // Reactive systems are switched on before anything is initialized, and both happen before
        // the player's car and the race get their components below. Those additions therefore
        // reach systems that are already listening.
        for (Feature* systems : {&raceStep_, &common_}) {
            systems->ActivateReactiveSystems();
            systems->Initialize();
        }
        player_.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        player_.isPlayer(true);
        race_.isActiveRace(true);
        // Every race in these tests runs in the Default mode, which is why a goal asking for Duel
        // is expected to stay at zero.
        race_.AddGameMode(GameMode::Default);
    }

    MissionsService& Missions() { return *services_.missionsService(); }

    // Finds a slot by the number it carries, since the group's order promises nothing about slot
    // order. The index must belong to an existing slot, because the result is dereferenced without
    // a check.
    MissionEntity& Slot(int index) {
        MissionEntity* found = nullptr;
        contexts_.mission->GetGroup(MissionMatcher::MissionState()).ForEach([&](MissionEntity& slot) {
            if (slot.integer().value == index) found = &slot;
        });
        return *found;
    }
    // Puts a goal of the kind in the slot, active and not yet begun.
    MissionEntity& Goal(int index, MissionType type, int target) {
        // Overwrites whatever goal the shipped data put in the slot, so a test does not depend on
        // it. Conditions that belong to one kind, such as game mode, car class or energy
        // threshold, are left to the caller, who sets them on the returned slot. Quantity is the
        // pair of count and target, here starting at 0.
        MissionEntity& slot = Slot(index);
        slot.ReplaceMissionType(type);
        slot.ReplaceMissionState(MissionState::Active);
        slot.ReplaceQuantity(0, target);
        return slot;
    }
    // The raw count, which may pass the target: three kills toward a target of 2 read as 3.
    int Progress(int index) { return Slot(index).quantity().value; }

    // The race step executes and cleans up completely before the common systems start, so the
    // latter see a frame in which the cards' costs are already taken.
    void Frame() {
        for (Feature* systems : {&raceStep_, &common_}) {
            systems->Execute();
            systems->Cleanup();
        }
    }

    // Each call adds a new record of the player's result and removes none, so several races in one
    // test leave several records behind. An expected count of 1 after the later races also shows
    // that the earlier records are not counted again.
    void Finish(RaceResultType result, int place = 1) {
        GameEntity& record = contexts_.game->CreateEntity();
        record.isPlayer(true);
        record.AddPlace(place);
        record.AddRaceResult(result);
    }
    // A car without the player mark, which is what sets it apart from player_ in the counts.
    CarEntity& Rival(CarType type) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(type, nullptr, nullptr);
        return car;
    }
    // The preparation that playing the card makes.
    void UseCard(CarEntity& car, CardType card) {
        // Built by hand rather than through CardService, so a use needs no card entity, energy or
        // cooldown. The handler is the car that played the card, and it is what tells a bot's use
        // from the player's.
        AbilityEntity& preparation = contexts_.ability->CreateEntity();
        preparation.isCardUse(true);
        preparation.AddAbilityPreparation(card);
        preparation.AddHandler(Ref<CarEntity>(car));
    }

    // Names of the events now standing in the analytics context. Reading them takes nothing away,
    // so a test can compare the whole list with what it expects.
    std::vector<std::string> Reported() {
        std::vector<std::string> names;
        contexts_.analytics->GetGroup(AnalyticsMatcher::FirebaseEvent()).ForEach([&](AnalyticsEntity& event) {
            names.push_back(event.firebaseEvent().name);
        });
        return names;
    }

    // The same object the services hold, so a change to delta, timestamp or realtime in a test is
    // what they read next.
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    std::vector<std::string> reminders_;
    // Members are destroyed in reverse order. The two features below, which were built on the
    // services, go first, then the services, and then the clock and the reminder list the services
    // were given.
    Services services_;
    Feature raceStep_;
    Feature common_;
    // Both references are made from the inherited contexts_, which is built before this class's
    // own members.
    CarEntity& player_ = contexts_.car->CreateEntity();
    GameEntity& race_ = contexts_.game->CreateEntity();
};

// The last car left behind a rival that crossed the line first holds second place, and has not taken first.
TEST_F(MissionsSystemsTest, EachRaceResultCountsForTheKindsItMeets) {
    // The last four numbers are the progress expected in slots 0 to 3 after one such race.
    struct Case {
        RaceResultType result;
        int place, firstPlace, alive, playedDefault, playedDuel;
    };
    // The pairs to compare are the two AllBotsDestroyed rows: place 1 counts as a win, place 2
    // does not, yet both count as staying alive. PlayerDestroyed shows the reverse split, where
    // the race still counts as played although the car did not survive.
    for (const Case& c :
         {Case{RaceResultType::FirstPlace, 1, 1, 1, 1, 0}, Case{RaceResultType::AllBotsDestroyed, 1, 1, 1, 1, 0},
          Case{RaceResultType::AllBotsDestroyed, 2, 0, 1, 1, 0}, Case{RaceResultType::ThirdPlace, 3, 0, 1, 1, 0},
          Case{RaceResultType::PlayerDestroyed, 4, 0, 0, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.result) << " at place " << c.place);
        // Goals are written afresh for each case, which puts the counts back to 0. A target of 9
        // is out of reach of a single race, so no goal completes and changes state midway.
        Goal(0, MissionType::FirstPlace, 9);
        Goal(1, MissionType::StayingAlive, 9);
        MissionEntity& playDefault = Goal(2, MissionType::GameModePlay, 9);
        MissionEntity& playDuel = Goal(3, MissionType::GameModePlay, 9);
        playDefault.ReplaceGameMode(GameMode::Default);
        playDuel.ReplaceGameMode(GameMode::Duel);
        // This frame lets the new goals pass through the systems alone, so that the next one has
        // just the race result to react to.
        Frame();
        Finish(c.result, c.place);
        Frame();
        EXPECT_EQ(Progress(0), c.firstPlace);
        EXPECT_EQ(Progress(1), c.alive);
        EXPECT_EQ(Progress(2), c.playedDefault);
        EXPECT_EQ(Progress(3), c.playedDuel);
    }
}

TEST_F(MissionsSystemsTest, NothingCountsDuringATutorialAndChestsOnlyAfterTheMainChain) {
    Goal(0, MissionType::FirstPlace, 9);
    Goal(1, MissionType::OpenChest, 9);
    // With the tutorial running, a win that would otherwise advance slot 0 must leave it at 0.
    contexts_.game->SetTutorial(TutorialType::RaceFirst, TutorialStepInfo{});
    ChestEntity& chest = contexts_.chest->CreateEntity();
    chest.isRewardChest(true);
    Frame();
    Finish(RaceResultType::FirstPlace);
    // For the mission, opening a chest is the reward mark going on and then off, with a frame
    // between the two.
    chest.isRewardChest(false);
    Frame();
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(Progress(1), 0) << "the main chain is not complete";

    contexts_.game->RemoveTutorial();
    // Written long after the services and systems were built, and the chest then counts, so the
    // condition is read when the event happens and not kept from the start. The same chest is
    // reused: its first opening left no count behind, and the second brings the total to 1.
    MainTutorialChainPrefs::CompleteTutorial(prefs_);
    chest.isRewardChest(true);
    Frame();
    chest.isRewardChest(false);
    Frame();
    EXPECT_EQ(Progress(1), 1);
}

// A tap or a key plays the card before the race's step, whose cleanup takes its cost: it counts all the same, by its
// own cost, as does each of two cards played before one step (they counted once, at the two costs summed).
TEST_F(MissionsSystemsTest, EachCardCountsByItsCostAboveOrBelowTheThresholdButNeverAtIt) {
    MissionEntity& more = Goal(0, MissionType::AbilityMoreEnergyUse, 9);
    MissionEntity& less = Goal(1, MissionType::AbilityLessEnergyUse, 9);
    // The thresholds overlap on purpose of the check: more than 2 and less than 3. A cost of 2
    // counts for the second goal alone and a cost of 3 for the first alone, which shows that both
    // comparisons are strict.
    more.ReplaceCarEnergy(2);
    less.ReplaceCarEnergy(3);
    // Enough for the whole test: the costs add up to 2 + 3 + 3 + 5 = 13, so no play is refused for
    // lack of energy.
    player_.AddCarEnergy(20);
    CardService cards(contexts_);
    // Each play makes its own card entity, so the cooldown of an earlier card cannot block it. A
    // failed ASSERT_TRUE leaves the lambda, not the test, and the counts checked afterwards would
    // then fail too.
    const auto play = [&](CardType type, float cost) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddHandler(Ref<CarEntity>(player_));
        card.AddEnergy(cost);
        card.AddCardCooldownMax(1);
        card.AddLevel(1);
        ASSERT_TRUE(cards.TryUseCard(card));
    };
    // The two-card rows tell separate costs from a sum. For {1, 2} both cards are below 3, giving
    // 0 and 2, where a summed cost of 3 would give 1 and 0. For {4, 1} one card meets each goal,
    // where a sum of 5 would meet just the first.
    const struct {
        std::vector<float> costsInOneStep;
        int more, less;
    } steps[] = {{{2}, 0, 1}, {{3}, 1, 0}, {{1, 2}, 0, 2}, {{4, 1}, 1, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::PrintToString(step.costsInOneStep));
        // Progress carries over from step to step, so differences are compared. The totals reach 2
        // and 4, below the target of 9.
        const int moreBefore = Progress(0), lessBefore = Progress(1);
        // Cards cheaper than 2 are mines and the others shields, so two cards played in one step
        // differ in type as well as in cost.
        for (const float cost : step.costsInOneStep) play(cost < 2 ? CardType::Mine : CardType::Shield, cost);
        Frame();
        EXPECT_EQ(Progress(0) - moreBefore, step.more);
        EXPECT_EQ(Progress(1) - lessBefore, step.less);
        EXPECT_FALSE(player_.hasEnergyConsumption()) << "the step took the costs";
        EXPECT_FALSE(player_.isReplaced()) << "the uses are taken once";
    }
}

TEST_F(MissionsSystemsTest, ThePlayersCardsCountByTheirClassAndABotsDoNot) {
    const CardsData& cards = *Data::Cards();
    MissionEntity& classUse = Goal(0, MissionType::AbilityClassUse, 9);
    classUse.ReplaceCarClass(cards.GetCardClass(CardType::Rocket));
    // Guards the test's premise against a change in the shipped data: if both cards were of one
    // class, the player's two uses would both count and the expected 1 would be wrong.
    ASSERT_NE(cards.GetCardClass(CardType::Rocket), cards.GetCardClass(CardType::AbsorbingShield));
    CarEntity& bot = Rival(CarType::Hummer);
    UseCard(player_, CardType::Rocket);
    UseCard(player_, CardType::AbsorbingShield);
    // The same card as the one that counts, so the car in its handler is the sole reason for
    // leaving it out.
    UseCard(bot, CardType::Rocket);
    Frame();
    EXPECT_EQ(Progress(0), 1);
}

TEST_F(MissionsSystemsTest, EnemiesDestroyedInOneFrameCompleteAMissionOnceAndTheDailyChestCountsIt) {
    const CarsData& cars = *Data::Cars();
    Goal(0, MissionType::EnemyDestroy, 2);
    MissionEntity& ofClass = Goal(1, MissionType::EnemyClassDestroy, 9);
    ofClass.ReplaceCarClass(cars.GetCarData(CarType::Hummer)->classType);
    Frame();
    // All three rivals are destroyed between two frames, so the count jumps from 0 to 3 over a
    // target of 2. The completion must still be handled once: one on the counter, one toward the
    // daily chest and one analytics event.
    for (CarType type : {CarType::Hummer, CarType::Hummer, CarType::Beetle}) Rival(type).isDestroyed(true);
    player_.isDestroyed(true);
    Frame();
    EXPECT_EQ(Progress(0), 3) << "the player's own car is no enemy";
    EXPECT_EQ(Slot(0).missionState().value, MissionState::Completed);
    // Two Hummers match for certain. Whether the Beetle does depends on the shipped class of that
    // car, so the expected number is derived from the data instead of being fixed.
    EXPECT_EQ(Progress(1), cars.GetCarData(CarType::Beetle)->classType == ofClass.carClass().type ? 3 : 2);
    EXPECT_EQ(contexts_.mission->completedMissionsCountEntity()->integer().value, 1);
    EXPECT_EQ(prefs_.GetInt(MissionsService::CompletedMissionsCounterKey, 0), 1);
    EXPECT_EQ(contexts_.mission->dailyMissionRewardEntity()->quantity().value, 1);
    EXPECT_EQ(Reported(), std::vector<std::string>{"challenge_completed"});
    // A copy of the saved list, where slot 0 is found at position 0. It must hold the new state
    // and the full count of 3, as the entity does, or progress would be lost on the next load.
    const std::vector<BaseMission> saved = *Missions().GetSavedMissions();
    EXPECT_EQ(saved[0].missionState, MissionState::Completed);
    EXPECT_EQ(saved[0].fullfilledCount, 3);

    // With the daily chest full, a completion still counts but the chest's progress stays.
    MissionEntity& reward = *contexts_.mission->dailyMissionRewardEntity();
    // Value and maximum are made equal, which is what a full chest looks like. The next completion
    // then raises the completed count from 1 to 2 with nowhere to go in the chest.
    reward.ReplaceQuantity(reward.quantity().maxValue, reward.quantity().maxValue);
    Goal(2, MissionType::FirstPlace, 1);
    Finish(RaceResultType::FirstPlace);
    Frame();
    EXPECT_EQ(contexts_.mission->completedMissionsCountEntity()->integer().value, 2);
    EXPECT_EQ(reward.quantity().value, reward.quantity().maxValue);
}

TEST_F(MissionsSystemsTest, CooldownsRunInRealTimeHoldForTheServerAndFillOneFreePlace) {
    // Two claimed missions cool down; one active place is free.
    for (int index : {0, 1}) {
        // An inactive slot with time remaining is one that cools down. Slots 2 and 3 are active
        // and slot 4 is out of play, so with three places in all, one of the two cooling slots can
        // become active and the other cannot.
        MissionEntity& slot = Slot(index);
        slot.ReplaceMissionState(MissionState::Inactive);
        slot.ReplaceTimeRemaining(1.0f);
    }
    Goal(2, MissionType::StayingAlive, 1);
    Goal(3, MissionType::OpenChest, 1);
    Slot(4).ReplaceMissionState(MissionState::Unavailable);
    // Kept by value before the cooldowns run, because the slots are expected to hold different
    // goals afterwards.
    const MissionType firstGoal = Slot(0).missionType().value;
    const MissionType secondGoal = Slot(1).missionType().value;
    Slot(1).isTimeValidationRequested(true);
    // One frame takes a cooldown of 1.0 down to 0.4 and the second ends it, so each pair of frames
    // here is enough for one cooldown. Slot 1 must stay at exactly 1.0 meanwhile.
    time_->delta = 0.6f;
    Frame();
    Frame();
    EXPECT_FALSE(Slot(0).hasTimeRemaining());
    EXPECT_FLOAT_EQ(Slot(1).timeRemaining().value, 1.0f) << "a slot waiting for the server's time holds";
    EXPECT_EQ(Slot(0).missionState().value, MissionState::Active);
    EXPECT_EQ(Slot(0).quantity().value, 0);

    // With the request withdrawn, slot 1 starts counting from its untouched 1.0 and ends in the
    // same two frames. It gets a new goal and an empty count even though it stays inactive, and
    // slot 0 already holds the last place.
    Slot(1).isTimeValidationRequested(false);
    Frame();
    Frame();
    EXPECT_FALSE(Slot(1).hasTimeRemaining());
    EXPECT_EQ(Slot(1).missionState().value, MissionState::Inactive) << "no place is free: it waits";
    EXPECT_FALSE(Slot(1).isReplaced());
    EXPECT_NE(Slot(0).missionType().value, firstGoal);
    EXPECT_NE(Slot(1).missionType().value, secondGoal);
    EXPECT_EQ(Slot(1).quantity().value, 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The daily tab's cells on the same missions: which missions the panel shows, and what a claim and the panel's end do.
class MissionsPanelSystemsTest : public MissionsSystemsTest {
protected:
    // The panel's systems must exist before Frame is called, since this class's Frame runs them.
    // They are also activated before the game state is set, and the closing frame works off the
    // changes made by the setup.
    MissionsPanelSystemsTest() {
        panelSystems_ = std::make_unique<MissionsPanelSystems>(contexts_, services_);
        panelSystems_->ActivateReactiveSystems();
        contexts_.game->SetGameState(GameState::HangarMain);
        Frame();
    }

    // Hides the base version, so tests of this fixture get the panel's systems as well. They run
    // last, which means a mission whose state changed in this frame is settled before the panel
    // picks its cells.
    void Frame() {
        MissionsSystemsTest::Frame();
        panelSystems_->Execute();
        panelSystems_->Cleanup();
    }

    // Makes a daily panel and runs the frame in which its cells are handed out. The entity is
    // returned because a test ends the panel by marking it destroyed.
    UiEntity& OpenPanel() {
        UiEntity& panel = contexts_.ui->CreateEntity();
        panel.AddAchievementsPanel(AchievementType::Daily, AchievementsPanelState::Close);
        Frame();
        return panel;
    }

    // The slots shown in the panel, by index; the daily chest as -1.
    std::vector<int> Shown() {
        // Whatever holds a UI handler counts as shown. The chest is told apart by lacking a slot
        // number or a mission state. Sorting frees the comparison from the group's order and puts
        // the chest's -1 first.
        std::vector<int> shown;
        contexts_.mission->GetGroup(MissionMatcher::UiHandler()).ForEach([&](MissionEntity& mission) {
            shown.push_back(mission.hasInteger() && mission.hasMissionState() ? mission.integer().value : -1);
        });
        std::ranges::sort(shown);
        return shown;
    }

    // Sets just the marks that a paid claim leaves on the slot, with no reward, server check or
    // effect. Starting the cooldown and refilling the panel is left to the frame.
    void Claim(int index) {
        Slot(index).ReplaceMissionState(MissionState::Inactive);
        Slot(index).isReplaced(true);
        Frame();
    }

    std::unique_ptr<MissionsPanelSystems> panelSystems_;
};

TEST_F(MissionsPanelSystemsTest, TheOpenedTabShowsTheChestAndTheMissionsInPlayAndOnlyInTheMainGarage) {
    // A completed mission still awaits its claim, so it must keep its cell beside the active slots
    // 0 and 2.
    Slot(1).ReplaceMissionState(MissionState::Completed);
    UiEntity& panel = OpenPanel();
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Slot(0).asset().name,
              AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::DailyMission));

    panel.isDestroyed(true);
    Frame();
    EXPECT_EQ(Shown(), std::vector<int>{}) << "the panel's end takes every cell away";
    EXPECT_FALSE(Slot(0).hasAsset());

    // The state changes before the second panel is made, so the missing cells come from the state
    // and not from the panel that ended.
    contexts_.game->ReplaceGameState(GameState::HangarCards);
    OpenPanel();
    EXPECT_EQ(Shown(), std::vector<int>{});
}

TEST_F(MissionsPanelSystemsTest, AClaimedMissionCoolsDownAndTheNextWaitingSlotTakesItsCellUntilACooldownIsOnShow) {
    OpenPanel();
    // Slots 0, 1 and 2 start in play with 3 and 4 waiting. The claim takes 0 out and brings 3 in,
    // which must show in the cells, in the slot's state and in the saved list alike.
    Claim(0);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 1, 2, 3})) << "the first unavailable slot, in slot order";
    EXPECT_EQ(Slot(3).missionState().value, MissionState::Active);
    EXPECT_EQ((*Missions().GetSavedMissions())[3].missionState, MissionState::Active);
    EXPECT_FLOAT_EQ(Slot(0).timeRemaining().value, Data::Missions()->missionReloadTime);

    // With slot 4 still waiting, the next claim fills again; once none waits, the cooldown ending first shows.
    Claim(1);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 2, 3, 4}));
    // Slots 0, 1 and 2 are now all cooling down and none waits, so the free cell goes to slot 0,
    // the first one claimed.
    Claim(2);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 0, 3, 4}));
    EXPECT_EQ(Slot(0).missionState().value, MissionState::Inactive) << "shown with its timer";
    // A claim while a cooldown is on show leaves the panel a cell short.
    Claim(3);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, 0, 4}));
}

// The reminder of missions waiting follows the cooldowns: planned once more slots cool down than the panel can spare,
// taken back when a cooldown ends and the panel is full again.
TEST_F(MissionsPanelSystemsTest, TheReminderOfMissionsWaitingFollowsTheCooldowns) {
    const std::string key = "notifications.dailymissions.timerIsOver.key";
    services_.notificationLocalService()->SetIsEnabled(true);
    time_->timestamp = 1773154800;
    OpenPanel();
    // Drops whatever opening the panel recorded, so the checks below see the claims alone.
    reminders_.clear();
    Claim(0);
    Claim(1);
    EXPECT_EQ(reminders_, std::vector<std::string>{}) << "three of five slots are still to play";
    // This third claim leaves two slots to play, fewer than the panel's three mission cells. The
    // earlier plan is cancelled before the new one is made, so one reminder at most stands under
    // the key.
    Claim(2);
    EXPECT_EQ(reminders_, (std::vector<std::string>{"cancel " + key, "schedule " + key}));

    reminders_.clear();
    // Longer than a whole cooldown, so all three end in a single frame. The expected list holds a
    // cancel without a schedule after it, as enough missions are in play again.
    time_->delta = Data::Missions()->missionReloadTime + 1;
    Frame();
    time_->delta = 0;
    EXPECT_EQ(reminders_, std::vector<std::string>{"cancel " + key});
}

// A claim from the mission's cell: nothing is paid before the server's clock has vouched for it, nor before the
// claim's one-second effect has played; a cell unbound while the effect plays pays nothing, and the mission waits
// to be claimed again.
TEST_F(MissionsPanelSystemsTest, AClaimIsPaidAfterTheServersCheckAndTheEffectAndNotWhenTheCellGoesFirst) {
    // The scheduler is shared by the whole process. Work left by another test would run in the
    // frame steps below, so it is reset here and again at the end.
    modules::general::Scheduler::Reset();
    testsupport::ContentFolder effects;
    effects.Write("Effect.json", R"({"$type": "Template", "name": "Effect"})");
    const auto effectResources = effects.Open();
    // Makes the small content folder the current resources for this test, so the cell can find its
    // effect by name. The folder and its resources are declared earlier and therefore outlive the
    // installation.
    const engine::ScopedInstall<engine::Resources*> installed{&engine::Resources::SetCurrent, effectResources.get()};
    MissionRewardWeight coins;
    coins.type = MissionRewardWeightType::Currency;
    coins.currencyType = CurrencyType::Coin;
    coins.count = 300;
    MetaEntity& balance = contexts_.meta->CreateEntity();
    balance.isCoins(true);
    balance.AddLong(0);
    MissionEntity& mission = Goal(0, MissionType::FirstPlace, 1);
    // The reward is passed by address, so coins has to stay in scope through both claims.
    mission.ReplaceMissionReward(&coins);
    mission.ReplaceMissionState(MissionState::Completed);
    Frame();
    // Fetched after the reset, so it is the instance the claim's timers will run on. The tests
    // step it by hand, so no real time passes.
    auto scheduler = std::static_pointer_cast<modules::general::Scheduler>(modules::general::Scheduler::Instance());

    engine::World world;
    // Plays one claim from click to payment on a cell of its own. checkAfter is the number of
    // seconds between the click and the server's answer: with 0.4 the scheduler is stepped by 0.4
    // and then by 0.6, which together make up the effect's one second.
    const auto claimOnce = [&](float checkAfter, bool unbindBeforePaid) {
        engine::Node& cell = world.CreateNode("Cell");
        engine::Node& sparkles = cell.AddChild("Sparkles");
        auto& claim = cell.AddScript<MissionCellClaimBehaviour>();
        claim.claimVfxPrefab = "Effect";
        claim.claimVfxRoot = engine::Handle<engine::Node>(&sparkles);
        claim.CreateListeners(mission, ViewServices{contexts_, services_});
        claim.ClaimMissionReward_OnClick();
        ASSERT_TRUE(mission.isTimeValidationRequested()) << "the server's clock is asked first";
        // The effect appears with the click and does not wait for the server, so its second is
        // counted from here.
        EXPECT_EQ(sparkles.childCount(), 1u);
        time_->realtime += checkAfter;
        scheduler->FrameStep(checkAfter, checkAfter);
        // Stands in for the server's answer: the request is withdrawn, the status is put on the
        // mission, and the cell's listener is told directly.
        mission.isTimeValidationRequested(false);
        mission.AddTimeValidationStatus(TimeValidationStatus::Success);
        claim.OnTimeValidationStatus(mission, TimeValidationStatus::Success);
        // Holds in both runs because the first one pays nothing and leaves the balance at 0.
        EXPECT_EQ(balance.longValue().value, 0) << "paid before the effect has played";
        if (unbindBeforePaid) claim.DestroyListeners();
        scheduler->FrameStep(1 - checkAfter, 1 - checkAfter);
        if (!unbindBeforePaid) claim.DestroyListeners();
        cell.Destroy();
    };
    // The unpaid run has to come first. It leaves the mission completed, so the same one can be
    // claimed again, whereas a paid run would leave it inactive with 300 coins on the balance.
    claimOnce(0.4f, /*unbindBeforePaid=*/true);
    EXPECT_EQ(balance.longValue().value, 0);
    EXPECT_EQ(mission.missionState().value, MissionState::Completed);
    // The status must be gone again, since the second run adds it anew.
    EXPECT_FALSE(mission.hasTimeValidationStatus());

    claimOnce(0.4f, /*unbindBeforePaid=*/false);
    EXPECT_EQ(balance.longValue().value, 300);
    EXPECT_EQ(mission.missionState().value, MissionState::Inactive);
    modules::general::Scheduler::Reset();
}

}  // namespace
}  // namespace game
