/*
 * Drives the race's call-outs from their making to their end: the announcer service creates them
 * as UI entities or refuses them, and the systems give them a view, end the older one when a new
 * one comes, and react to speed effects and to the end of the first "Wanted". The fixture puts
 * together the few services these systems need and a clock of 60 steps a second, so a test moves
 * time only through Steps. The pursuit tests go on to the tutorial, which freezes the race by time
 * scales of 0 and frees it by removing them.
 */
#include "game/race/flow/announcer_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/sound/sounds_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/model/pursuit.h"
#include "game/model/ui.h"
#include "game/race/flow/announcer_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/race_content_types.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The race's call-outs over the shipped content: a block of two seconds between two of them.
class AnnouncerSystemsTest : public testsupport::ShippedContentTest {
protected:
    // Googletest calls this once, before the first fixture of the suite is constructed, so the
    // types are registered by then.
    static void SetUpTestSuite() {
        testsupport::RegisterRaceContentTypes();
        RegisterSoundDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
    }

    AnnouncerSystemsTest() {
        // With this delta 60 steps make one second, and the two-second block lasts 120.
        time_->delta = 1.0f / 60;
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                made.timeService = time_;
                made.viewService = std::make_shared<EngineViewService>(contexts);
                made.vibrationService = std::make_shared<VibrationService>(contexts);
                made.soundService = std::make_shared<SoundService>(contexts, prefs_);
                made.announcerService = std::make_shared<AnnouncerService>(contexts);
                // The fixture owns prefs_. The empty deleter lets the services share it without
                // trying to delete a member of the fixture.
                made.prefsService = std::shared_ptr<PrefsService>(&prefs_, [](PrefsService*) {});
                // Takes the view service by reference, so that one has to be made earlier in this
                // function.
                made.tutorialService = std::make_shared<TutorialService>(contexts, prefs_, *made.viewService);
            }));
        contexts_.game->SetGameState(GameState::Game);
        // Held by pointer and built here because it needs the services after Initialize has filled
        // them.
        systems_ = std::make_unique<AnnouncerSystems>(contexts_, services_);
        systems_->ActivateReactiveSystems();
    }
    // The body of a destructor runs before the members go, so the systems are torn down while
    // contexts and services still exist.
    ~AnnouncerSystemsTest() override { systems_->TearDown(); }

    AnnouncerService& Announcers() { return *services_.announcerService(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            systems_->Execute();
            systems_->Cleanup();
        }
    }
    // The call-outs not yet gone, in the order they were made.
    std::vector<AnnouncerType> Live() {
        std::vector<AnnouncerType> types;
        std::vector<Ref<UiEntity>> entities;
        for (const auto& entity : contexts_.ui->GetEntities(entities)) {
            // An ended call-out is only flagged, and may still be in the context, so flagged ones
            // are left out.
            if (entity->hasAnnouncer() && !entity->isDestroyed()) types.push_back(entity->announcer().type);
        }
        return types;
    }

    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    std::unique_ptr<AnnouncerSystems> systems_;
};

// A call-out that respects the block is refused for the block's time after any other, also one that ignored it;
// a new call-out ends the one on screen at once.
TEST_F(AnnouncerSystemsTest, OneCallOutAtATimeAndABlockAfterEach) {
    ASSERT_NE(Announcers().CreateAnnouncer(AnnouncerType::Three, true, true), nullptr);
    EXPECT_EQ(Announcers().CreateAnnouncer(AnnouncerType::NiceShot, false, true), nullptr) << "blocked";
    // The second argument lets it through although the block from "Three" is still running;
    // "NiceShot", without it, was refused just above.
    UiEntity* go = Announcers().CreateAnnouncer(AnnouncerType::Go, true, true);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->asset().name, AnnouncerService::GetAssetPath(AnnouncerType::Go));
    Steps(1);
    EXPECT_EQ(Live(), std::vector{AnnouncerType::Go}) << "the countdown's number is gone without its hide";

    // Together with the step above this makes 119 steps, or 1.983 s, just inside the block. The
    // two steps that follow bring it to 121, or 2.017 s, so neither check rests on how 120
    // additions of 1/60 round.
    Steps(60 * 2 - 2);
    EXPECT_EQ(Announcers().CreateAnnouncer(AnnouncerType::NiceShot, false, false), nullptr) << "still blocked";
    Steps(2);
    EXPECT_NE(Announcers().CreateAnnouncer(AnnouncerType::NiceShot, false, false), nullptr);

    contexts_.game->ReplaceGameState(GameState::Result);
    // Ignoring the block does not help here: the state of the game is a separate reason to refuse.
    // The delayed call-out on the next line is made all the same.
    EXPECT_EQ(Announcers().CreateAnnouncer(AnnouncerType::Boom, true, true), nullptr) << "none over the result";
    Announcers().CreateDelayedAnnouncer(AnnouncerType::SecondPlace, 0.5f);
    Steps(1);
    EXPECT_EQ(Live(), std::vector{AnnouncerType::SecondPlace}) << "a delayed one ends those on screen";
    UiEntity* place = nullptr;
    // The check on Live has shown that just one call-out is left, so the pointer can only end up
    // at that one.
    contexts_.ui->GetGroup(UiMatcher::AllOf({UiMatcher::Announcer()}).NoneOf({UiMatcher::Destroyed()}))
        .ForEach([&](UiEntity& entity) { place = &entity; });
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->hasAsset()) << "no view while it waits";
    // Stands for the delay running out; the next step then gives the call-out its view.
    place->RemoveDelayTime();
    Steps(1);
    ASSERT_TRUE(place->hasAsset());
    // The places share one asset path, so second place can be checked against first.
    EXPECT_EQ(place->asset().name, AnnouncerService::GetAssetPath(AnnouncerType::FirstPlace));
}

TEST_F(AnnouncerSystemsTest, PlacesAndTheirPictures) {
    struct Case {
        int place;
        AnnouncerType type;
    };
    // The rows 0 and 5 lie just outside the four places that have a call-out, and give None.
    for (const Case row :
         {Case{0, AnnouncerType::None}, Case{1, AnnouncerType::FirstPlace}, Case{2, AnnouncerType::SecondPlace},
          Case{3, AnnouncerType::ThirdPlace}, Case{4, AnnouncerType::FourthPlace}, Case{5, AnnouncerType::None}}) {
        EXPECT_EQ(AnnouncerService::GetAnnouncerByRacePlace(row.place), row.type) << row.place;
    }
    const AssetPaths& paths = *Data::Assets();
    EXPECT_EQ(AnnouncerService::GetAssetPath(AnnouncerType::Wanted), paths.announcerWantedPath);
    EXPECT_EQ(AnnouncerService::GetAssetPath(AnnouncerType::ThirdPlace), paths.announcerPlacePath);
    EXPECT_EQ(AnnouncerService::GetAssetPath(AnnouncerType::Victory), paths.announcerVictoryPath);
    EXPECT_EQ(AnnouncerService::GetAssetPath(AnnouncerType::Defeat), paths.announcerDefeatPath);
    EXPECT_EQ(AnnouncerService::GetAssetPath(AnnouncerType::Dominating), paths.announcerDefaultPath);
}

// A speed effect on the player's car is called out unless it slows or heals; a bot's never is.
TEST_F(AnnouncerSystemsTest, ThePlayersSpeedEffectsCallOutFullSpeed) {
    CarEntity& player = contexts_.car->CreateEntity();
    player.isPlayer(true);
    CarEntity& bot = contexts_.car->CreateEntity();
    struct Case {
        CarEntity* car;
        CardType card;
        bool called;
    };
    // The one row that is called out has to come last: nothing is cleared between rows, so its
    // call-out would still be counted in the rows after it.
    for (const Case row : {Case{&player, CardType::Slowdown, false}, Case{&player, CardType::Regeneration, false},
                           Case{&bot, CardType::Turbo, false}, Case{&player, CardType::Turbo, true}}) {
        SCOPED_TRACE(static_cast<int>(row.card));
        MotionEntity& effector = contexts_.motion->CreateEntity();
        effector.AddHandler(Ref<CarEntity>(row.car));
        effector.AddCard(row.card);
        // Added after the handler and the card, so both can be read as soon as the effector
        // appears.
        effector.AddSpeedEffector(nullptr);
        Steps(1);
        EXPECT_EQ(Live().size(), row.called ? 1u : 0u);
    }
    EXPECT_EQ(Live(), std::vector{AnnouncerType::FullSpeed});
}

// The first pursuit ever: once its first "Wanted" is gone the mechanic explains the police, and the world, the wave's
// clock and every car, the cop still queued too, stand still until he is done. The next pursuit goes straight on.
TEST_F(AnnouncerSystemsTest, TheFirstPursuitWaitsForTheMechanic) {
    contexts_.game->CreateEntity().isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Pursuit);
    MotionEntity& world = contexts_.motion->CreateEntity();
    world.AddCarsMotionWorld(5);
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    wave.isWave(true);
    CarEntity& player = contexts_.car->CreateEntity();
    player.isPlayer(true);
    player.AddName("YOU");
    // It has a name but no car component yet, unlike a cop already on the road; it must be frozen
    // all the same.
    CarEntity& queuedCop = contexts_.car->CreateEntity();
    queuedCop.AddName("COP 1*");
    // Takes one "Wanted" through its whole life: a step with it on screen, in which no tutorial
    // may start, then a step after it is flagged, in which one can. A failed ASSERT leaves only
    // this lambda, not the test, and needs it to return void.
    const auto wantedGoes = [&] {
        UiEntity* wanted = Announcers().CreateAnnouncer(AnnouncerType::Wanted, true, true);
        ASSERT_NE(wanted, nullptr);
        Steps(1);
        EXPECT_FALSE(contexts_.game->hasTutorial()) << "the call-out is still on screen";
        wanted->isDestroyed(true);
        Steps(1);
    };

    wantedGoes();
    ASSERT_TRUE(contexts_.game->hasTutorial());
    EXPECT_EQ(contexts_.game->tutorial().tutorialType, TutorialType::RacePursuitMode);
    // The saved flag is what keeps the second pursuit below from stopping again.
    EXPECT_TRUE(prefs_.GetBool("pursuit_tutorial_shown", false));
    // A scale of 0 stops the time of its entity. The values are read directly, so all four must
    // have been given a scale.
    for (const float scale :
         {world.timeScale().value, wave.timeScale().value, player.timeScale().value, queuedCop.timeScale().value}) {
        EXPECT_EQ(scale, 0);
    }

    // The tutorial's one step done, its entity goes as the tutorial's cleanup takes it.
    services_.tutorialService()->NextTutorialStep();
    contexts_.game->tutorialEntity()->Destroy();
    Steps(1);
    EXPECT_FALSE(contexts_.game->hasTutorial());
    // The scales are taken off rather than set back to 1, so an entity without one runs at normal
    // speed.
    EXPECT_FALSE(world.hasTimeScale() || wave.hasTimeScale() || player.hasTimeScale() || queuedCop.hasTimeScale());

    Steps(60 * 2);
    // The same course as the first time, so only the saved flag can make the difference.
    wantedGoes();
    EXPECT_FALSE(contexts_.game->hasTutorial()) << "shown once";
    EXPECT_FALSE(world.hasTimeScale());
}

// A first pursuit that ends while its first "Wanted" still shows has no mechanic to wait for: the race behind the
// result screen is not stopped.
TEST_F(AnnouncerSystemsTest, APursuitOverBeforeItsFirstWantedLeavesIsNotStopped) {
    contexts_.game->CreateEntity().isActiveRace(true);
    contexts_.game->activeRaceEntity()->AddGameMode(GameMode::Pursuit);
    MotionEntity& world = contexts_.motion->CreateEntity();
    world.AddCarsMotionWorld(5);
    CarEntity& player = contexts_.car->CreateEntity();
    player.isPlayer(true);
    player.AddName("YOU");
    UiEntity* wanted = Announcers().CreateAnnouncer(AnnouncerType::Wanted, true, true);
    ASSERT_NE(wanted, nullptr);
    Steps(1);
    // The result comes before the step that sees the call-out gone. Were the game still in its
    // race state, that step would start the tutorial and set the scales to 0, as in the test
    // above.
    contexts_.game->ReplaceGameState(GameState::Result);
    wanted->isDestroyed(true);
    Steps(1);
    EXPECT_FALSE(contexts_.game->hasTutorial());
    // No scale at all is expected, not a scale of 1, because the freeze must never have begun.
    EXPECT_FALSE(world.hasTimeScale());
    EXPECT_FALSE(player.hasTimeScale());
}

}  // namespace
}  // namespace game
