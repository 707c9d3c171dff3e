/*
 * Checks how a race's car entities come into being, wait, get their start animations and emitters,
 * and are marked destroyed at its end. Start sets the mode and car count on one shared race entity
 * and runs a new initialize system, which makes placeholders; a later create_.Execute() turns
 * those into cars with a model, health and boosts. Tests that need shells hand them to the race
 * before Start. The tests of waits, start animations, emitters and teardown run a system of their
 * own on the same contexts, mostly over cars built by hand.
 */
#include "game/race/cars/car_creation_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/ordered_map.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/names/bot_name_provider.h"
#include "game/data/other/other_data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/economy/account/account_service.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/scenario.h"
#include "game/race/scenario/scenario_def.h"
#include "game/types/car_ui_type.h"
#include "game/types/game_mode.h"
#include "game/types/tutorial_step_info.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Two online names, so that three rivals wrap around them.
class TwoNames final : public IBotNameProvider {
public:
    int Length() const override { return 2; }
    std::string Item(int index) const override { return index == 0 ? "Alpha" : "Bravo"; }
};

// The contexts and preferences come from the base class, so they exist before the members built on
// them. Members are initialised in the order they are declared, which is why random_ stands above
// account_, which takes it.
class CarCreationTest : public testsupport::ShippedContentTest {
protected:
    // Before the members: the sound service reads its table when it is made.
    static void SetUpTestSuite() {
        // GoogleTest runs this once for the suite, ahead of the first fixture's constructor, so
        // the member initialisers can already rely on the registered types.
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
    }

    CarCreationTest() {
        race_.isActiveRace(true);
        // Activated while no car exists yet, so that the placeholders made by Start are gathered
        // for the next Execute. Tests that never execute create_ keep their cars as they were
        // made.
        create_.ActivateReactiveSystems();
    }

    // Makes the race's placeholders as its features start.
    std::vector<CarEntity*> Start(GameMode mode, int carsCount) {
        // Replace works whether or not the race already has a mode and a count, so a test may call
        // Start several times on the same race entity.
        race_.ReplaceGameMode(mode);
        race_.ReplaceCarsCount(carsCount);
        CarStartInitializeSystem(contexts_, sound_, account_, std::make_unique<TwoNames>(), random_).Initialize();
        // This gathers every car in the context, not just the new ones, so a test that starts a
        // second race destroys the first one's cars beforehand. The raw pointers outlive the
        // buffer because the context still holds the entities.
        std::vector<Ref<CarEntity>> buffer;
        std::vector<CarEntity*> cars;
        for (const auto& car : contexts_.car->GetEntities(buffer)) cars.push_back(car.get());
        return cars;
    }
    // The player's place differs between races, so tests look it up. With no player among the cars
    // the result is the size of the list, which must not be used as an index.
    static int PlayerIndex(const std::vector<CarEntity*>& cars) {
        return static_cast<int>(std::ranges::find_if(cars, [](CarEntity* car) { return car->isPlayer(); }) -
                                cars.begin());
    }
    // The provider goes round its shells in order: with one shell every rival gets the same, with
    // two the first two rivals get one each.
    void GiveShells(std::vector<BotShell> shells) {
        race_.ReplaceBotShellProvider(std::make_shared<CyclicObjectProvider<BotShell>>(shells));
    }
    // Fields not set here keep their defaults, which leave the car without any boost, resistance
    // or scale component.
    static BotShell Shell(CarType type, float health) {
        BotShell shell;
        shell.carType = type;
        shell.health = health;
        shell.level = 3;
        return shell;
    }

    // A fixed seed makes the draws the same in every run, so a failure can be repeated.
    engine::Random random_{7};
    testsupport::StepTime time_;
    SoundService sound_{contexts_, prefs_};
    AccountServiceImpl account_{contexts_, prefs_, random_};
    GameEntity& race_ = contexts_.game->CreateEntity();
    CreateCarReactiveSystem create_{contexts_, prefs_};
};

TEST_F(CarCreationTest, EveryCarStartsAsANamedPlaceholderWithItsLoadingView) {
    // Both tutorials add a tutorial entity, but only OfThisRace also sets a scenario definition.
    // The two online rows therefore differ in that definition alone, and it decides whether the
    // rivals are called BOT.
    enum class Tutorial { None, OfTheGarage, OfThisRace };
    struct Case {
        const char* what;
        GameMode mode;
        Tutorial tutorial;
        std::vector<std::string> botNames;  // those the rivals may carry
    };
    const Case cases[] = {
        {"online rivals take the online names, round again past the last",
         GameMode::Online,
         Tutorial::None,
         {"Alpha", "Bravo"}},
        {"a tutorial's own race has bots for rivals", GameMode::Online, Tutorial::OfThisRace, {"BOT"}},
        {"a tutorial running on from the garage leaves them their names",
         GameMode::Online,
         Tutorial::OfTheGarage,
         {"Alpha", "Bravo"}},
        {"a boss carries its race's level", GameMode::Boss, Tutorial::None, {"BOSS 3"}},
        {"other rivals wait for their model's driver", GameMode::Default, Tutorial::None, {""}},
    };
    // Left empty because its presence is all that the naming depends on here.
    const ScenarioDef script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so the cars, tutorial and scenario of the row before must go
        // first. The last two are removed only if present, since most rows set neither.
        contexts_.car->DestroyAllEntities();
        if (GameEntity* tutorial = contexts_.game->tutorialEntity()) tutorial->Destroy();
        if (contexts_.scenario->hasScenarioDef()) contexts_.scenario->RemoveScenarioDef();
        if (c.tutorial != Tutorial::None)
            contexts_.game->CreateEntity().AddTutorial(TutorialType{}, TutorialStepInfo{});
        if (c.tutorial == Tutorial::OfThisRace) contexts_.scenario->SetScenarioDef(&script);
        // The boss row's expected name, BOSS 3, takes its number from here.
        race_.ReplaceLevel(3);
        const auto cars = Start(c.mode, 4);
        ASSERT_EQ(cars.size(), 4u);
        ASSERT_EQ(std::ranges::count_if(cars, [](CarEntity* car) { return car->isPlayer(); }), 1);
        for (CarEntity* car : cars) {
            EXPECT_EQ(car->asset().name, "GUI/Cars/GUI_Cars_loading_view_spinner");
            EXPECT_EQ(car->cameraTarget().mode, CameraTargetComponent::Mode::Relative);
            if (car->isPlayer()) {
                EXPECT_EQ(car->name().value, "YOU");
                EXPECT_EQ(car->group().value, GroupComponent::Type::Allies);
            } else {
                // Only membership is checked, since which rival gets which name is left open;
                // three rivals share the two online names.
                EXPECT_NE(std::ranges::find(c.botNames, car->name().value), c.botNames.end()) << car->name().value;
                EXPECT_FALSE(car->hasGroup());
            }
        }
    }
}

TEST_F(CarCreationTest, ThePlayerRacesUnderTheNameTheyChoseAndElseAsYou) {
    const auto playerName = [&] {
        contexts_.car->DestroyAllEntities();
        const auto cars = Start(GameMode::Online, 2);
        return cars[static_cast<std::size_t>(PlayerIndex(cars))]->name().value;
    };
    // Written straight to the preferences, past SetName, so a stored name alone does not count as
    // one the player chose.
    prefs_.SetString(AccountServiceImpl::PlayerProfileName, "Player_42");
    EXPECT_EQ(playerName(), "YOU") << "a name the player never chose is not shown";
    account_.SetName("Zed");
    EXPECT_EQ(playerName(), "Zed");
}

TEST_F(CarCreationTest, OnlineRivalsAfterThePlayerJoinInTurnAtSortedMoments) {
    race_.AddLoadingTimePerCar(2);
    // Where the player stands decides how many rivals wait, and a player in the last place leaves
    // none to check, so many races are tried.
    for (int attempt = 0; attempt < 20; ++attempt) {
        contexts_.car->DestroyAllEntities();
        const auto cars = Start(GameMode::Online, 4);
        const int player = PlayerIndex(cars);
        float previous = 0;
        for (int i = 0; i < 4; ++i) {
            const CarEntity& car = *cars[static_cast<std::size_t>(i)];
            ASSERT_EQ(car.hasTimeRemaining(), i > player) << "car " << i << ", player " << player;
            if (i <= player) continue;
            const float delay = car.timeRemaining().value;
            // Carrying the previous delay forward proves the order. With the player at index 1 the
            // two rivals after it must wait at least 0.5 s, the second no less than the first, and
            // neither more than 2 * (4 - 1) = 6 s.
            EXPECT_GE(delay, std::max(previous, 0.5f));
            EXPECT_LE(delay, 2.0f * static_cast<float>(4 - player));
            previous = delay;
        }
    }
    // The joiner becomes a car once its wait has run out.
    contexts_.car->DestroyAllEntities();
    GiveShells({Shell(CarType::MonsterTruck, 40)});
    const auto cars = Start(GameMode::Online, 1);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_FALSE(cars[0]->hasTimeRemaining()) << "a player alone waits for nobody";
}

TEST_F(CarCreationTest, AJoinedCarTakesItsShellsModelHealthAndBoostsAndWaitsForTheStart) {
    BotShell boosted = Shell(CarType::MonsterTruck, 60);
    boosted.cooldownBoost = 1.25f;
    boosted.energyBoost = 0.8f;
    boosted.damageResistance = 0.5f;
    boosted.viewScale = {1.5f, 1.5f, 1.5f};
    GiveShells({Shell(CarType::MonsterTruck, 40), boosted});
    const auto cars = Start(GameMode::Default, 3);
    create_.Execute();
    const CarData& truck = *Data::Cars()->GetCarData(CarType::MonsterTruck);
    std::vector<CarEntity*> bots;
    for (CarEntity* car : cars) {
        ASSERT_TRUE(car->hasCar());
        EXPECT_EQ(car->asset().name, AssetsPathCars::GetGame(car->car().type));
        EXPECT_FLOAT_EQ(car->carEnergy().amount, car->car().data->Energy.initial);
        EXPECT_EQ(car->timeScale().value, 0) << "stands on the grid";
        EXPECT_FALSE(car->isAssetLoaded());
        if (car->isPlayer()) {
            EXPECT_EQ(car->carSortingOrder().value, 1);
            // The player's health is worked out from the slot's rarity and level, whereas a
            // rival's is the plain number in its shell.
            const Slot& slot = *car->car().slot;
            EXPECT_FLOAT_EQ(car->carHealth().max,
                            car->car().data->Health.GetHealth(slot.shell.rarityType, slot.shell.level));
            EXPECT_TRUE(slot.abilitiesLevel.has_value());
        } else {
            bots.push_back(car);
        }
    }
    ASSERT_EQ(bots.size(), 2u);
    // The bots take the shells in turn; a shell's factors of 1 add nothing.
    EXPECT_FLOAT_EQ(bots[0]->carHealth().amount, 40);
    EXPECT_FALSE(bots[0]->hasCarCardsCooldownBoost() || bots[0]->hasEnergyBoost() ||
                 bots[0]->hasCarDamageResistance() || bots[0]->hasScale());
    // In this mode Start leaves a rival's name empty; it is filled in only when the model is
    // known.
    EXPECT_EQ(bots[0]->name().value, truck.driverName);
    EXPECT_EQ(bots[0]->level().value, 3);
    EXPECT_FLOAT_EQ(bots[1]->carHealth().max, 60);
    EXPECT_FLOAT_EQ(bots[1]->carCardsCooldownBoost().value, 1.25f);
    EXPECT_FLOAT_EQ(bots[1]->energyBoost().value, 0.8f);
    EXPECT_FLOAT_EQ(bots[1]->carDamageResistance().value, 0.5f);
    EXPECT_EQ(bots[1]->scale().value, engine::Vec3(1.5f, 1.5f, 1.5f));
    // Each rival is drawn behind those made before it.
    EXPECT_LT(std::min(bots[0]->carSortingOrder().value, bots[1]->carSortingOrder().value), 0);
    EXPECT_NE(bots[0]->carSortingOrder().value, bots[1]->carSortingOrder().value);
}

TEST_F(CarCreationTest, APursuitsPoliceCarsJoinARaceUnderWay) {
    GiveShells({Shell(CarType::MonsterTruck, 40)});
    const auto cars = Start(GameMode::Pursuit, 2);
    create_.Execute();
    // A time scale of 0 is what holds a car on the grid. Here the player alone has one, so the
    // police cars move at once.
    for (CarEntity* car : cars) EXPECT_EQ(car->hasTimeScale(), car->isPlayer());
}

TEST_F(CarCreationTest, WaitsRunDownAtTheirOwnTimeScale) {
    ReduceCarTimeSystem reduce(contexts_, time_);
    CarEntity& plain = contexts_.car->CreateEntity();
    plain.AddTimeRemaining(0.1f);
    CarEntity& slow = contexts_.car->CreateEntity();
    slow.AddTimeRemaining(0.1f);
    slow.AddTimeScale(0.5f);
    time_.delta = 0.06f;
    // The first step takes 0.06 from the plain car and 0.06 * 0.5 = 0.03 from the slow one,
    // leaving 0.04 and 0.07. The second takes the plain car below zero, which removes its
    // component, and leaves the slow one 0.04.
    reduce.Execute();
    EXPECT_FLOAT_EQ(plain.timeRemaining().value, 0.04f);
    reduce.Execute();
    EXPECT_FALSE(plain.hasTimeRemaining());
    EXPECT_FLOAT_EQ(slow.timeRemaining().value, 0.04f);
}

TEST_F(CarCreationTest, StartAnimationsAreDrawnWithoutRepeatsAndTheExhaustShotNeedsATurbine) {
    RandomCarStartTypeSystem startTypes(contexts_, random_);
    startTypes.ActivateReactiveSystems();
    race_.ReplaceGameMode(GameMode::Default);
    // The emitters are bare entities, since only the map's keys matter to the draw, and the car
    // needs no data or slot for it.
    const auto carWith = [&](std::initializer_list<EmitterType> emitters) -> CarEntity& {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        auto map = std::make_shared<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>>();
        for (EmitterType type : emitters) (*map)[type] = Ref<EmitterEntity>(contexts_.emitter->CreateEntity());
        car.AddCarEmitters(map);
        return car;
    };
    // Each round uses up two pools, so the next begins with a full one. The gun car cannot take
    // the exhaust shot and so leaves it for the turbine car; the last two cars then share a fresh
    // pool.
    for (int round = 0; round < 10; ++round) {
        CarEntity& gun = carWith({EmitterType::Gun});
        startTypes.Execute();
        EXPECT_EQ(gun.carStartType().value, StartType::SlipWheels);
        CarEntity& last = carWith({EmitterType::Turbine});
        startTypes.Execute();
        EXPECT_EQ(last.carStartType().value, StartType::ExhaustPipeShot) << "what the pool had left";
        CarEntity& first = carWith({EmitterType::Turbine});
        CarEntity& second = carWith({EmitterType::Turbine});
        // Both cars are drawn for in one Execute, and either may get either animation, so only
        // their difference is checked.
        startTypes.Execute();
        EXPECT_NE(first.carStartType().value, second.carStartType().value) << "drawn from one new pool";
    }
}

TEST_F(CarCreationTest, CardsGiveTheirCarTheEmittersTheyNeed) {
    SetTypeEmitterSystem emitters(contexts_);
    emitters.ActivateReactiveSystems();
    CarEntity& car = contexts_.car->CreateEntity();
    // The second rocket must not double the emitters and the None card must add none, so the car
    // ends with exactly one rocket's set.
    for (CardType type : {CardType::Rocket, CardType::Rocket, CardType::None}) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        card.AddHandler(Ref<CarEntity>(car));
    }
    emitters.Execute();
    const auto needed = CardsDataExtension::GetCardEmitters(*Data::Cards(), CardType::Rocket);
    ASSERT_TRUE(car.hasCarEmitters());
    EXPECT_EQ(car.carEmitters().value->size(), needed.size());
    for (const auto& [type, emitter] : *car.carEmitters().value) {
        EXPECT_EQ(emitter->emitter().type, type);
        EXPECT_EQ(emitter->handler().value.get(), &car);
    }
}

TEST_F(CarCreationTest, TheRaceEndTakesEveryCarWithIt) {
    GiveShells({Shell(CarType::MonsterTruck, 40)});
    // The loading time lets online rivals be caught still waiting, and create_ never runs, so the
    // teardown must also reach cars that are mere placeholders.
    race_.AddLoadingTimePerCar(5);
    const auto cars = Start(GameMode::Online, 3);
    CarEntity& wreck = contexts_.car->CreateEntity();
    wreck.isCarKilled(true);
    CarEntity& damage = contexts_.car->CreateEntity();
    damage.AddDamageInstance(3);
    TearDownGameCarSystem(contexts_).TearDown();
    // The teardown marks the entities instead of removing them, so the pointers can still be read.
    // The damage entity lives in the same context but is no car, and stays unmarked.
    for (CarEntity* car : cars) EXPECT_TRUE(car->isDestroyed());
    EXPECT_TRUE(wreck.isDestroyed());
    EXPECT_FALSE(damage.isDestroyed());
}

}  // namespace
}  // namespace game
