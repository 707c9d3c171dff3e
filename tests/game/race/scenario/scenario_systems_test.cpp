#include "game/race/scenario/scenario_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/races/race_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/scenario.h"
#include "game/race/flow/card_service.h"
#include "game/race/flow/game_stop_systems.h"
#include "game/race/scenario/scenario_def.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_step_info.h"
#include "game/types/tutorial_type.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class ScenarioSystemsTest : public testsupport::ShippedContentTest {
protected:
    ScenarioSystemsTest() {
        testsupport::RegisterRaceContentTypes();
        RegisterScenarioTypes(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
        time_->delta = 1.0f / 60;
        // What the script plays on: the race's time at one step of 1/60 s, the card service, the tutorial and the
        // sounds and analytics that the script's actions reach.
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                made.timeService = time_;
                made.viewService = std::make_shared<EngineViewService>(contexts);
                made.cardService = std::make_shared<CardService>(contexts);
                made.tutorialService = std::make_shared<TutorialService>(contexts, prefs_, *made.viewService);
                made.soundService = std::make_shared<SoundService>(contexts, prefs_);
                made.analyticsService = std::make_shared<AnalyticsService>(contexts, prefs_, *made.tutorialService);
            }));
        contexts_.game->SetGameState(GameState::Game);
        player_.isPlayer(true);
        systems_ = std::make_unique<ScenarioSystems>(contexts_, services_);
        systems_->ActivateReactiveSystems();
        systems_->Initialize();
    }
    ~ScenarioSystemsTest() override { systems_->TearDown(); }

    CarEntity& RaceCar(float energy) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddRelativePosition({0, 0, 0});
        car.AddBodyRotationRoot({});
        car.AddCarEnergy(energy);
        car.AddName("racer");
        return car;
    }
    CardEntity& Card(CarEntity& car, CardType type) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddHandler(engine::ecs::Ref<CarEntity>(car));
        card.AddEnergy(3);
        card.AddCardCooldownMax(6);
        card.AddLevel(1);
        return card;
    }
    // The timeline starts when the session does, as the race starts after its countdown.
    void Start(const ScenarioDef& def) {
        contexts_.scenario->ReplaceScenarioDef(&def);
        contexts_.game->isSession(false);
        contexts_.game->isSession(true);
    }
    void Step() {
        systems_->Execute();
        systems_->Cleanup();
    }
    // The first race's script from its start to its wait for the player's rocket, where it holds the race at a stand
    // under the mechanic's cloud.
    void PlayTheFirstRaceToTheRocketWait() {
        const auto* def = Data::Load<ScenarioDef>("Data/Tutorial/Scenarios/RaceFirst");
        ASSERT_NE(def, nullptr);
        player_.ReplaceCarEnergy(3);
        Start(*def);
        const auto& awaits = contexts_.scenario->GetGroup(ScenarioMatcher::AbilityAwait());
        for (int step = 0; step < 600 && awaits.count() == 0; ++step) Step();
        ASSERT_EQ(awaits.count(), 1u) << "the script asks for the player's rocket";
        ASSERT_EQ(player_.timeScale().value, 0.0f) << "the race stands for the rocket";
    }
    // On from there, the rocket fired: the rival's four rockets, 12 s apart, and then the script's last action, which
    // lasts the race.
    void PlayTheFirstRaceToItsLastAction() {
        PlayTheFirstRaceToTheRocketWait();
        AbilityEntity& rocket = contexts_.ability->CreateEntity();
        rocket.AddCard(CardType::Rocket);
        rocket.AddHandler(engine::ecs::Ref<CarEntity>(player_));
        for (int step = 0; step < 60 * 60 && contexts_.scenario->hasTimeline(); ++step) Step();
        ASSERT_FALSE(contexts_.scenario->hasTimeline()) << "the script's last action has begun";
        for (int step = 0; step < 60; ++step) Step();
    }
    std::size_t AbilitiesOf(const CarEntity& car) {
        std::vector<engine::ecs::Ref<AbilityEntity>> buffer;
        std::size_t count = 0;
        for (const auto& ability : contexts_.ability->GetEntities(buffer)) {
            if (ability->hasHandler() && ability->handler().value.get() == &car) ++count;
        }
        return count;
    }

    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    CarEntity& player_ = RaceCar(0);
    CarEntity& bot_ = RaceCar(5);
    std::unique_ptr<ScenarioSystems> systems_;
};

TEST_F(ScenarioSystemsTest, ActionsRunOneAfterTheOtherAndTheBotsGetTheRaceBackAtTheEnd) {
    Card(bot_, CardType::Rocket);
    ScenarioDef def;
    auto energy = std::make_shared<ScenarioEnergyAwaitAction>();
    energy->minEnergy = 3;
    auto fire = std::make_shared<ScenarioAbilityActivatorAction>();
    fire->target = ScenarioActionTarget::AnyBot;
    fire->abilityType = CardType::Rocket;
    auto await = std::make_shared<ScenarioAbilityAwaitAction>();
    await->target = ScenarioActionTarget::AnyBot;
    await->abilityType = CardType::Rocket;
    auto volume = std::make_shared<ScenarioAbilitySoundsVolumeAction>();
    volume->volume = 0;
    def.timelineActions = {energy, fire, await, volume};
    Start(def);

    for (int step = 0; step < 5; ++step) Step();
    EXPECT_EQ(AbilitiesOf(bot_), 0u) << "the bot fired before the player's energy was there";
    ASSERT_TRUE(contexts_.scenario->hasTimeline());

    player_.ReplaceCarEnergy(3);  // exactly the level awaited
    for (int step = 0; step < 3; ++step) Step();
    EXPECT_EQ(AbilitiesOf(bot_), 1u) << "the bot's rocket is prepared once the energy is reached";

    // The ability's element comes after the card's preparation: only then is the wait over and the last action run.
    for (int step = 0; step < 3; ++step) Step();
    EXPECT_TRUE(contexts_.scenario->hasTimeline()) << "the wait ended before the rocket's element existed";
    AbilityEntity& element = contexts_.ability->CreateEntity();
    element.AddCard(CardType::Rocket);
    element.AddHandler(engine::ecs::Ref<CarEntity>(bot_));
    Step();
    Step();
    EXPECT_FALSE(contexts_.scenario->hasTimeline()) << "the last action starts alone, without the timeline";
    for (int step = 0; step < 3; ++step) Step();
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "the script is over, and the bots decide again";
}

TEST_F(ScenarioSystemsTest, ACardThatCannotBeUsedIsSkippedAndAnEmptyTimelineEndsAtOnce) {
    Card(bot_, CardType::Rocket).AddCardCooldown(2);  // cooling down: the use is refused
    ScenarioDef def;
    auto fire = std::make_shared<ScenarioAbilityActivatorAction>();
    fire->target = ScenarioActionTarget::AnyBot;
    fire->abilityType = CardType::Rocket;
    auto missing = std::make_shared<ScenarioAbilityActivatorAction>();
    missing->target = ScenarioActionTarget::Player;  // the player has no rocket
    missing->abilityType = CardType::Rocket;
    def.timelineActions = {fire, missing};
    Start(def);
    for (int step = 0; step < 4; ++step) Step();
    EXPECT_EQ(AbilitiesOf(bot_), 0u);
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "a refused use still ends its action";

    ScenarioDef empty;
    Start(empty);
    Step();
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u);
}

// A wait for a car that the race does not have (here, the player's) is skipped as it starts, and the script goes on.
TEST_F(ScenarioSystemsTest, AWaitForNoCarIsSkipped) {
    player_.RemoveCar();
    auto ability = std::make_shared<ScenarioAbilityAwaitAction>();
    ability->abilityType = CardType::Rocket;
    auto energy = std::make_shared<ScenarioEnergyAwaitAction>();
    energy->minEnergy = 3;
    ScenarioDef def;
    def.timelineActions = {ability, energy, std::make_shared<ScenarioTurboFinishAwaitAction>(),
                           std::make_shared<ScenarioAbilitySoundsVolumeAction>()};
    Start(def);
    for (int step = 0; step < 12; ++step) Step();
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "the script still waits for a car that never comes";
}

TEST_F(ScenarioSystemsTest, ATimeScaleCurveSlowsTheRaceForItsLengthAndLeavesItsLastScale) {
    ScenarioDef def;
    auto slow = std::make_shared<ScenarioTimeScaleAction>();
    slow->curve = engine::AnimationCurve({{0, 1}, {1, 0.2f}, {2, 0.5f}});
    def.timelineActions = {slow};
    Start(def);
    Step();
    Step();
    for (int step = 0; step < 59; ++step) Step();
    ASSERT_TRUE(bot_.hasTimeScale());
    EXPECT_NEAR(bot_.timeScale().value, 0.2f, 0.02f) << "a second into the curve";
    for (int step = 0; step < 62; ++step) Step();
    EXPECT_NEAR(bot_.timeScale().value, 0.5f, 1e-4f) << "the race keeps the curve's last key";
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "the action lasts the curve's two seconds";
}

// A tutorial awaited holds the script while the line it began under stands, however long it stands untapped: the wait
// ends in the step in which the player's tap moves the tutorial on, to its next step or past its last.
TEST_F(ScenarioSystemsTest, ATutorialAwaitedEndsOnceTheTutorialLeavesItsStep) {
    struct Case {
        const char* line;
        int step;  // of the first race's tutorial
    };
    for (const Case& line : {Case{"the welcome", 1}, Case{"the praise, its last", 4}}) {
        SCOPED_TRACE(line.line);
        TutorialService& tutorial = *services_.tutorialService();
        ASSERT_NE(tutorial.RunTutorial(TutorialType::RaceFirst, line.step), nullptr);
        ScenarioDef def;
        def.timelineActions = {std::make_shared<ScenarioTutorialAwaitAction>(),
                               std::make_shared<ScenarioAbilitySoundsVolumeAction>()};
        const auto& awaits = contexts_.scenario->GetGroup(
            ScenarioMatcher::AllOf({ScenarioMatcher::TutorialAwait()}).NoneOf({ScenarioMatcher::Finished()}));
        Start(def);
        for (int step = 0; step < 60 * 60; ++step) Step();
        ASSERT_EQ(awaits.count(), 1u) << "the wait ended under its line, a minute untapped";
        tutorial.NextTutorialStep();
        Step();
        EXPECT_EQ(awaits.count(), 0u) << "the wait outlived the tap";
        for (int step = 0; step < 3; ++step) Step();
        EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "the script goes on after the wait";
    }
}

// The first race's script holds the rival's own cards back to the finish, and what holds them there writes no time
// scale: once every car is through, the world stops the rivals far ahead, and they stay stopped.
TEST_F(ScenarioSystemsTest, TheFirstRaceHoldsTheRivalToTheFinishAndLeavesTheRivalsStopAlone) {
    PlayTheFirstRaceToItsLastAction();
    ASSERT_FALSE(HasFatalFailure());

    bot_.ReplaceTimeScale(0);  // every car is through, and the world stops the rival far ahead
    for (int step = 0; step < 60; ++step) Step();
    EXPECT_EQ(bot_.timeScale().value, 0.0f) << "the rival crept on after the world's stop";
    EXPECT_GT(contexts_.scenario->entityCount(), 0u) << "the rival would play its own cards before the finish";
}

// Giving the script up, as the developer's skip of a lesson does in its race, ends every wait of the script and lets
// the race run on from the stand the script held it at.
TEST_F(ScenarioSystemsTest, AScriptGivenUpLetsTheRaceRunFromItsStand) {
    CardEntity& card = Card(player_, CardType::Rocket);
    PlayTheFirstRaceToTheRocketWait();
    ASSERT_FALSE(HasFatalFailure());
    GiveUpScenario(contexts_, services_);
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "a wait of the script outlived it";
    EXPECT_FALSE(player_.hasTimeScale());
    EXPECT_FALSE(bot_.hasTimeScale());
    EXPECT_FALSE(card.hasTimeScale());
    EXPECT_FALSE(contexts_.game->sessionEntity()->hasTimeScale()) << "the race's clock still stands";
    for (int step = 0; step < 60; ++step) Step();
    EXPECT_FALSE(player_.hasTimeScale()) << "the script came back";
}

// A stand that the script did not make outlasts a curve that the script runs on and the script given up, whatever
// scale the script held the race at.
class ScenarioGivenUpTest;
struct ForeignStand {
    const char* name;
    CarEntity& (ScenarioGivenUpTest::*make)();  // brings the race to the stand, and gives a car that it holds
};

void PrintTo(const ForeignStand& stand, std::ostream* out) { *out << stand.name; }

class ScenarioGivenUpTest : public ScenarioSystemsTest, public testing::WithParamInterface<ForeignStand> {
public:
    // The race's set-up has read the script, and the cars wait on the grid for the countdown's end.
    CarEntity& TheGridsBeforeTheStart() {
        contexts_.scenario->ReplaceScenarioDef(Data::Load<ScenarioDef>("Data/Tutorial/Scenarios/RaceFirst"));
        player_.AddTimeScale(0);
        Step();
        return player_;
    }
    // Every car is through, and the world stops the rival far ahead while the script holds the race at full speed.
    CarEntity& ARivalsThatTheWorldStopped() {
        PlayTheFirstRaceToItsLastAction();
        bot_.ReplaceTimeScale(0);
        return bot_;
    }
    // An online race loses its connection while the script holds it at a stand.
    CarEntity& TheRacesFrozenForALostConnection() {
        RaceOnline();
        PlayTheFirstRaceToTheRocketWait();
        LoseTheConnection();
        return player_;
    }
    // An online race loses its connection while a curve of the script runs it at full speed, and the curve runs on.
    CarEntity& TheRacesFrozenForALostConnectionUnderACurve() {
        RaceOnline();
        StartACurveAtFullSpeed();
        LoseTheConnection();
        for (int step = 0; step < 60; ++step) Step();
        return player_;
    }
    // The world stops a rival far ahead while a curve of the script runs the race at full speed, and the curve runs on.
    CarEntity& ARivalsThatTheWorldStoppedUnderACurve() {
        StartACurveAtFullSpeed();
        bot_.ReplaceTimeScale(0);
        for (int step = 0; step < 60; ++step) Step();
        return bot_;
    }

private:
    void RaceOnline() {
        RegisterViewPaths();
        contexts_.game->isActiveRace(true);
        contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Online);
        contexts_.meta->isInternetAvailable(true);
    }
    void LoseTheConnection() {
        InternetService internet(contexts_, *time_);
        GameStopOnInternetMissingSystem stop(contexts_, internet);
        contexts_.meta->isInternetAvailable(false);
        stop.Execute();
    }
    // Twelve seconds at full speed, as between the first race's rockets of the rival; a second of them played.
    void StartACurveAtFullSpeed() {
        auto wait = std::make_shared<ScenarioTimeScaleAction>();
        wait->curve = engine::AnimationCurve({{0, 1}, {12, 1}});
        curveScript_.timelineActions = {wait};
        Start(curveScript_);
        for (int step = 0; step < 60; ++step) Step();
        ASSERT_EQ(player_.timeScale().value, 1.0f) << "the curve runs the race";
    }

    ScenarioDef curveScript_;
};

TEST_P(ScenarioGivenUpTest, AStandTheScriptDidNotMakeStays) {
    CarEntity& stood = (this->*GetParam().make)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(stood.hasTimeScale());
    EXPECT_EQ(stood.timeScale().value, 0.0f) << "the stand gave way to the script";
    GiveUpScenario(contexts_, services_);
    EXPECT_EQ(contexts_.scenario->entityCount(), 0u);
    ASSERT_TRUE(stood.hasTimeScale()) << "the stand went with the script";
    EXPECT_EQ(stood.timeScale().value, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Stands, ScenarioGivenUpTest,
    testing::Values(ForeignStand{"TheGridsBeforeTheStart", &ScenarioGivenUpTest::TheGridsBeforeTheStart},
                    ForeignStand{"ARivalsThatTheWorldStopped", &ScenarioGivenUpTest::ARivalsThatTheWorldStopped},
                    ForeignStand{"TheRacesFrozenForALostConnection",
                                 &ScenarioGivenUpTest::TheRacesFrozenForALostConnection},
                    ForeignStand{"TheRacesFrozenForALostConnectionUnderACurve",
                                 &ScenarioGivenUpTest::TheRacesFrozenForALostConnectionUnderACurve},
                    ForeignStand{"ARivalsThatTheWorldStoppedUnderACurve",
                                 &ScenarioGivenUpTest::ARivalsThatTheWorldStoppedUnderACurve}),
    [](const testing::TestParamInfo<ForeignStand>& stand) { return std::string(stand.param.name); });

// The running tutorial's scenario plays in the tutorial's own race, which no map race names; a race of the map started
// while that tutorial still runs is the map's race.
TEST_F(ScenarioSystemsTest, OnlyTheTutorialsOwnRaceReadsItsScenario) {
    const RaceData mapRace;
    TutorialStepInfo step;
    contexts_.game->SetTutorial(TutorialType::RaceFirst, step);
    contexts_.game->isActiveRace(true);
    for (const bool ofTheMap : {false, true}) {
        if (contexts_.scenario->hasScenarioDef()) contexts_.scenario->RemoveScenarioDef();
        if (ofTheMap) contexts_.game->activeRaceEntity()->AddRaceData(&mapRace);
        ScenarioSystems race(contexts_, services_);
        race.Initialize();
        EXPECT_EQ(contexts_.scenario->hasScenarioDef(), !ofTheMap) << (ofTheMap ? "a map race" : "the tutorial's race");
        race.TearDown();
        EXPECT_EQ(contexts_.scenario->entityCount(), 0u) << "a script left unfinished goes with its race";
    }
}

// A tutorial whose script does not load (its file gone or damaged) has its race without it: the fault is told, and the
// race is set up as a race of the game's own, so that the game goes on.
TEST_F(ScenarioSystemsTest, AScriptThatDoesNotLoadIsToldAndTheRaceRunsWithoutIt) {
    testsupport::ContentFolder content;
    content.Write("Data.json", R"({"$type": "Data", "assets": "Data/Assets"})");
    content.Write("Data/Assets.json", R"({"$type": "AssetPaths",
        "tutorialScenarios": {"RaceFirst": "Data/Tutorial/Scenarios/Gone"}})");
    const auto resources = content.Open();
    engine::ScopedInstall<engine::Resources*> installed{&engine::Resources::SetCurrent, resources.get()};
    contexts_.game->SetTutorial(TutorialType::RaceFirst, TutorialStepInfo{});
    contexts_.game->isActiveRace(true);
    const testsupport::ExpectedError told("Data/Tutorial/Scenarios/Gone");
    ScenarioSystems race(contexts_, services_);
    race.Initialize();
    EXPECT_FALSE(contexts_.scenario->hasScenarioDef());
    race.TearDown();
}

}  // namespace
}  // namespace game
