/*
 * Drives the systems that turn hits and heals into health changes, floating numbers, explosion
 * sounds and kill call-outs, and checks the outcome after whole steps. A hit is an entity of its
 * own that points at its car, while a heal is a component on the car. Either way the amount
 * changes health and also gathers in a car-context entity before it appears as a UI entity, so
 * tests need one step to see health and a further one to see a number. The shield and Road Giants
 * tests call their classes directly instead of going through the stepped chain.
 */
#include "game/race/cars/car_health_systems.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/random.h"
#include "engine/ecs/systems.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/view_service.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/sound.h"
#include "game/model/ui.h"
#include "game/race/cars/car_creation_systems.h"
#include "game/types/game_mode.h"
#include "game/types/mini_event_type.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Stands in for the view preloader and records the requested paths, so a test can check which
// prefabs were asked for, how often and in what order.
class NoPreloads final : public IViewPreloader {
public:
    void Preload(const std::string& path) override { paths.push_back(path); }
    void Clear() override {}
    std::vector<std::string> paths;
};

// The damage pipeline of one car, stepped as the race steps it: the count-down of waiting numbers first, then the
// chain, then every cleanup.
class CarHealthTest : public testsupport::ShippedContentTest {
protected:
    // Runs once before the suite's first fixture is built, so the content types are registered by
    // the time a test needs them.
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
    }

    CarHealthTest() {
        // At 60 steps a second, waits can be counted in steps: 0.5 s is 30 steps, and Step(60) is
        // one second.
        time_.delta = 1.0f / 60;
        // The order of these systems is part of what is tested. Resistance and absorption come
        // before gathering, so a number shows what is left of a hit: 20 damage with 15 absorbed
        // reads 5. Destruction comes last, after health has been reduced, so a car dies in the
        // same step as the hit that kills it.
        systems_.Add<ReduceCarTimeSystem>(contexts_, time_);
        systems_.Add<CarDamageInstanceSystem>(contexts_);
        systems_.Add<CarDamageReduceSystem>(contexts_);
        absorbAt_ = &systems_.Add<CarDamageAbsorbSystem>(contexts_);
        systems_.Add<CarDamageGatherSystem>(contexts_);
        systems_.Add<IncomingDamageRemovedSystem>(contexts_);
        systems_.Add<CarGatheredDamageShowAndDestroySystem>(contexts_, preloads_);
        systems_.Add<CarHealingGatherSystem>(contexts_);
        systems_.Add<HealingRemovedSystem>(contexts_);
        systems_.Add<CarGatheredHealingShowSystem>(contexts_, preloads_);
        systems_.Add<CarHealedSystem>(contexts_);
        systems_.Add<CarHealthReduceByDamageSystem>(contexts_);
        systems_.Add<DestroyCarByDamageSystem>(contexts_, sound_, vibration_, random_,
                                               [this](const CarEntity& car) { calledOut_.push_back(&car); });
        systems_.Initialize();
        systems_.ActivateReactiveSystems();
    }

    CarEntity& RaceCar(float health, float max) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        car.AddCarHealth(health, max);
        return car;
    }
    // Each call makes a separate entity, so several hits can land on one car in one step and each
    // keeps its own card.
    void Hit(CarEntity& car, float amount, CardType card = CardType::Rocket) {
        CarEntity& hit = contexts_.car->CreateEntity();
        hit.AddDamageInstance(amount);
        hit.AddTarget(Ref<CarEntity>(car));
        hit.AddCard(card);
    }
    // The shields' stage: what they take from this step's damage.
    void Absorb(CarEntity& car, float amount) { pendingAbsorb_.emplace_back(&car, amount); }
    // Runs whole steps: Execute, then Cleanup, then removal of flagged entities. Absorption queued
    // by Absorb is put on the cars just before the first Execute and the queue is emptied, so it
    // counts for one step however many are run.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            for (auto [car, amount] : pendingAbsorb_) car->ReplaceAbsorbingAmount(amount);
            pendingAbsorb_.clear();
            systems_.Execute();
            systems_.Cleanup();
            // Flagged entities are really destroyed here, except those with a Car component. Dead
            // cars stay, so tests can still read their flags and health through the references
            // they hold.
            for (const auto& e : contexts_.car->GetEntities(cars_)) {
                if (e->isDestroyed() && !e->hasCar()) e->Destroy();
            }
        }
    }
    // Returns the values of the healing or the damage numbers in the UI context. Nothing here
    // removes shown numbers, so they pile up over steps until a test clears the context.
    std::vector<float> Numbers(bool healing) {
        std::vector<float> values;
        std::vector<Ref<UiEntity>> ui;
        for (const auto& e : contexts_.ui->GetEntities(ui)) {
            if (healing && e->hasCarHealing()) values.push_back(e->carHealing().value);
            if (!healing && e->hasCarIncomingDamage()) values.push_back(e->carIncomingDamage().value);
        }
        return values;
    }

    // The services and the preloader are declared above systems_, so they exist before the systems
    // that are given them and are destroyed after them.
    engine::Random random_{3};
    testsupport::StepTime time_;
    NoPreloads preloads_;
    SoundService sound_{contexts_, prefs_};
    VibrationService vibration_{contexts_};
    engine::ecs::Systems systems_;
    engine::ecs::System* absorbAt_ = nullptr;
    std::vector<std::pair<CarEntity*, float>> pendingAbsorb_;
    std::vector<Ref<CarEntity>> cars_;
    std::vector<const CarEntity*> calledOut_;  // the cars the kill call-out was asked about
};

TEST_F(CarHealthTest, AStepsHitsAreSummedCappedScaledAbsorbedAndTakenFromHealth) {
    struct Case {
        const char* what;
        float health, max;
        std::vector<float> hits;
        std::optional<float> resistance;
        float absorbed;
        std::optional<float> left;  // none: destroyed
        std::vector<float> numbers;
    };
    // The cap is the car's maximum, not its remaining health: 30 + 40 on a car with 50 left still
    // shows 70, while 80 + 80 shows 100. Resistance is a factor on the damage, so 0.5 turns 30
    // into 15 and 0 lets nothing through. A leftover of 0.5 is taken from health but not shown,
    // while 0.75 is shown unrounded.
    const Case cases[] = {
        {"hits add up and destroy", 50, 100, {30, 40}, {}, 0, {}, {70}},
        {"capped at the whole health", 100, 100, {80, 80}, {}, 0, {}, {100}},
        {"resistance halves", 100, 100, {30}, 0.5f, 0, 85, {15}},
        {"resistance 0 is immunity", 100, 100, {30}, 0.0f, 0, 100, {}},
        {"all absorbed", 100, 100, {20}, {}, 20, 100, {}},
        {"partly absorbed", 100, 100, {20}, {}, 15, 95, {5}},
        {"absorbed but a sliver that would read -0", 100, 100, {20}, {}, 19.5f, 99.5f, {}},
        {"a sliver that reads -1", 100, 100, {20}, {}, 19.25f, 99.25f, {0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both contexts are emptied, as numbers left by an earlier case would be counted by
        // Numbers in this one.
        contexts_.car->DestroyAllEntities();
        contexts_.ui->DestroyAllEntities();
        CarEntity& car = RaceCar(c.health, c.max);
        if (c.resistance) car.AddCarDamageResistance(*c.resistance);
        for (float hit : c.hits) Hit(car, hit);
        if (c.absorbed > 0) Absorb(car, c.absorbed);
        Step(2);  // the hit, then its number
        EXPECT_EQ(car.isDestroyed(), !c.left.has_value());
        EXPECT_EQ(Numbers(false), c.numbers);
        if (c.left) {
            EXPECT_FLOAT_EQ(car.carHealth().amount, *c.left);
            EXPECT_FALSE(car.hasDamage() || car.hasAbsorbingAmount()) << "one step only";
        }
    }
}

TEST_F(CarHealthTest, ABurstOfHitsShowsItsFirstNumberAtOnceAndGathersTheRest) {
    CarEntity& car = RaceCar(1000, 1000);
    Hit(car, 5);
    Step();
    EXPECT_TRUE(Numbers(false).empty()) << "shown in the next step";
    Hit(car, 3);
    Step();
    EXPECT_EQ(Numbers(false), std::vector<float>{8}) << "the next step's hit joins the first number";
    // Hit on every step: each further number collects for 0.85 s, about 51 steps, before it shows.
    for (int i = 0; i < 45; ++i) {
        Hit(car, 1);
        Step();
    }
    // The 45 hits fall short of the 51 steps a further number collects for, so the first is still
    // the only one shown. The 15 hits below bring the count to 60 and push the second number out.
    EXPECT_EQ(Numbers(false).size(), 1u);
    for (int i = 0; i < 15; ++i) {
        Hit(car, 1);
        Step();
    }
    ASSERT_EQ(Numbers(false).size(), 2u);
    // A quiet step ends the burst; once the last number has shown, the next hit shows at once again.
    Step(60);
    // The total is 5 + 3 + 45 + 15 = 68. Comparing the sum of the numbers with the health lost
    // catches a hit that is dropped or counted twice while one number hands over to the next.
    float shown = 0;
    for (float value : Numbers(false)) shown += value;
    EXPECT_FLOAT_EQ(shown, 68) << "every point of damage is shown once";
    EXPECT_FLOAT_EQ(car.carHealth().amount, 1000 - 68);
    Hit(car, 7);
    Step(2);
    EXPECT_FLOAT_EQ(Numbers(false).back(), 7);
}

// A damage number names the cards of the hits it sums, each once, in the order they first hit, from the hits
// themselves: a jump's cost to its own car, which comes with no ability's result, names the jump, and a burst of
// flames with a mine in it names both.
TEST_F(CarHealthTest, ADamageNumberNamesTheCardsOfTheHitsItSums) {
    // A number without HitCards yields an empty list rather than being left out, so the result has
    // one entry for each damage number.
    const auto namedCards = [&] {
        std::vector<std::vector<CardType>> named;
        std::vector<Ref<UiEntity>> ui;
        for (const auto& e : contexts_.ui->GetEntities(ui)) {
            if (e->hasCarIncomingDamage())
                named.push_back(e->hasHitCards() ? *e->hitCards().cards : std::vector<CardType>{});
        }
        return named;
    };
    CarEntity& car = RaceCar(1000, 1000);
    CarEntity& other = RaceCar(1000, 1000);
    // Two cars are hit in the same step with different cards to show that numbers and their cards
    // are kept apart by car.
    Hit(car, 20, CardType::BoomJump);
    Hit(other, 5, CardType::Rocket);
    Step(2);
    EXPECT_EQ(namedCards(), (std::vector<std::vector<CardType>>{{CardType::BoomJump}, {CardType::Rocket}}));
    // The pause ends the burst, so the next hit opens a fresh number, and clearing the UI leaves
    // only that one to look at.
    Step(60);
    contexts_.ui->DestroyAllEntities();
    Hit(car, 2, CardType::Flamethrower);
    Step();
    // The second flame hit adds its 2 points but no second name: 2 + 10 + 2 = 14, with
    // Flamethrower first because it hit first.
    Hit(car, 10, CardType::Mine);
    Hit(car, 2, CardType::Flamethrower);
    Step();
    EXPECT_EQ(namedCards(), (std::vector<std::vector<CardType>>{{CardType::Flamethrower, CardType::Mine}}));
    EXPECT_EQ(Numbers(false), std::vector<float>{14});
}

// A number that gathers over a car without cards named yet, as any stage may start one, takes the cards of the hits
// that join it and shows the sum; one that shows with none names none.
TEST_F(CarHealthTest, ANumberStartedWithoutCardsGathersAndShows) {
    CarEntity& car = RaceCar(1000, 1000);
    // Builds a gathering number by hand, with its car, wait and value but no HitCards.
    const auto gathering = [&](float value, float wait) -> CarEntity& {
        CarEntity& number = contexts_.car->CreateEntity();
        number.AddHandler(Ref<CarEntity>(car));
        number.AddTimeRemaining(wait);
        number.AddCarGatheredDamage(value);
        return number;
    };
    // The wait of 0.5 s is 30 steps, so the number is still gathering after the first step, when
    // its cards are read, and has shown 4 + 6 = 10 after 40 more.
    CarEntity& joined = gathering(4, 0.5f);
    Hit(car, 6, CardType::Mine);
    Step();
    ASSERT_TRUE(joined.hasHitCards());
    EXPECT_EQ(*joined.hitCards().cards, std::vector<CardType>{CardType::Mine});
    Step(40);
    EXPECT_EQ(Numbers(false), std::vector<float>{10});
    contexts_.ui->DestroyAllEntities();
    gathering(3, 0);
    Step(2);
    std::vector<Ref<UiEntity>> ui;
    const auto shown = contexts_.ui->GetEntities(ui);
    // Asserted rather than expected, because the lines below index the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->hasHitCards());
    EXPECT_FLOAT_EQ(shown[0]->carIncomingDamage().value, 3);
}

TEST_F(CarHealthTest, HealingFillsUpToTheMaximumAndShowsWholePointsOnly) {
    struct Case {
        float health, max, healed;
        float after;
        std::vector<float> numbers;
    };
    // The number is what health really gained: 50 healed at 90 of 100 shows 10. At 99.5 the gain
    // is only 0.5, which fills the car but shows nothing.
    for (const Case& c : {Case{90, 100, 50, 100, {10}}, Case{99.5f, 100, 0.6f, 100, {}}, Case{40, 100, 25, 65, {25}}}) {
        contexts_.car->DestroyAllEntities();
        contexts_.ui->DestroyAllEntities();
        CarEntity& car = RaceCar(c.health, c.max);
        car.AddCarHealed(c.healed);
        Step(2);
        EXPECT_FLOAT_EQ(car.carHealth().amount, c.after);
        EXPECT_FLOAT_EQ(car.carHealth().max, c.max);
        EXPECT_EQ(Numbers(true), c.numbers);
    }
}

TEST_F(CarHealthTest, NumbersDieWithTheirCarAndWithTheRace) {
    CarEntity& car = RaceCar(50, 100);
    CarEntity& other = RaceCar(50, 100);
    // Heals on three steps running: the first number shows at once, the third heal opens one that collects.
    for (int i = 0; i < 3; ++i) {
        car.ReplaceCarHealed(5);
        other.ReplaceCarHealed(5);
        Step();
    }
    // Counts the healing numbers still waiting; those already flagged as destroyed are left out,
    // though their entities may still exist.
    const auto gathering = [&] {
        return contexts_.car
            ->GetGroup(CarMatcher::AllOf({CarMatcher::CarGatheredHealing()}).NoneOf({CarMatcher::Destroyed()}))
            .count();
    };
    ASSERT_EQ(gathering(), 2u);
    // Its car is destroyed, and the link to it goes: the number never shows and is gone once its wait ends.
    car.isDestroyed(true);
    // The group matches on CarGatheredHealing alone, so removing a handler does not change the
    // group while it is being walked.
    contexts_.car->GetGroup(CarMatcher::CarGatheredHealing()).ForEach([&](CarEntity& number) {
        if (number.handler().value.get() == &car) number.RemoveHandler();
    });
    // Taken before the wait runs out, so the difference afterwards is exactly the numbers that
    // were still gathering.
    const std::size_t shown = Numbers(true).size();
    Step(60);
    EXPECT_EQ(Numbers(true).size(), shown + 1) << "only the other car's";
    EXPECT_EQ(gathering(), 0u);
    // Still gathering as the race ends: gone with it.
    for (int i = 0; i < 3; ++i) {
        other.ReplaceCarHealed(1);
        Step();
    }
    ASSERT_EQ(gathering(), 1u);
    // Shown numbers that no view has played out yet (the race's last step made them) go with the race too.
    Hit(other, 7);
    Step(2);
    ASSERT_EQ(Numbers(false), std::vector<float>{7});
    // No step follows, so the numbers have to be flagged by TearDown itself.
    systems_.TearDown();
    EXPECT_EQ(gathering(), 0u);
    std::vector<Ref<UiEntity>> ui;
    for (const auto& number : contexts_.ui->GetEntities(ui)) {
        EXPECT_TRUE(number->isDestroyed()) << "a number outlived its race";
    }
    // Comparing the whole list also checks that each path is requested once, damage before
    // healing, as the systems were added.
    EXPECT_EQ(preloads_.paths,
              (std::vector<std::string>{"GUI/Cars/GUI_Cars_Incoming_Damage", "GUI/Cars/GUI_Cars_Healing"}));
}

TEST_F(CarHealthTest, CarsDestroyedInOneStepMakeOneExplosionAndAFinishedCarIsLeftAlone) {
    std::vector<CarEntity*> cars{&RaceCar(10, 100), &RaceCar(10, 100), &RaceCar(10, 100)};
    for (CarEntity* car : cars) Hit(*car, 50);
    CarEntity& finished = RaceCar(10, 100);
    finished.isFinished(true);
    Hit(finished, 50);
    // One step is enough, since the damage, the destruction and the sound all belong to the step
    // of the hit.
    Step();
    for (CarEntity* car : cars) EXPECT_TRUE(car->isDestroyed());
    EXPECT_FALSE(finished.isDestroyed());
    EXPECT_FLOAT_EQ(finished.carHealth().amount, 10);
    std::vector<Ref<SoundEntity>> sounds;
    EXPECT_EQ(contexts_.sound->GetEntities(sounds).size(), 1u) << "one explosion for the three";
}

// The kill call-out is asked about each car that dies of damage, before the car is flagged; never in a pursuit, where
// the police waves have call-outs of their own.
TEST_F(CarHealthTest, ACarKilledByDamageIsCalledOutOutsideAPursuit) {
    GameEntity& race = contexts_.game->CreateEntity();
    race.isActiveRace(true);
    for (const GameMode mode : {GameMode::Online, GameMode::Pursuit}) {
        race.ReplaceGameMode(mode);
        calledOut_.clear();
        // Each mode needs a new car, as the one from the previous round is already flagged as
        // destroyed.
        CarEntity& car = RaceCar(10, 100);
        Hit(car, 50);
        Step();
        EXPECT_TRUE(car.isDestroyed());
        EXPECT_EQ(calledOut_,
                  mode == GameMode::Pursuit ? std::vector<const CarEntity*>{} : std::vector<const CarEntity*>{&car})
            << static_cast<int>(mode);
    }
}

TEST_F(CarHealthTest, AShieldOrFlashOfTheCarBlocksIt) {
    CarEntity& car = RaceCar(100, 100);
    CarEntity& other = RaceCar(100, 100);
    DamageBlockers blockers(contexts_);
    EXPECT_FALSE(blockers.HasFullBlock(car));
    AbilityEntity& shield = contexts_.ability->CreateEntity();
    shield.AddHandler(Ref<CarEntity>(car));
    shield.isAbsorbingShieldElement(true);
    // An absorbing shield is reported only by HasAbsorbingShield; it is neither a full block nor a
    // plain shield.
    EXPECT_FALSE(blockers.HasFullBlock(car));
    EXPECT_TRUE(blockers.HasAbsorbingShield(car));
    EXPECT_FALSE(blockers.HasShield(car));
    AbilityEntity& flash = contexts_.ability->CreateEntity();
    flash.AddHandler(Ref<CarEntity>(car));
    flash.isFlash(true);
    EXPECT_TRUE(blockers.HasFullBlock(car));
    EXPECT_FALSE(blockers.HasFullBlock(other));
    // Only the flag is set and the entity stays in its context, so the check has to look at the
    // flag and not just at the entity's presence.
    flash.isDestroyed(true);
    EXPECT_FALSE(blockers.HasFullBlock(car)) << "a destroyed flash blocks nothing";
}

// A push, slow or burn goes through the shields that only heal or speed the car; a strike's knock-back goes through
// the overcharged shield alone.
TEST_F(CarHealthTest, EachShieldStopsTheHitsAndKnockBacksOfItsKind) {
    struct Case {
        const char* shield;
        // A plain function pointer is enough to put each shield's component on, because the
        // lambdas capture nothing.
        void (*put)(AbilityEntity&);
        bool stopsHit;
        bool stopsKnockBack;
    };
    const Case cases[] = {
        {"shield", [](AbilityEntity& e) { e.isShieldElement(true); }, true, true},
        {"flash", [](AbilityEntity& e) { e.isFlash(true); }, true, true},
        {"absorbing shield", [](AbilityEntity& e) { e.isAbsorbingShieldElement(true); }, true, true},
        {"healing shield", [](AbilityEntity& e) { e.AddHealingShieldElement(0.5F); }, false, true},
        {"absorbing turbo", [](AbilityEntity& e) { e.isAbsorbingTurboElement(true); }, false, true},
        {"overcharged shield", [](AbilityEntity& e) { e.isOverchargedShieldElement(true); }, true, false},
    };
    // One instance serves all cases, so it has to see shields added and flagged after it was
    // built.
    DamageBlockers blockers(contexts_);
    for (const Case& c : cases) {
        // A new car for each case starts unblocked, whatever shields earlier cases left behind on
        // theirs.
        CarEntity& car = RaceCar(100, 100);
        EXPECT_FALSE(blockers.StopsHit(car));
        EXPECT_FALSE(blockers.StopsKnockBack(car));
        AbilityEntity& shield = contexts_.ability->CreateEntity();
        shield.AddHandler(Ref<CarEntity>(car));
        c.put(shield);
        EXPECT_EQ(blockers.StopsHit(car), c.stopsHit) << c.shield;
        EXPECT_EQ(blockers.StopsKnockBack(car), c.stopsKnockBack) << c.shield;
        shield.isDestroyed(true);
        EXPECT_FALSE(blockers.StopsHit(car) || blockers.StopsKnockBack(car)) << "a destroyed " << c.shield;
    }
}

TEST_F(CarHealthTest, ARoadGiantsRaceDoublesEveryCarsHealthAtTheGo) {
    CreateMiniEventHealthSystem giants(contexts_);
    // Activated before the countdown is removed, so that the removal is there to react to when
    // Execute runs.
    giants.ActivateReactiveSystems();
    GameEntity& race = contexts_.game->CreateEntity();
    race.isActiveRace(true);
    race.AddMiniEventType(MiniEventType::RoadGiants);
    CarEntity& car = RaceCar(300, 300);
    contexts_.game->SetTimeToStartGame(0);
    contexts_.game->RemoveTimeToStartGame();
    giants.Execute();
    // Amount and maximum both double, so a full car is still full after the change.
    EXPECT_FLOAT_EQ(car.carHealth().amount, 600);
    EXPECT_FLOAT_EQ(car.carHealth().max, 600);
}

TEST_F(CarHealthTest, ADangerSpaceRaceMakesRocketsAndMinesHitHarder) {
    struct Case {
        std::optional<MiniEventType> event;
        CardType card;
        float healthLeft;
    };
    // Under DangerSpace a rocket or mine hit of 200 counts as 300, leaving 700 of 1000. The
    // flamethrower, another event and a race without one all keep the plain 200.
    for (const Case& c : {Case{MiniEventType::DangerSpace, CardType::Rocket, 700},
                          Case{MiniEventType::DangerSpace, CardType::Mine, 700},
                          Case{MiniEventType::DangerSpace, CardType::Flamethrower, 800},
                          Case{MiniEventType::RoadGiants, CardType::Rocket, 800}, Case{{}, CardType::Mine, 800}}) {
        SCOPED_TRACE(static_cast<int>(c.card));
        std::vector<Ref<GameEntity>> races;
        // Earlier races are destroyed so that the new one, with this case's event, is the only
        // active race.
        for (const auto& old : contexts_.game->GetEntities(races)) old->Destroy();
        GameEntity& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        if (c.event) race.AddMiniEventType(*c.event);
        CarEntity& car = RaceCar(1000, 1000);
        Hit(car, 200, c.card);
        Step();
        EXPECT_FLOAT_EQ(car.carHealth().amount, c.healthLeft);
    }
}

}  // namespace
}  // namespace game
