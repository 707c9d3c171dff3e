/*
 * Steps the energy systems on hand-built cars to check filling over time, paying a card's cost and
 * the boost of a mini-event race. The fixture owns the contexts, the clock and the one model its
 * cars point to. The boost test builds its own contexts and runs its system directly.
 */
#include "game/race/cars/car_energy_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/game_state.h"
#include "game/types/mini_event_type.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class CarEnergyTest : public ::testing::Test {
protected:
    CarEnergyTest() {
        model_.Energy.max = 100;
        model_.Energy.speed = 10;
        contexts_.game->SetGameState(GameState::Game);
        consume_.ActivateReactiveSystems();
        boost_.ActivateReactiveSystems();
    }
    CarEntity& Car(float energy) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, &model_, nullptr);
        car.AddCarEnergy(energy);
        return car;
    }
    // Production runs before consumption because a cost may be paid from energy made in the same
    // step.
    void Step(float seconds) {
        time_.delta = seconds;
        produce_.Execute();
        consume_.Execute();
        consume_.Cleanup();
    }

    CarData model_;
    Contexts contexts_;
    testsupport::StepTime time_;
    // Members are built in declaration order, so contexts_ and time_ have to stay above the
    // systems that take them.
    ProduceEnergySystem produce_{contexts_, time_};
    ConsumeEnergySystem consume_{contexts_};
    CreateMiniEventEnergyBoostSystem boost_{contexts_};
};

TEST_F(CarEnergyTest, EnergyFillsAtTheModelsRateWhileTheRaceRuns) {
    struct Case {
        const char* what;
        GameState state;
        std::optional<float> timeScale, boost;
        float after;  // from 95 of 100, after half a second
    };
    const Case cases[] = {
        {"fills to the cap and stays", GameState::Game, {}, {}, 100},
        {"a standing clock makes none", GameState::Game, 0.0f, {}, 95},
        {"a boost speeds it", GameState::Game, {}, 0.5f, 97.5f},
        {"none in the countdown", GameState::Start, {}, {}, 95},
        {"the result goes on filling", GameState::Result, 0.5f, {}, 97.5f},
    };
    // At 10 per second, half a second is worth 5 energy: 95 becomes 100 unscaled, and 97.5 where a
    // boost or time scale of 0.5 halves the rate.
    for (const Case& c : cases) {
        contexts_.game->ReplaceGameState(c.state);
        CarEntity& car = Car(95);
        if (c.timeScale) car.AddTimeScale(*c.timeScale);
        if (c.boost) car.AddEnergyBoost(*c.boost);
        Step(0.25f);
        Step(0.25f);
        EXPECT_FLOAT_EQ(car.carEnergy().amount, c.after) << c.what;
        car.Destroy();
    }
}

TEST_F(CarEnergyTest, ACardsCostIsTakenOnceFromTheStepsEnergy) {
    CarEntity& car = Car(5);
    car.AddEnergyConsumption(3, std::make_shared<std::vector<float>>(std::vector<float>{1, 2}));  // two cards
    Step(0.1f);
    EXPECT_FLOAT_EQ(car.carEnergy().amount, 5 + 1 - 3) << "paid from energy that includes the step's production";
    EXPECT_FALSE(car.hasEnergyConsumption());
    // This step only adds 1 to the 3 left; a request that outlived its step would take 3 again and
    // leave 1.
    Step(0.1f);
    EXPECT_FLOAT_EQ(car.carEnergy().amount, 4);
}

TEST_F(CarEnergyTest, AMiniEventRaceBoostsEveryCarsEnergyAtTheGo) {
    struct Case {
        MiniEventType event;
        std::optional<float> raceBoost;
        float withBoost, without;  // a bot boosted 1.2, a car without a boost
    };
    // The expected values fit the car's own boost, or 1 if it has none, times 1 plus the race's:
    // 1.2 * (1 + 2) = 3.6 and 1 * (1 + 2) = 3. Without a race value nothing changes.
    for (const Case& c : {Case{MiniEventType::EnergyRush, 1, 2.4f, 2}, Case{MiniEventType::HyperCharge, 2, 3.6f, 3},
                          Case{MiniEventType::EnergyRush, {}, 1.2f, 0}}) {
        Contexts contexts;
        CreateMiniEventEnergyBoostSystem boost(contexts);
        boost.ActivateReactiveSystems();
        GameEntity& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddMiniEventType(c.event);
        if (c.raceBoost) race.AddRaceBoostSpeedEnergy(*c.raceBoost);
        CarEntity& bot = contexts.car->CreateEntity();
        bot.AddCarEnergy(0);
        bot.AddEnergyBoost(1.2f);
        CarEntity& plain = contexts.car->CreateEntity();
        plain.AddCarEnergy(0);
        // The countdown is set and removed only after the system is activated and the race and
        // cars exist, so that Execute has the go to react to and cars to boost.
        contexts.game->SetTimeToStartGame(0);
        contexts.game->RemoveTimeToStartGame();
        boost.Execute();
        EXPECT_FLOAT_EQ(bot.energyBoost().value, c.withBoost);
        // A car without the component counts as 0 here, which is what the case without a race
        // value expects.
        EXPECT_FLOAT_EQ(plain.hasEnergyBoost() ? plain.energyBoost().value : 0, c.without);
    }
}

}  // namespace
}  // namespace game
