// The tutorial's systems on the game's own services over the shipped content: the chain's start and cleanup, the
// garage tutorials' conditions, the map's leading hand, the reported steps, and the mode tutorials that stop a race.
#include "game/tutorial/tutorial_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/analytics_service.h"
#include "game/app/features_controllers.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/other/subscription_data.h"
#include "game/data/perks/perk.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/bot.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/storage/shells_storage.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/after_speed_boost_tutorial_systems.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "game/types/tutorial_step_info.h"
#include "tests/game/support/game_services.h"

namespace game {
namespace {

using engine::ecs::Ref;

class TutorialSystemsTest : public testsupport::GameServicesTest {
protected:
    TutorialService& Tutorial() { return *services_.tutorialService(); }

    // The player past the main chain, in the garage's front, at a rank whose league has been shown.
    MetaEntity& Hangar(std::int64_t rank = 0) {
        MainTutorialChainPrefs::CompleteTutorial(Prefs());
        contexts_.game->ReplaceGameState(GameState::HangarMain);
        MetaEntity& entity = contexts_.meta->CreateEntity();
        entity.isRank(true);
        entity.AddLong(rank);
        return entity;
    }
    void Start() {
        systems_ = CreateTutorialSystems(contexts_, services_);
        systems_->ActivateReactiveSystems();
        systems_->Initialize();
    }
    void Frame() {
        systems_->Execute();
        systems_->Cleanup();
    }
    TutorialType Running() {
        const GameEntity* tutorial = contexts_.game->tutorialEntity();
        return tutorial != nullptr && !tutorial->isFinished() ? tutorial->tutorial().tutorialType : TutorialType::None;
    }
    // Garage slots and stored cars, each a common truck of level 1.
    void Garage(int slots, int stored) {
        ShellsStorage::SlotList filled;
        for (int i = 0; i < slots; ++i) {
            auto slot = std::make_shared<Slot>();
            slot->shell = Shell{"slot" + std::to_string(i), CarType::MonsterTruck, RarityType::Common, 1, {}};
            filled.push_back(slot);
        }
        ShellsStorage::Player(Prefs()).SetSavedSlots(filled);
        std::vector<Shell> shells;
        for (int i = 0; i < stored; ++i) {
            shells.push_back(Shell{"stored" + std::to_string(i), CarType::MonsterTruck, RarityType::Common, 1, {}});
        }
        ShellsStorage::Player(Prefs()).SetSavedShells(shells);
    }
    std::vector<std::string> TutorialSteps() {
        std::vector<std::string> steps;
        for (const std::string& key : services_.analyticsService()->tutorialStorage().passedEventsKeys()) {
            steps.push_back(key);
        }
        return steps;
    }

    std::unique_ptr<TutorialSystems> systems_;
};

// The chain's pending race tutorial starts as the race's controller starts; what is finished goes in the frame's
// cleanup, a highlight candidate after one frame, and leaving the controller takes the hand.
TEST_F(TutorialSystemsTest, TheChainStartsWithItsControllerAndWhatIsDoneIsCleared) {
    contexts_.game->ReplaceGameState(GameState::Start);
    contexts_.game->isActiveRace(true);
    Start();
    GameEntity* tutorial = contexts_.game->tutorialEntity();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->tutorial().tutorialType, TutorialType::RaceFirst);

    GameEntity& candidate = contexts_.game->CreateEntity();
    candidate.AddTutorialHighlightCandidate(engine::ecs::Ref<engine::ecs::Entity>());
    GameEntity& hand = contexts_.game->CreateEntity();
    hand.isTutorialHand(true);
    Frame();
    EXPECT_TRUE(candidate.isDestroyed());
    EXPECT_FALSE(tutorial->isDestroyed()) << "a running tutorial stays";
    EXPECT_FALSE(hand.isDestroyed()) << "a hand still pointing stays";

    tutorial->isFinished(true);
    Frame();
    EXPECT_TRUE(tutorial->isDestroyed());
    systems_->TearDown();
    EXPECT_TRUE(hand.isDestroyed());
}

// Taking cars apart is taught past the first chapter, once the garage holds more cars than its places: with three
// places, two slots and a stored car are not more; a second stored car is. The subscription's car, which cannot be
// taken apart, is not one too many.
TEST_F(TutorialSystemsTest, TheDustingTutorialWaitsForMoreCarsThanPlacesPastTheFirstChapter) {
    Hangar();
    Prefs().SetInt("chapter_number", 2);
    Garage(2, 1);
    ASSERT_EQ(Data::ShellsStorage()->maxSlotsCount, 3);
    Start();
    EXPECT_EQ(Running(), TutorialType::None);

    Garage(3, 0);
    ShellsStorage::Player(Prefs()).SetSavedShells({Data::Subscription()->shell});
    systems_->TearDown();
    Start();
    EXPECT_EQ(Running(), TutorialType::None) << "the club car alone in storage";

    Garage(2, 2);
    systems_->TearDown();
    Start();
    EXPECT_EQ(Running(), TutorialType::CarDusting);

    Tutorial().NextTutorialStep();
    Tutorial().NextTutorialStep();
    systems_->TearDown();
    Start();
    EXPECT_EQ(Running(), TutorialType::None) << "a tutorial once done stays done";
}

// A league reached and still to be shown holds the garage tutorials back; they are tried again once its animation
// has played, and only in the garage's front.
TEST_F(TutorialSystemsTest, AGarageTutorialWaitsForTheLeagueUpAndTheFront) {
    MetaEntity& rank = Hangar(100000);
    Prefs().SetInt("chapter_number", 2);
    Garage(2, 2);
    Start();
    ASSERT_TRUE(rank.isLaunched()) << "the new league waits for its animation";
    EXPECT_EQ(Running(), TutorialType::None);

    contexts_.game->ReplaceGameState(GameState::HangarCards);
    rank.isLaunched(false);
    Frame();
    EXPECT_EQ(Running(), TutorialType::None) << "not outside the front";

    contexts_.game->ReplaceGameState(GameState::HangarMain);
    rank.isLaunched(true);
    Frame();
    rank.isLaunched(false);
    Frame();
    EXPECT_EQ(Running(), TutorialType::CarDusting);
}

// The popup of too many cars starts its tutorial once, in the front, and remembers that it did.
TEST_F(TutorialSystemsTest, ThePopupOfTooManyCarsStartsItsTutorialOnce) {
    Hangar();
    Start();
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::ModeSelectLocked);
    Frame();
    EXPECT_EQ(Running(), TutorialType::CarRedundant);
    EXPECT_TRUE(Prefs().GetBool("is_tutorial_four_started", false));

    Tutorial().NextTutorialStep();
    Frame();
    contexts_.ui->CreateEntity().AddPopup(PopupType::ModeSelectLocked);
    Frame();
    EXPECT_EQ(Running(), TutorialType::None);
}

// On the map the hand goes to the first chapter still to win, then to the first race still to win; with neither
// among what changed it goes; each place is reported once. A race started from the map ends the leading.
TEST_F(TutorialSystemsTest, TheMapLeadsToTheFirstOpenChapterThenTheFirstOpenRace) {
    contexts_.game->ReplaceGameState(GameState::Map);
    Start();
    const auto candidates = [&] {
        std::vector<Ref<GameEntity>> found;
        contexts_.game->GetGroup(GameMatcher::TutorialHighlightCandidate().NoneOf({GameMatcher::Destroyed()}))
            .GetEntities(found);
        return found;
    };
    MapEntity& done = contexts_.map->CreateEntity();
    done.AddChapter(nullptr);
    done.isFinished(true);
    MapEntity& open = contexts_.map->CreateEntity();
    open.AddChapter(nullptr);
    systems_->Execute();
    ASSERT_EQ(candidates().size(), 1u);
    EXPECT_EQ(candidates()[0]->tutorialHighlightCandidate().value.get(), &open);
    EXPECT_TRUE(candidates()[0]->isTutorialHand());
    systems_->Cleanup();
    EXPECT_TRUE(candidates().empty()) << "a candidate lives one frame";

    open.isSelected(true);
    MapEntity& race = contexts_.map->CreateEntity();
    race.isMarker(true);
    systems_->Execute();
    ASSERT_EQ(candidates().size(), 1u);
    EXPECT_EQ(candidates()[0]->tutorialHighlightCandidate().value.get(), &race);
    systems_->Cleanup();
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"tutorial_map_global_map", "tutorial_map_map"}));

    GameEntity& hand = contexts_.game->CreateEntity();
    hand.isTutorialHand(true);
    race.isSelected(true);
    Frame();
    EXPECT_TRUE(hand.isDestroyed()) << "a chosen race needs no hand";

    Tutorial().GetTutorialStorage(TutorialType::Map).SetComplete();
    contexts_.map->CreateEntity().isMarker(true);
    systems_->Execute();
    EXPECT_TRUE(candidates().empty());
}

// A save whose chain fell behind the player: the map's lesson is due, but a race has started from the map already. The
// lesson ends as the map opens, so nothing dims the map waiting for a tap on chapter 1, and the chain goes on to its
// next lesson, in the garage.
TEST_F(TutorialSystemsTest, TheMapsLessonLearnedAlreadyEndsAsTheMapOpens) {
    Tutorial().SetTutorialState({TutorialType::Map, 0});
    Tutorial().GetTutorialStorage(TutorialType::Map).SetComplete();
    contexts_.game->ReplaceGameState(GameState::Map);
    Start();
    EXPECT_EQ(Running(), TutorialType::None);
    EXPECT_EQ(Tutorial().TutorialState(), (TutorialStateSave{TutorialType::TutorialMainChainEnded, 0}));
}

// The steps in which the mechanic speaks are reported under what they teach, once; the dusting tutorial's second
// showing goes by another name; a step in which he is silent reports nothing.
TEST_F(TutorialSystemsTest, TheMechanicsStepsAreReportedOnceUnderWhatTheyTeach) {
    Hangar();
    Start();
    const auto step = [&](TutorialType type, TutorialStepType stepType, bool speaks) {
        TutorialStepInfo info;
        info.type = stepType;
        info.isShowTextMechanic = speaks;
        contexts_.game->ReplaceTutorial(type, info);
        Frame();
    };
    step(TutorialType::CarDusting, TutorialStepType::HighlightCarsButton, true);
    step(TutorialType::CarDusting, TutorialStepType::HighlightCarsButton, true);
    step(TutorialType::CarDusting, TutorialStepType::HighlightCarsButton, true);
    step(TutorialType::CarUpgrade, TutorialStepType::HighlightUpgradeCarButton, false);
    step(TutorialType::CarUpgrade, TutorialStepType::EmptyStep, true);
    step(TutorialType::RaceFirst, TutorialStepType::Announcer, false);
    step(TutorialType::RaceBossMode, TutorialStepType::Announcer, false);
    EXPECT_EQ(TutorialSteps(),
              (std::vector<std::string>{"tutorial_car_dusting_hangar_text", "tutorial_car_dusting_garage_text",
                                        "tutorial_race_boss_mode_text"}));
}

// The first boss race stops for the mechanic once every car's start boost is over, and runs on when he is done; a
// later boss race does not stop. A player's car wrecked before that leaves the tutorial for a later boss race.
class ModeTutorialTest : public TutorialSystemsTest {
protected:
    ModeTutorialTest() {
        create_ = CreateAfterSpeedBoostTutorialCreateSystem(contexts_, services_);
        hold_ = CreateAfterSpeedBoostTutorialHoldSystem(contexts_, services_);
        remove_ = CreateAfterSpeedBoostTutorialRemoveSystem(contexts_, services_);
        for (auto* system : {create_.get(), remove_.get()}) system->ActivateReactiveSystems();
        contexts_.game->ReplaceGameState(GameState::Game);
        race_ = &contexts_.game->CreateEntity();
        race_->isActiveRace(true);
        race_->AddGameMode(GameMode::Boss);
        for (CarEntity** car : {&player_, &boss_}) {
            *car = &contexts_.car->CreateEntity();
            (*car)->AddCar(CarType::MonsterTruck, nullptr, nullptr);
            (*car)->AddName("car");
            (*car)->isSpeedBoost(true);
        }
        player_->isPlayer(true);
    }
    void Step() {
        create_->Execute();
        hold_->Execute();
        remove_->Execute();
    }

    std::unique_ptr<engine::ecs::System> create_;
    std::unique_ptr<engine::ecs::System> hold_;
    std::unique_ptr<engine::ecs::System> remove_;
    GameEntity* race_ = nullptr;
    CarEntity* player_ = nullptr;
    CarEntity* boss_ = nullptr;
};

TEST_F(ModeTutorialTest, TheFirstBossRaceStopsForTheMechanicAfterTheStartBoost) {
    player_->isSpeedBoost(false);
    Step();
    EXPECT_EQ(Running(), TutorialType::None) << "the boss still boosts";

    boss_->isSpeedBoost(false);
    Step();
    EXPECT_EQ(Running(), TutorialType::RaceBossMode);
    EXPECT_TRUE(Prefs().GetBool("boss_tutorial_shown", false));
    ASSERT_TRUE(player_->hasTimeScale());
    EXPECT_EQ(player_->timeScale().value, 0);

    contexts_.game->tutorialEntity()->RemoveTutorial();
    Step();
    EXPECT_FALSE(player_->hasTimeScale());
    EXPECT_FALSE(boss_->hasTimeScale());
}

// A bot that decides on its next card while the mechanic speaks, or a missile made then, stands with the race instead
// of running at full speed against a player whose cards he holds.
TEST_F(ModeTutorialTest, WhatComesIntoTheFrozenRaceStandsUntilTheMechanicIsDone) {
    player_->isSpeedBoost(false);
    boss_->isSpeedBoost(false);
    Step();
    BotEntity& action = contexts_.bot->CreateEntity();
    action.AddBotAction(CardType::Rocket, 1);
    Step();
    ASSERT_TRUE(action.hasTimeScale());
    EXPECT_EQ(action.timeScale().value, 0);

    contexts_.game->tutorialEntity()->RemoveTutorial();
    Step();
    EXPECT_FALSE(action.hasTimeScale());
    BotEntity& later = contexts_.bot->CreateEntity();
    later.AddBotAction(CardType::Rocket, 1);
    Step();
    EXPECT_FALSE(later.hasTimeScale()) << "the race runs at its own pace once he is done";
}

// A duel's counters fill from the go, so the first duel stands at the go for the mechanic: a rival that starts ahead
// scores nothing before the player has heard what the counters are.
TEST_F(ModeTutorialTest, TheFirstDuelStandsAtTheGo) {
    race_->ReplaceGameMode(GameMode::Duel);
    Step();
    EXPECT_EQ(Running(), TutorialType::RaceDuelMode) << "the cars' start boosts have only begun";
    EXPECT_TRUE(Prefs().GetBool("duel_tutorial_shown", false));
    ASSERT_TRUE(boss_->hasTimeScale());
    EXPECT_EQ(boss_->timeScale().value, 0);
}

TEST_F(ModeTutorialTest, APlayerWreckedBeforeTheBoostEndsLeavesTheTutorialForLater) {
    player_->isDestroyed(true);
    player_->isSpeedBoost(false);
    boss_->isSpeedBoost(false);
    Step();
    EXPECT_EQ(Running(), TutorialType::None);
    EXPECT_FALSE(Prefs().GetBool("boss_tutorial_shown", false));
}

}  // namespace
}  // namespace game
