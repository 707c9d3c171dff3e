#include "game/race/flow/car_finish_systems.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/garage/car_data.h"
#include "game/data/races/race_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "game/types/slot.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class CarFinishSystemsTest : public ::testing::Test {
protected:
    GameEntity& Race(GameMode mode, int cars) {
        contexts_.game->isActiveRace(true);
        GameEntity& race = *contexts_.game->activeRaceEntity();
        race.AddGameMode(mode);
        race.AddCarsCount(cars);
        return race;
    }
    CarEntity& RacingCar(const char* name, bool player = false) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddName(name);
        car.isPlayer(player);
        car.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
        car.AddPosition({0, 0, 0});
        car.AddRelativePosition({0, 0, 0});
        car.AddCarHealth(100, 100);
        return car;
    }
    void Step() {
        destroyRule_.Execute();
        duelCheck_.Execute();
        counters_.Execute();
        leaderDistance_.Execute();
    }
    // Each record's place and result, by its car's name.
    std::map<std::string, std::pair<int, RaceResultType>> Records() {
        std::map<std::string, std::pair<int, RaceResultType>> records;
        std::vector<Ref<GameEntity>> entities;
        for (const auto& record : contexts_.game->GetEntities(entities)) {
            if (record->hasRaceResult())
                records[record->name().value] = {record->place().value, record->raceResult().type};
        }
        return records;
    }

    Contexts contexts_;
    CarData carData_;
    testsupport::StepTime time_;
    CarsMotionService motion_{contexts_};
    CreateFinishDataOnCarDestroySystem destroyRule_{contexts_, motion_};
    CheckFinishDuelSystem duelCheck_{contexts_};
    DistanceCountersForCarsSystem counters_{contexts_};
    CounterOnFirstPlaceSystem leaderDistance_{contexts_, time_};
};

// Bots destroyed together fill the bottom places; the player, left alone, has won.
TEST_F(CarFinishSystemsTest, DestroyedCarsTakeTheWorstPlacesAndTheLastOneLeftFinishes) {
    Race(GameMode::Default, 3);
    destroyRule_.ActivateReactiveSystems();
    CarEntity& player = RacingCar("player", true);
    CarEntity& first = RacingCar("first");
    CarEntity& second = RacingCar("second");
    first.isDestroyed(true);
    second.isDestroyed(true);
    Step();
    using Result = RaceResultType;
    EXPECT_EQ(Records(), (std::map<std::string, std::pair<int, Result>>{{"first", {3, Result::AllBotsDestroyed}},
                                                                        {"second", {2, Result::AllBotsDestroyed}},
                                                                        {"player", {1, Result::AllBotsDestroyed}}}));
    EXPECT_TRUE(player.isFinished());
}

// A car that a hit destroyed has its record marked with the hardest of that step's hits on it: the card and the name
// of the car that dealt it, or that it was the car's own; a car destroyed with no hit of the step (the player who
// left) has no such mark.
TEST_F(CarFinishSystemsTest, AWreckedCarsRecordSaysWhichHitWreckedIt) {
    Race(GameMode::Default, 4);
    destroyRule_.ActivateReactiveSystems();
    CarEntity& player = RacingCar("player", true);
    CarEntity& rival = RacingCar("Cole");
    CarEntity& jumper = RacingCar("Jumper");
    CarEntity& leaver = RacingCar("Leaver");
    RacingCar("Survivor");
    const auto hit = [&](CarEntity& target, float amount, CardType card, CarEntity* attacker) {
        CarEntity& instance = contexts_.car->CreateEntity();
        instance.AddDamageInstance(amount);
        instance.AddTarget(Ref<CarEntity>(target));
        instance.AddCard(card);
        if (attacker) instance.AddHandler(Ref<CarEntity>(*attacker));
    };
    hit(player, 10, CardType::Flamethrower, &rival);
    hit(player, 40, CardType::Rocket, &rival);
    hit(player, 5, CardType::Mine, nullptr);
    hit(jumper, 30, CardType::BoomJump, &jumper);
    for (CarEntity* car : {&player, &jumper, &leaver}) car->isDestroyed(true);
    Step();
    std::map<std::string, std::tuple<CardType, std::string, bool>> marks;
    std::vector<Ref<GameEntity>> entities;
    for (const auto& record : contexts_.game->GetEntities(entities)) {
        if (record->hasWreckedBy()) {
            const WreckedByComponent& by = record->wreckedBy();
            marks[record->name().value] = {by.card, by.attacker, by.own};
        }
    }
    EXPECT_EQ(marks, (std::map<std::string, std::tuple<CardType, std::string, bool>>{
                         {"player", {CardType::Rocket, "Cole", false}}, {"Jumper", {CardType::BoomJump, "", true}}}));
}

// A player who leaves an online race while rivals are still joining leaves the one rival on the grid no winner: the
// others have yet to race it. Once every rival is in, the last car left has won again.
TEST_F(CarFinishSystemsTest, NoCarIsTheLastOneLeftWhileRivalsAreStillJoining) {
    Race(GameMode::Online, 4);
    destroyRule_.ActivateReactiveSystems();
    CarEntity& player = RacingCar("player", true);
    CarEntity& waiting = RacingCar("waiting");
    CarEntity& joining = contexts_.car->CreateEntity();
    joining.AddName("joining");
    player.isDestroyed(true);
    Step();
    EXPECT_EQ(
        Records(),
        (std::map<std::string, std::pair<int, RaceResultType>>{{"player", {4, RaceResultType::PlayerDestroyed}}}));
    EXPECT_FALSE(waiting.isFinished());

    joining.AddCar(CarType::MonsterTruck, &carData_, std::make_shared<Slot>());
    joining.AddPosition({0, 0, 0});
    joining.AddRelativePosition({0, 0, 0});
    joining.AddCarHealth(100, 100);
    joining.isDestroyed(true);
    Step();
    EXPECT_EQ(Records().at("waiting"), std::make_pair(1, RaceResultType::PlayerDestroyed));
    EXPECT_TRUE(waiting.isFinished());
}

TEST_F(CarFinishSystemsTest, APursuitsPoliceMakeNoRecordsAndItsDestroyedPlayerIsLast) {
    Race(GameMode::Pursuit, 1);
    destroyRule_.ActivateReactiveSystems();
    CarEntity& player = RacingCar("player", true);
    CarEntity& cop = RacingCar("cop");
    cop.isDestroyed(true);
    Step();
    EXPECT_TRUE(Records().empty());
    player.isDestroyed(true);
    Step();
    EXPECT_EQ(Records().at("player"), std::make_pair(1, RaceResultType::PlayerDestroyed));
}

// A duel of the player against a rival that leads it from the start; its counters are made.
class DuelFinishTest : public CarFinishSystemsTest {
protected:
    void SetUp() override {
        GameEntity& race = Race(GameMode::Duel, 2);
        duel_.firstPlaceDistanceWinRatio = 0.5f;
        race.AddDuelData(&duel_);
        contexts_.game->SetGameState(GameState::Game);
        contexts_.location->SetLocation(LocationType::Suburb).AddCalculatedDistanceRace(100);
        contexts_.motion->SetCarsMotionWorld(10);
        for (engine::ecs::System* system :
             std::initializer_list<engine::ecs::System*>{&destroyRule_, &duelCheck_, &counters_}) {
            system->ActivateReactiveSystems();
        }
        RacingCar("player", true).AddPlace(2);
        rival_.AddPlace(1);
        time_.delta = 1.0f;
        Step();
    }

    RaceDuelData duel_;
    CarEntity& rival_ = RacingCar("rival");
};

TEST_F(DuelFinishTest, TheDuelGoesToTheFirstCarToLeadForItsShareOfTheRaceAndTheLoserIsToldWhose) {
    for (int second = 0; second < 4; ++second) Step();
    EXPECT_TRUE(Records().empty()) << "40 m led of 100";
    Step();
    EXPECT_EQ(Records(),
              (std::map<std::string, std::pair<int, RaceResultType>>{{"rival", {1, RaceResultType::FirstPlace}},
                                                                     {"player", {2, RaceResultType::SecondPlace}}}));
    // The loser's record names the rival whose counter filled; the winner's names no one.
    std::vector<Ref<GameEntity>> records;
    for (const auto& record : contexts_.game->GetEntities(records)) {
        if (!record->hasRaceResult()) continue;
        SCOPED_TRACE(record->name().value);
        EXPECT_EQ(record->hasCounterFilledBy() ? record->counterFilledBy().rival : "",
                  record->isPlayer() ? "rival" : "");
    }
}

// A rival with no name still wins the duel, and the loser's record names no one rather than an empty rival.
TEST_F(DuelFinishTest, ARivalWithNoNameIsNamedByNoRecord) {
    rival_.RemoveName();
    for (int second = 0; second < 5; ++second) Step();
    std::vector<Ref<GameEntity>> records;
    int finished = 0;
    for (const auto& record : contexts_.game->GetEntities(records)) {
        if (!record->hasRaceResult()) continue;
        ++finished;
        EXPECT_FALSE(record->hasCounterFilledBy());
    }
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace game
