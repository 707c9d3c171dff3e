/*
 * Runs the race's clock from the last car joining, through the countdown and the start, to the end
 * of the session, along with killstreaks and slow motion. A fixed step of 1/60 s replaces real
 * time, so durations become step counts, and each Step executes the systems in one set order. They
 * pass work on through the contexts: arming creates the countdown, its end starts the race and the
 * session, and the session then runs down. The checks read the traces left there, such as sound,
 * call-out and vibration entities, and the time scale handed to the engine.
 */
#include "game/race/flow/race_clock_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/announcers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/model/pursuit.h"
#include "game/model/sound.h"
#include "game/model/ui.h"
#include "game/model/vibration.h"
#include "game/race/flow/announcer_service.h"
#include "game/race/flow/killstreak_systems.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class RaceClockSystemsTest : public testsupport::ShippedContentTest {
protected:
    // Before the members: the sound service reads its table when it is made.
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
    }

    // The game begins in the Start state, the one in which arriving cars can arm a countdown. The
    // reactive systems are activated before a test body creates its first entity.
    RaceClockSystemsTest() {
        time_.delta = 1.0f / 60.0f;
        contexts_.game->SetGameState(GameState::Start);
        for (engine::ecs::System* system : Systems()) system->ActivateReactiveSystems();
    }

    // The order is part of what is tested. The session runs after the start and loses its first
    // tick in that same step, the streak's timer does likewise after the streak is raised, and the
    // curve comes before the system that hands its scale to the engine.
    std::vector<engine::ecs::System*> Systems() {
        return {&arming_, &countdown_, &start_, &session_, &streaks_, &streakTime_, &curve_, &scale_};
    }
    // One fixed step of the race's clock, its systems in the feature's order.
    void Step() {
        for (engine::ecs::System* system : Systems()) system->Execute();
        // The common destroy systems remove a finished countdown before the next step.
        if (GameEntity* countdown = contexts_.game->timeToStartGameEntity(); countdown && countdown->isDestroyed()) {
            countdown->Destroy();
        }
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // The car count is how many cars the race waits for. ArrivingCar has to be called that many
    // times before the countdown is armed.
    GameEntity& Race(GameMode mode, int cars) {
        contexts_.game->isActiveRace(true);
        GameEntity& race = *contexts_.game->activeRaceEntity();
        race.AddGameMode(mode);
        race.AddCarsCount(cars);
        return race;
    }
    // The time scale of 0 holds the car until the start removes it. The x of 12 is what later
    // turns a race distance of 500 into 512.
    CarEntity& ArrivingCar(bool player) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.isPlayer(player);
        car.AddTimeScale(0);
        car.AddPosition({12, 0, 0});
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        return car;
    }
    // How many sounds of a clip were started.
    int Played(const std::string& clip) {
        int count = 0;
        std::vector<Ref<SoundEntity>> sounds;
        for (const auto& sound : contexts_.sound->GetEntities(sounds)) {
            if (sound->hasAsset() && sound->asset().name == clip) ++count;
        }
        return count;
    }

    // The call-outs on screen, in the order they were made.
    std::vector<AnnouncerType> CallOuts() {
        std::vector<AnnouncerType> types;
        std::vector<Ref<UiEntity>> entities;
        for (const auto& entity : contexts_.ui->GetEntities(entities)) {
            if (entity->hasAnnouncer()) types.push_back(entity->announcer().type);
        }
        return types;
    }

    // The time, the services and then the systems: each is declared after what it is built from,
    // because members are constructed in this order.
    testsupport::StepTime time_;
    SoundService sound_{contexts_, prefs_};
    AnnouncerService announcers_{contexts_};
    VibrationService vibration_{contexts_};
    StartToPlayStateSystem arming_{contexts_};
    TimeToStartGameSystem countdown_{contexts_, time_, announcers_, vibration_, sound_};
    StartGameSystem start_{contexts_, sound_};
    SessionUpdateSystem session_{contexts_, time_};
    KillstreakSystem streaks_{contexts_};
    KillstreakTimeSystem streakTime_{contexts_, time_};
    ActiveGameModeTimeScaleCurveSystem curve_{contexts_, time_};
    ActiveGameModeTimeScaleSetSystem scale_{contexts_, time_};
};

TEST_F(RaceClockSystemsTest, TheLastCarArmsTheCountdownWhichTicksThreeTimesAndStartsTheRace) {
    Race(GameMode::Online, 2);
    LocationEntity& location = contexts_.location->SetLocation(LocationType::Suburb);
    location.AddInitSessionTime(90);
    location.AddCalculatedDistanceRace(500);
    CarEntity& player = ArrivingCar(true);
    player.AddCarStartType(StartType{});
    // One car of two has arrived, so nothing is armed yet.
    Step();
    EXPECT_FALSE(contexts_.game->hasTimeToStartGame()) << "a rival is still joining";
    CarEntity& rival = ArrivingCar(false);
    Step();
    ASSERT_TRUE(contexts_.game->hasTimeToStartGame());

    // Together with the step that armed the countdown this makes 60 steps, one second.
    Steps(59);
    EXPECT_EQ(Played("Race/Countdown"), 0) << "the first second is silent";
    EXPECT_TRUE(CallOuts().empty());
    // Two steps and not one, so that a rounding error in the summed deltas cannot put the first
    // tick just out of reach.
    Steps(2);
    EXPECT_EQ(Played("Race/Countdown"), 1);
    Steps(60 * 2);
    EXPECT_EQ(Played("Race/Countdown"), 3);
    EXPECT_EQ(Played("Race/Go"), 0);
    EXPECT_EQ(CallOuts(), (std::vector{AnnouncerType::Three, AnnouncerType::Two, AnnouncerType::One}));
    EXPECT_EQ(contexts_.game->gameState().state, GameState::Start);
    // Brings the total since arming to 1 + 59 + 2 + 120 + 60 = 242 steps, just over the 240 that
    // four seconds take.
    Steps(60);
    EXPECT_EQ(Played("Race/Go"), 1);
    EXPECT_EQ(CallOuts().back(), AnnouncerType::Go);
    EXPECT_EQ(contexts_.vibration->entityCount(), 1u);

    EXPECT_EQ(contexts_.game->gameState().state, GameState::Game);
    ASSERT_TRUE(contexts_.game->isSession());
    // Exactly one delta is missing from the 90, so the race started in the last of these steps and
    // the session ran right after it.
    EXPECT_FLOAT_EQ(contexts_.game->sessionEntity()->timeRemaining().value, 90 - time_.delta)
        << "the session runs from the step of the start";
    EXPECT_FLOAT_EQ(contexts_.motion->carsMotionWorld().speed, Data::CarsMotion()->WorldSpeed);
    // The start releases both cars, not just the player's, by taking away the zero time scale, and
    // gives each a boost.
    for (CarEntity* car : {&player, &rival}) {
        EXPECT_FALSE(car->hasTimeScale());
        EXPECT_TRUE(car->isSpeedBoost());
    }
    EXPECT_FALSE(player.hasCarStartType());
    EXPECT_FLOAT_EQ(location.calculatedDistanceRace().value, 512) << "the race is measured from the player";
    EXPECT_EQ(Played("Race/Start"), 1);
    EXPECT_EQ(Played("Race/Drive"), 1);

    // The finished countdown has been removed by now, so one found here would have to be new.
    ArrivingCar(false);
    Step();
    EXPECT_FALSE(contexts_.game->hasTimeToStartGame()) << "a car after the start arms nothing";
}

// A player who leaves during the countdown has the result on show when it ends: the rivals start racing behind it, and
// the result stays.
TEST_F(RaceClockSystemsTest, ACountdownThatEndsAfterThePlayersResultLeavesTheResultOnShow) {
    Race(GameMode::Online, 2);
    contexts_.location->SetLocation(LocationType::Suburb);
    ArrivingCar(true);
    CarEntity& rival = ArrivingCar(false);
    Steps(60);
    // The result comes up a quarter of the way through the countdown, which has to keep running
    // underneath it.
    contexts_.game->ReplaceGameState(GameState::Result);
    // Makes 300 steps in all, well past the 240 the countdown needs.
    Steps(4 * 60);
    EXPECT_EQ(contexts_.game->gameState().state, GameState::Result);
    EXPECT_TRUE(contexts_.game->isSession());
    EXPECT_FALSE(rival.hasTimeScale());
}

TEST_F(RaceClockSystemsTest, APursuitStartsWithoutACallOutOrAShakeAndItsSessionHasNoEnd) {
    Race(GameMode::Pursuit, 1);
    contexts_.location->SetLocation(LocationType::Suburb);
    ArrivingCar(true);
    Steps(1 + 4 * 60 + 1);
    // The starting sound is still played in a pursuit. Only the call-out and the vibration are
    // left out, which is why the list below ends at One.
    EXPECT_EQ(Played("Race/Go"), 1);
    EXPECT_EQ(contexts_.vibration->entityCount(), 0u);
    EXPECT_EQ(CallOuts(), (std::vector{AnnouncerType::Three, AnnouncerType::Two, AnnouncerType::One}));
    ASSERT_TRUE(contexts_.game->isSession());
    // Ten minutes of steps. The location was given no session time, so there is nothing to run
    // out.
    Steps(60 * 600);
    EXPECT_TRUE(contexts_.game->isSession());
}

// The countdown follows its own time scale, which the game sets to 0 to hold an online race.
TEST_F(RaceClockSystemsTest, TheCountdownFollowsItsTimeScale) {
    struct Case {
        float scale;
        int stepsToStart;  // -1: it never starts
    };
    // A countdown of 4 s takes 4 * 60 = 240 steps at full scale and twice that at half. At 0 it
    // never moves, and 1000 steps stand in for never.
    for (const Case row : {Case{1.0f, 240}, Case{0.5f, 480}, Case{0.0f, -1}}) {
        SCOPED_TRACE(row.scale);
        // The row before may have started the race, so the state and the session are put back
        // before a new countdown is set.
        contexts_.game->ReplaceGameState(GameState::Start);
        contexts_.game->isSession(false);
        contexts_.game->SetTimeToStartGame(4.0f).AddTimeScale(row.scale);
        const int steps = row.stepsToStart < 0 ? 1000 : row.stepsToStart;
        // Checks one step before the expected end and one step after it, which allows for rounding
        // in the summed deltas.
        Steps(steps - 1);
        EXPECT_TRUE(contexts_.game->hasTimeToStartGame());
        Steps(2);
        EXPECT_EQ(contexts_.game->hasTimeToStartGame(), row.stepsToStart < 0);
        // The held countdown never ends by itself, so it is removed by hand.
        if (contexts_.game->hasTimeToStartGame()) contexts_.game->RemoveTimeToStartGame();
    }
}

TEST_F(RaceClockSystemsTest, TheSessionEndsWhenItsTimeRunsOut) {
    contexts_.game->isSession(true);
    GameEntity& session = *contexts_.game->sessionEntity();
    session.AddTimeRemaining(1.0f);
    // At half scale one second lasts two, or 120 steps. The checks at 119 and 121 lie on either
    // side of that.
    session.AddTimeScale(0.5f);
    Steps(119);
    EXPECT_TRUE(contexts_.game->isSession());
    Steps(2);
    EXPECT_FALSE(contexts_.game->isSession());
}

TEST_F(RaceClockSystemsTest, DestroyedOpponentsRaiseTheStreakUntilItLapses) {
    CarEntity& first = ArrivingCar(false);
    CarEntity& second = ArrivingCar(false);
    CarEntity& player = ArrivingCar(true);
    first.isDestroyed(true);
    second.isDestroyed(true);
    player.isDestroyed(true);
    Step();
    ASSERT_TRUE(contexts_.game->hasKillstreak());
    // Three cars were destroyed, but the player's own does not count, so the streak is 2 and not
    // 3.
    EXPECT_EQ(contexts_.game->killstreak().value, 2);
    const float duration = Data::Announcers()->GetKillstreakDuration(2);
    EXPECT_FLOAT_EQ(contexts_.game->killstreakEntity()->timeRemaining().value, duration - time_.delta);

    // While a wave runs, only its own police count.
    contexts_.pursuit->isWave(true);
    // The stray has no wave number and adds nothing, while the cop has one and takes the streak
    // from 2 to 3.
    CarEntity& stray = ArrivingCar(false);
    stray.isDestroyed(true);
    CarEntity& cop = ArrivingCar(false);
    cop.AddWaveNumber(1);
    cop.isDestroyed(true);
    Step();
    // The first two cars still carry their destroyed mark, as Step removes only the countdown, so
    // this also shows that a car is counted once.
    EXPECT_EQ(contexts_.game->killstreak().value, 3);

    // The duration depends on the streak's value, so the one for 3 applies. The cast drops any
    // fraction of a step, and the two extra steps make up for that and for rounding.
    Steps(static_cast<int>(Data::Announcers()->GetKillstreakDuration(3) * 60) + 2);
    EXPECT_FALSE(contexts_.game->hasKillstreak());
}

TEST_F(RaceClockSystemsTest, TheSlowMotionCurvePlaysInRealTimeAndHandsItsScaleToTheEngine) {
    GameEntity& race = Race(GameMode::Default, 1);
    Step();
    EXPECT_FLOAT_EQ(time_.scale, 1.0f) << "the race's mode sets the engine's scale";
    // Both keys have the value 0.5, so the scale is constant and only the curve's length of 1.5 s
    // decides when it ends.
    const engine::AnimationCurve slowMotion{{0.0f, 0.5f}, {1.5f, 0.5f}};
    race.AddCurve(&slowMotion);
    Step();
    EXPECT_FLOAT_EQ(time_.scale, 0.5f);
    // At half speed a step of game time is two of real time: 1.5 real seconds take 45 steps.
    Steps(44);
    EXPECT_TRUE(race.hasCurve());
    Steps(2);
    EXPECT_FALSE(race.hasCurve());
    EXPECT_FLOAT_EQ(time_.scale, 1.0f);

    race.AddCurve(&slowMotion);
    // Three steps use only 0.1 s of the curve, so the teardown happens while it is still playing.
    Steps(3);
    EXPECT_FLOAT_EQ(time_.scale, 0.5f);
    scale_.TearDown();
    EXPECT_FLOAT_EQ(time_.scale, 1.0f) << "leaving the race mid-curve restores the engine's scale";
}

}  // namespace
}  // namespace game
