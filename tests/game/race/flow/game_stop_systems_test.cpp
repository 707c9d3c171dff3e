/*
 * Checks what stops an online race, namely losing the network or returning from the background,
 * and how closing the connection-lost popup then ends it for the player. The systems are driven by
 * hand: a test sets flags on the contexts, calls Initialize or Execute, and reads the result from
 * the car's time scale and the popups in the UI context. A stopped race shows as a time scale of 0
 * on the car together with one popup. Closing that popup is a separate step with its own system,
 * which writes the player's result record.
 */
#include "game/race/flow/game_stop_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/race_result_type.h"
#include "game/types/slot.h"

namespace game {
namespace {

class GameStopSystemsTest : public ::testing::Test {
protected:
    GameStopSystemsTest() { RegisterViewPaths(); }

    // Sets the three things the tests vary or rely on: the game state, an active race with its
    // mode, and a named car. Network availability is left untouched, so a test that wants to start
    // online has to set it.
    void Race(GameMode mode, GameState state = GameState::Game) {
        contexts_.game->SetGameState(state);
        auto& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(mode);
        car_.AddName("Player");
    }
    int ConnectionLostPopups() {
        return static_cast<int>(
            ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, PopupType::ConnectionLost).size());
    }
    // A car without a time scale runs normally, so the component has to be present as well as
    // zero. The exact comparison suits a value that is assigned and not calculated.
    bool Frozen() const { return car_.hasTimeScale() && car_.timeScale().value == 0.0f; }

    Contexts contexts_;
    EngineTimeService time_{contexts_};
    InternetService internet_{contexts_, time_};
    CarEntity& car_ = contexts_.car->CreateEntity();
    GameStopOnInternetMissingSystem onInternet_{contexts_, internet_};
    GameStopOnApplicationPauseSystem onPause_{contexts_, internet_};
};

TEST_F(GameStopSystemsTest, LosingTheNetworkFreezesAnOnlineRaceOnce) {
    Race(GameMode::Online);
    contexts_.meta->isInternetAvailable(true);
    // The network is up at this point, so initializing must not stop the race. The loss comes
    // afterwards and is handled by Execute.
    onInternet_.Initialize();
    contexts_.meta->isInternetAvailable(false);
    onInternet_.Execute();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);

    // The network comes back and drops again with the first popup still open. The second loss must
    // not stack another popup on it.
    contexts_.meta->isInternetAvailable(true);
    contexts_.meta->isInternetAvailable(false);
    onInternet_.Execute();
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

TEST_F(GameStopSystemsTest, OtherRacesAndResultsGoOn) {
    struct Case {
        GameMode mode;
        GameState state;
    };
    // Each case differs in one respect from the online race in play that does freeze: the first in
    // its mode, the second in its state.
    for (const Case& c : {Case{GameMode::Pursuit, GameState::Game}, Case{GameMode::Online, GameState::Result}}) {
        // Fresh contexts for each case hide the fixture's own, so nothing the first case creates
        // can reach the second.
        Contexts contexts;
        EngineTimeService time(contexts);
        InternetService internet(contexts, time);
        GameStopOnInternetMissingSystem system(contexts, internet);
        contexts.game->SetGameState(c.state);
        auto& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(c.mode);
        auto& car = contexts.car->CreateEntity();
        car.AddName("Player");
        // Going from true to false gives the system a real loss to react to, so the lack of a
        // freeze is its decision.
        contexts.meta->isInternetAvailable(true);
        contexts.meta->isInternetAvailable(false);
        system.Execute();
        EXPECT_FALSE(car.hasTimeScale());
        EXPECT_EQ(contexts.ui->entityCount(), 0u);
    }
}

TEST_F(GameStopSystemsTest, AnOnlineRaceEnteredOfflineFreezesAtItsStart) {
    Race(GameMode::Online, GameState::Start);
    // Availability was never set to true, and Execute is not called: no loss happens during the
    // race, so initializing has to notice the missing network itself.
    onInternet_.Initialize();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

TEST_F(GameStopSystemsTest, ComingBackFromTheBackgroundStopsAnOnlineRace) {
    Race(GameMode::Online);
    contexts_.meta->isInternetAvailable(true);
    contexts_.game->isGamePause(true);
    onPause_.Initialize();  // what came before the race is not held against it
    onPause_.Execute();
    EXPECT_FALSE(Frozen());
    // The freeze comes with the return and not with the pause, as the check just above shows. The
    // network stays available throughout, so the pause alone is the cause.
    contexts_.game->isGamePause(false);
    onPause_.Execute();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

TEST_F(GameStopSystemsTest, ClosingConnectionLostEndsTheRaceForThePlayerAsDestroyed) {
    CarsMotionService motion(contexts_);
    ConnectionLostFinishGameSystem finish(contexts_, motion);
    Race(GameMode::Online);
    GameEntity& race = *contexts_.game->activeRaceEntity();
    // With four cars the places run from 1 to 4. The bot's record below takes 4, so the player,
    // counted as the worst of those still racing, gets 3.
    race.AddCarsCount(4);
    contexts_.game->CreateEntity().AddPlace(4);  // a bot knocked out before the connection went
    CarData data;
    data.classType = CarClassType::Speed;
    const auto slot = std::make_shared<Slot>();
    // Rarity and level come from the slot and the class from the car data. Each is set here so
    // that it can be recognised later in the record's analytics.
    slot->shell.rarityType = RarityType::Rare;
    slot->shell.level = 7;
    CardEntity& rockets = contexts_.card->CreateEntity();
    const auto cards = std::make_shared<engine::ecs::OrderedMap<CardType, Ref<CardEntity>>>();
    (*cards)[CardType::Rocket] = Ref<CardEntity>(rockets);
    car_.AddCar(CarType::MonsterTruck, &data, slot);
    car_.AddCarCards(cards);
    car_.isPlayer(true);
    car_.isHasLeft(true);

    // Another popup closing ends nothing.
    UiEntity& message = contexts_.ui->CreateEntity();
    message.AddPopup(PopupType::Message);
    message.isDestroyed(true);
    finish.Execute();
    internet_.ShowConnectionLostPopup();
    // Marks the popup as destroyed, which is how the system learns that it was closed. Showing it
    // is not enough to end the race.
    ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, PopupType::ConnectionLost).front()->isDestroyed(true);
    finish.Execute();

    // The bot's record has a place but no player mark, so asking for both leaves only the record
    // made for the player. A count of one also shows that the message popup ended nothing.
    const auto& playerRecords =
        contexts_.game->GetGroup(GameMatcher::AllOf({GameMatcher::Place(), GameMatcher::Player()}));
    ASSERT_EQ(playerRecords.count(), 1u);
    const GameEntity& record = *playerRecords.GetSingleEntity();
    EXPECT_EQ(record.place().value, 3) << "the worst place still free";
    EXPECT_EQ(record.raceResult().type, RaceResultType::PlayerDestroyed);
    EXPECT_EQ(record.name().value, "Player");
    EXPECT_EQ(record.carType().value, CarType::MonsterTruck);
    EXPECT_EQ(record.handler().value.get(), &car_);
    const auto& analytics = record.carAnalytics();
    EXPECT_EQ(analytics.level, 7);
    EXPECT_EQ(analytics.classType, CarClassType::Speed);
    EXPECT_EQ(analytics.rarityType, RarityType::Rare);
    // Compares shared pointers, so the record has to hold the car's own card map and not an equal
    // copy.
    EXPECT_EQ(analytics.cards, cards);
    EXPECT_TRUE(analytics.hasLeft);
    EXPECT_TRUE(car_.isFinished());
}

}  // namespace
}  // namespace game
