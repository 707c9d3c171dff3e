/*
 * Checks which clip the driver plays on track 0 as race events reach his car. A test changes
 * entities inside After, which puts the driver on his idle, applies the change, delivers the
 * entity events and reads back the clip's name. Reading "car_idle" therefore means that the driver
 * did not react. Entities keep their components from one After to the next, so later steps in a
 * test build on earlier ones.
 */
#include "game/race/views/character_animation_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "game/model/ability.h"
#include "game/model/game.h"
#include "game/types/ability_result_type.h"
#include "game/types/game_mode.h"
#include "tests/game/race/views/car_view_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// The driver of a real car, with the game's clock and the entity events that the race delivers.
class CharacterAnimationTest : public CarViewTest {
protected:
    // The clock and services are set up before the car is made, so its view is bound with them in
    // place. The closing Deliver flushes the events of the car's making, so that they don't mix
    // with a test's first moment.
    CharacterAnimationTest() {
        time_->delta = 1.0f / 60;
        time_->realtime = 5;
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition(
                            [this](Contexts&, Services::Properties& made) { made.timeService = time_; }));
        // Skeletons advance only through this callback; without it a reaction would never end and
        // give way to the idle.
        animationPhase_ = loop_.Add(engine::FramePhase::Animation,
                                    [this](const engine::GameTime& time) { animation_.Update(time.deltaTime); });
        node_ = &MakeCar(CarType::Taxi);
        Deliver();
    }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    // The car made in the constructor. A rival created straight from the context has no view and
    // is not in cars_.
    CarEntity& car() { return *cars_.front(); }
    engine::SkeletonAnimation& driver() { return *node_->GetScript<CharacterAnimationBehaviour>()->skeletonAnimation; }
    // Answers an empty string when the track has no entry.
    std::string Playing() {
        const auto& entry = driver().state().current(0);
        return entry ? entry->clip().name : "";
    }
    void Deliver() {
        carEvents_.Execute();
        abilityEvents_.Execute();
        gameEvents_.Execute();
    }
    // Makes a new entity at each call, so a mark set on one ability never counts for the next.
    AbilityEntity& AbilityOf(CarEntity& handler) {
        AbilityEntity& ability = contexts().ability->CreateEntity();
        ability.AddHandler(Ref(handler));
        return ability;
    }
    static engine::ecs::Ref<CarEntity> Ref(CarEntity& car) { return engine::ecs::Ref<CarEntity>(car); }
    // Plays a moment of the race and answers what the driver plays then, back on his idle first.
    std::string After(const std::function<void()>& moment) {
        // Resets the track only. What the moment changes on the entities stays, and so does
        // whatever the behaviour remembers.
        driver().SetAnimation(0, "car_idle", true);
        moment();
        Deliver();
        return Playing();
    }

    // The services hold this same object, so setting realtime in a test moves the time that the
    // views read.
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    CarEventSystems carEvents_{contexts()};
    AbilityEventSystems abilityEvents_{contexts()};
    GameEventSystems gameEvents_{contexts()};
    engine::Connection animationPhase_;
    engine::Node* node_ = nullptr;
};

TEST_F(CharacterAnimationTest, TheDriverReactsToWhatHappensToHisOwnCarOnly) {
    CarEntity& rival = contexts().car->CreateEntity();
    EXPECT_EQ(After([&] { car().AddDamage(5); }), "car_emotions_pain");
    EXPECT_EQ(After([&] { AbilityOf(car()).isRocketElement(true); }), "car_emotions_shot");
    EXPECT_EQ(After([&] { AbilityOf(rival).isRocketElement(true); }), "car_idle") << "another car's rocket";
    // Handler, rocket mark and target are all set before the one delivery, so the driver sees a
    // complete rocket aimed at him.
    EXPECT_EQ(After([&] {
                  AbilityEntity& rocket = AbilityOf(rival);
                  rocket.isRocketElement(true);
                  rocket.AddTarget(Ref(car()));
              }),
              "car_emotions_surprised");
    EXPECT_EQ(After([&] {
                  AbilityEntity& rocket = AbilityOf(car());
                  rocket.isRocketElement(true);
                  rocket.AddTarget(Ref(rival));
              }),
              "car_emotions_shot")
        << "his own rocket at a rival is a shot, not a danger";
    EXPECT_EQ(After([&] { AbilityOf(car()).AddAbilityResult(AbilityResultType::Blocked); }), "car_emotions_angry");
    EXPECT_EQ(After([&] { car().isOnBump(true); }), "car_emotions_jump");
    // One pass of a reaction, then the idle.
    EXPECT_EQ(driver().state().current(0)->loop(), false);
    Run(1);
    EXPECT_EQ(Playing(), "car_idle");

    // Delivered together with the damage below, which is replaced rather than added because the
    // car still has the component from the first check.
    car().isFinished(true);
    EXPECT_EQ(After([&] { car().ReplaceDamage(5); }), "car_idle") << "a finished driver has done reacting";
}

// The second success comes 0.3 seconds after the first. After has already put the idle back by
// then, so it is the elapsed time and not the clip on the track that holds the second cheer back.
// A block at that same instant still gets through.
TEST_F(CharacterAnimationTest, TwoSuccessesWithinACheerPlayOneAndABlockReplacesIt) {
    time_->realtime = 10;
    const std::string first = After([&] { AbilityOf(car()).AddAbilityResult(AbilityResultType::Success); });
    EXPECT_TRUE(first == "car_emotions_win" || first == "car_emotions_hit") << first;
    time_->realtime = 10.3f;
    EXPECT_EQ(After([&] { AbilityOf(car()).AddAbilityResult(AbilityResultType::Success); }), "car_idle");
    EXPECT_EQ(After([&] { AbilityOf(car()).AddAbilityResult(AbilityResultType::Blocked); }), "car_emotions_angry");
}

// The place taken during the countdown gets no reaction but is remembered: going from 2 to 3
// afterwards is a loss and brings rage, and going from 3 to 1 is a gain and brings a taunt.
TEST_F(CharacterAnimationTest, PlacesCountOnlyOnceTheRaceIsUnderWay) {
    contexts().game->SetTimeToStartGame(2);
    Deliver();
    EXPECT_EQ(Playing(), "car_idle_smile");
    EXPECT_EQ(After([&] { car().AddPlace(2); }), "car_idle") << "the countdown";
    contexts().game->RemoveTimeToStartGame();
    EXPECT_EQ(After([&] { car().ReplacePlace(3); }), "car_emotions_rage") << "judged against the place of the grid";
    EXPECT_EQ(After([&] { car().ReplacePlace(1); }), "car_emotions_taunt");
}

TEST_F(CharacterAnimationTest, TheFinishingPlaceHasItsPoseAndSecondOnlineItsOwn) {
    GameEntity& race = contexts().game->CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Online);
    // A finish is a separate game entity that names the car as its handler and carries the place;
    // the car itself is not changed. Each call makes a new record, so one driver can be finished
    // several times over.
    const auto finish = [&](int place) {
        return After([&] {
            GameEntity& record = contexts().game->CreateEntity();
            record.AddHandler(Ref(car()));
            record.AddPlace(place);
        });
    };
    EXPECT_EQ(finish(2), "2d_place");
    EXPECT_EQ(finish(3), "3d_place");
    EXPECT_EQ(finish(4), "4th_place");
    // Only part of the name is matched, as the winner's clip may have more to its name than the
    // place.
    EXPECT_NE(finish(1).find("1st_place"), std::string::npos);
    // Outside the online mode second place has no pose of its own and shares those of third and
    // fourth, so either is accepted. Unlike a reaction, the pose loops.
    race.ReplaceGameMode(GameMode::Default);
    const std::string second = finish(2);
    EXPECT_TRUE(second == "3d_place" || second == "4th_place") << second;
    EXPECT_TRUE(driver().state().current(0)->loop());
}

}  // namespace
}  // namespace game
