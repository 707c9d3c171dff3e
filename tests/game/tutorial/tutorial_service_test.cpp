#include "game/tutorial/tutorial_service.h"
#include "game/data/races/race_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/view.h"
#include "game/core/views/view_types.h"
#include "game/data/data_types.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/types/slot.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

// A main chain of a two-step race tutorial and a two-step map tutorial whose second step is a checkpoint, and a garage
// tutorial outside the chain.
class TutorialServiceTest : public testsupport::ServiceTest {
protected:
    // The configuration root caches its assets for the resources in use, so the program keeps one set of them.
    static void SetUpTestSuite() {
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
        engine::RegisterResourceTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        content_ = std::make_unique<testsupport::ContentFolder>();
        content_->Write("Data.json",
                        R"({"$type": "Data", "tutorial": "Data/Tutorial/TutorialData", "assets": "Data/Assets"})");
        content_->Write("Data/Assets.json", R"({"$type": "AssetPaths", "tutorialHand": "Tutorial/Hand",
            "tutorialAnnouncers": {"Mechanic": "Tutorial/Mechanic"}})");
        content_->Write("Prefabs/Tutorial/Hand.json",
                        R"({"$type": "Template", "name": "Hand", "scripts": [{"$type": "EngineView"}]})");
        content_->Write("Data/Tutorial/TutorialData.json", R"({"$type": "TutorialData",
            "mainTutorialChains": ["RaceFirst", "Map"],
            "tutorialsDictionary": {
                "RaceFirst": {"state": "Game", "steps": [{"type": "Announcer"}, {"type": "UseCard", "isUseTutorialHand": true}]},
                "Map": {"state": "Map", "steps": [{"type": "HighlightRacePlay"}, {"type": "Play", "isCheckpoint": true, "nextStepNumber": 1}]},
                "CarUpgrade": {"state": "HangarMain", "steps": [{"type": "HighlightUpgradeCarButton"}]}
            },
            "tutorialsIds": {"RaceFirst": "race_first", "Map": "map", "CarUpgrade": "car_upgrade"}})");
        resources_ = content_->Open();
        engine::Resources::SetCurrent(resources_.get());
    }
    static void TearDownTestSuite() {
        resources_.reset();
        content_.reset();
    }

    TutorialServiceTest() {
        modules::general::SingletonWorld::Set(&world_);
        service_.emplace(contexts_, prefs_, views_);
    }
    ~TutorialServiceTest() override {
        service_.reset();
        modules::general::SingletonWorld::Set(nullptr);
    }

    static inline std::unique_ptr<testsupport::ContentFolder> content_;
    static inline std::unique_ptr<engine::Resources> resources_;
    engine::World world_;
    EngineViewService views_{contexts_};
    std::optional<TutorialService> service_;
};

TEST_F(TutorialServiceTest, OneHandIsMadeAndMovedFromControlToControlHiddenUntilItShowsItself) {
    engine::Node& play = world_.CreateNode("Play");
    engine::Node& upgrade = world_.CreateNode("Upgrade");
    GameEntity& hand = service_->ShowTutorialHand(play, /*isInverseRotation=*/false);
    ASSERT_TRUE(hand.hasView());
    EXPECT_TRUE(hand.isTutorialHand());
    EXPECT_EQ(hand.asset().name, "Tutorial/Hand");
    EXPECT_EQ(hand.parent().value.get(), &play);
    engine::Node& object = hand.view().value->gameObject();
    EXPECT_FALSE(object.activeSelf());

    EXPECT_EQ(&service_->ShowTutorialHand(upgrade, /*isInverseRotation=*/true), &hand);
    EXPECT_EQ(hand.parent().value.get(), &upgrade);
    EXPECT_FALSE(hand.parent().worldPositionStays);
    const engine::Quat turned = glm::angleAxis(glm::radians(168.0f), engine::Vec3(0, 0, 1));
    EXPECT_NEAR(glm::dot(object.rotation(), turned), 1.0f, 1e-5f);
}

TEST_F(TutorialServiceTest, AnAnnouncerSpeaksTheStepsLineAndOnlyAnAnnouncerStepBlursBehindIt) {
    TutorialStepInfo step;
    step.type = TutorialStepType::Announcer;
    step.mechanicParameter.speech = "Tap a card to use it";
    GameEntity& announcer = service_->ShowMechanicAnnouncer(step);
    EXPECT_EQ(announcer.asset().name, "Tutorial/Mechanic");
    EXPECT_EQ(announcer.tutorialAnnouncer().speech, "Tap a card to use it");
    EXPECT_TRUE(announcer.hasParent());
    EXPECT_TRUE(announcer.isBlur());
    EXPECT_EQ(service_->GetAnnouncer(), &announcer);

    service_->HideMechanicAnnouncer();
    EXPECT_TRUE(announcer.isDestroyed());
    announcer.Destroy();

    step.type = TutorialStepType::UseCard;
    EXPECT_FALSE(service_->ShowMechanicAnnouncer(step).isBlur());
}

TEST_F(TutorialServiceTest, CompletionIsStoredOnceUnderTheLowerCaseName) {
    TutorialPrefsStorage& boss = service_->GetTutorialStorage(TutorialType::RaceBossMode);
    EXPECT_EQ(boss.tutorialName(), "racebossmode");
    EXPECT_FALSE(boss.IsComplete());
    boss.SetComplete();
    EXPECT_TRUE(prefs_.GetBool("is_tutorial_complete_racebossmode", false));
    // Remembered: a second call writes nothing.
    prefs_.DeleteKey("is_tutorial_complete_racebossmode");
    boss.SetComplete();
    EXPECT_FALSE(prefs_.HasKey("is_tutorial_complete_racebossmode"));
    EXPECT_TRUE(boss.IsComplete());

    prefs_.SetBool("is_tutorial_complete_map", true);
    EXPECT_TRUE(TutorialPrefsStorage(TutorialType::Map, prefs_).IsComplete());
    EXPECT_THROW(service_->GetTutorialStorage(TutorialType::None), std::out_of_range);
    EXPECT_FALSE(service_->GetTutorialStorage(TutorialType::TutorialMainChainEnded).IsComplete());
}

// A save that names a tutorial the game does not have (an older one, a number out of range) reads as nothing too; one
// that names a step past its tutorial's end reads as that tutorial's first step, where a later tutorial of the chain
// goes on from its own start rather than the chain's. Either is kept: a player whose chain is done and whose save names
// no tutorial then starts in the garage.
TEST_F(TutorialServiceTest, TheSavedStateIsAJsonObjectAndDamageReadsAsNothingOrItsTutorialsStart) {
    EXPECT_EQ(service_->TutorialState(), TutorialStateSave{});
    service_->SetTutorialState({TutorialType::Map, 0});
    EXPECT_EQ(prefs_.GetString("tutorial_state_save", ""), R"({"tutorialType":9,"stepIndex":0})");
    service_->SetTutorialState({TutorialType::Map, 1});
    EXPECT_EQ(service_->TutorialState(), (TutorialStateSave{TutorialType::Map, 1}));

    struct Damaged {
        const char* saved;
        TutorialStateSave read;
    };
    const TutorialStateSave mapStart{TutorialType::Map, 0};
    for (const Damaged& damaged :
         {Damaged{"{\"tutorialType\":", {}}, Damaged{"[1,2]", {}}, Damaged{"\"text\"", {}}, Damaged{"", {}},
          Damaged{R"({"tutorialType":8,"stepIndex":0})", {}}, Damaged{R"({"tutorialType":99,"stepIndex":0})", {}},
          Damaged{R"({"stepIndex":0})", {}}, Damaged{R"({"tutorialType":9,"stepIndex":2})", mapStart},
          Damaged{R"({"tutorialType":9,"stepIndex":-1})", mapStart}}) {
        SCOPED_TRACE(damaged.saved);
        prefs_.SetString("tutorial_state_save", damaged.saved);
        EXPECT_EQ(service_->TutorialState(), damaged.read);
        EXPECT_EQ(prefs_.GetString("tutorial_state_save", ""), damaged.saved);
    }
    prefs_.SetString("tutorial_state_save", R"({"tutorialType":9,"stepIndex":2})");
    EXPECT_EQ(service_->RunGameState(), GameState::Map) << "a later lesson's damaged step sent the player back";
    MainTutorialChainPrefs::CompleteTutorial(prefs_);
    prefs_.SetString("tutorial_state_save", R"({"tutorialType":8,"stepIndex":0})");
    EXPECT_EQ(service_->RunGameState(), GameState::HangarMain);
}

TEST_F(TutorialServiceTest, StepConditionsPointOnlyAtTheirKindOfEntity) {
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddCard(CardType::SelfDestruction);
    card.AddActiveInScroll(0);
    auto parameter = std::make_shared<TutorialUseCardStepParameter>();
    parameter->cardType = CardType::SelfDestruction;
    TutorialStepInfo useCard{.type = TutorialStepType::UseCard, .parameter = parameter};

    const auto* use = service_->TryGetStepCondition(TutorialStepType::UseCard);
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->CanHighlight(&card, useCard));
    EXPECT_FALSE(use->CanHighlight(&card, TutorialStepInfo{}));
    EXPECT_FALSE(use->CanHighlight(nullptr, useCard));

    const auto* scroll = service_->TryGetStepCondition(TutorialStepType::HighlightScrollCards);
    EXPECT_TRUE(scroll->CanHighlight(&card, {}));
    card.isUnavailable(true);
    EXPECT_FALSE(scroll->CanHighlight(&card, {}));

    SlotEntity& slot = contexts_.slot->CreateEntity();
    slot.AddSlot(0, SlotType{}, std::make_shared<Slot>());
    const auto* unselected = service_->TryGetStepCondition(TutorialStepType::HighlightSlot);
    EXPECT_TRUE(unselected->CanHighlight(&slot, {}));
    EXPECT_FALSE(unselected->CanHighlight(&card, {}));

    ShellEntity& shell = contexts_.shell->CreateEntity();
    shell.AddSlotHandler(Ref<SlotEntity>(slot));
    const auto* upgradeCar = service_->TryGetStepCondition(TutorialStepType::HighlightUpgradeCarButton);
    EXPECT_FALSE(upgradeCar->CanHighlight(&shell, {}));
    slot.isSelected(true);
    EXPECT_TRUE(upgradeCar->CanHighlight(&shell, {}));
    EXPECT_FALSE(unselected->CanHighlight(&slot, {}));

    // Without enough copies, in a slot not chosen, or without coins, a card is not for upgrading.
    const auto* upgrade = service_->TryGetStepCondition(TutorialStepType::HighlightUpgradeCards);
    ASSERT_NE(upgrade, nullptr);
    CardEntity& spare = contexts_.card->CreateEntity();
    spare.AddCard(CardType::SelfDestruction);
    spare.AddQuantity(1, 2);
    EXPECT_FALSE(upgrade->CanHighlight(&spare, {}));
    spare.ReplaceQuantity(2, 2);
    EXPECT_FALSE(upgrade->CanHighlight(&spare, {}));  // no coins entity
    SlotEntity& other = contexts_.slot->CreateEntity();
    spare.AddSlotHandler(Ref<SlotEntity>(other));
    EXPECT_FALSE(upgrade->CanHighlight(&spare, {}));
    EXPECT_FALSE(upgrade->CanHighlight(&slot, {}));

    // A mechanic's step lights a screen's own controls, which stand for no entity, only where its words speak of them.
    const auto* spokenOf = service_->TryGetStepCondition(TutorialStepType::Announcer);
    ASSERT_NE(spokenOf, nullptr);
    const TutorialStepInfo speaksOfThem{.type = TutorialStepType::Announcer,
                                        .parameter = std::make_shared<TutorialSpokenOfStepParameter>()};
    EXPECT_TRUE(spokenOf->CanHighlight(nullptr, speaksOfThem));
    EXPECT_FALSE(spokenOf->CanHighlight(nullptr, TutorialStepInfo{.type = TutorialStepType::Announcer}));

    EXPECT_EQ(service_->TryGetStepCondition(TutorialStepType::Play), nullptr);
}

// The chest lesson opens its chest for nothing, so it lights one chest: the first race's wherever it lies, else the one
// in the first place.
TEST_F(TutorialServiceTest, TheChestLessonPointsAtOneChestOnly) {
    const auto chestIn = [&](int slot, bool firstRaces) -> ChestEntity& {
        ChestEntity& chest = contexts_.chest->CreateEntity();
        chest.AddOpeningChest(engine::Guid{}, ChestType::Rare, slot, "Data/Chests/Givers/Rare");
        chest.isChestBoostPopupForced(firstRaces);
        return chest;
    };
    const auto* lesson = service_->TryGetStepCondition(TutorialStepType::HighlightChest);
    ASSERT_NE(lesson, nullptr);
    EXPECT_FALSE(lesson->CanHighlight(nullptr, {}));

    ChestEntity& second = chestIn(2, false);
    EXPECT_TRUE(lesson->CanHighlight(&second, {}));
    ChestEntity& first = chestIn(1, false);
    EXPECT_TRUE(lesson->CanHighlight(&first, {}));
    EXPECT_FALSE(lesson->CanHighlight(&second, {}));

    ChestEntity& firstRaces = chestIn(3, true);
    EXPECT_TRUE(lesson->CanHighlight(&firstRaces, {}));
    EXPECT_FALSE(lesson->CanHighlight(&first, {}));
    EXPECT_FALSE(lesson->CanHighlight(&contexts_.card->CreateEntity(), {}));
}

TEST_F(TutorialServiceTest, TheHandIsNotACandidateAndTheAnnouncerGoesWhenHidden) {
    CardEntity& card = contexts_.card->CreateEntity();
    service_->CreateHighlightCandidate(card, true);
    service_->HideTutorialHand();
    std::vector<Ref<GameEntity>> buffer;
    for (const auto& entity : contexts_.game->GetEntities(buffer)) {
        EXPECT_TRUE(entity->isTutorialHand());
        EXPECT_FALSE(entity->isFinished());
        EXPECT_EQ(entity->tutorialHighlightCandidate().value.get(), &card);
    }

    GameEntity& hand = contexts_.game->CreateEntity();
    hand.isTutorialHand(true);
    service_->HideTutorialHand();
    EXPECT_TRUE(hand.isFinished());

    EXPECT_EQ(service_->GetAnnouncer(), nullptr);
    service_->HideMechanicAnnouncer();
    GameEntity& announcer = contexts_.game->CreateEntity();
    announcer.AddTutorialAnnouncer("Hello");
    EXPECT_EQ(service_->GetAnnouncer(), &announcer);
    service_->HideMechanicAnnouncer();
    EXPECT_TRUE(announcer.isDestroyed());
}

TEST_F(TutorialServiceTest, TheGameOpensWhereTheMainChainStands) {
    EXPECT_EQ(service_->RunGameState(), GameState::Game);
    service_->SetTutorialState({TutorialType::Map, 1});
    EXPECT_EQ(service_->RunGameState(), GameState::Map);
    // A tutorial outside the chain is replaced by the chain's first while the chain is not complete.
    service_->SetTutorialState({TutorialType::CarUpgrade, 0});
    EXPECT_EQ(service_->RunGameState(), GameState::Game);
    prefs_.SetBool("is_complete_main_chain_tutorial", true);
    prefs_.DeleteKey("tutorial_state_save");
    EXPECT_EQ(service_->RunGameState(), GameState::HangarMain);
}

TEST_F(TutorialServiceTest, TheChainRunsStepByStepAndWaitsForItsNextState) {
    EXPECT_THROW(service_->NextTutorialStep(), std::logic_error);
    contexts_.game->SetGameState(GameState::HangarMain);
    service_->RunChainTutorial();
    EXPECT_EQ(contexts_.game->tutorialEntity(), nullptr);

    // A race's tutorial starts with its own race (one without a map race) as the race controller does, in Start, so
    // that its scenario sets the race up; a map race started meanwhile is left as it is.
    contexts_.game->ReplaceGameState(GameState::Start);
    contexts_.game->isActiveRace(true);
    RaceData mapRace;
    contexts_.game->activeRaceEntity()->AddRaceData(&mapRace);
    service_->RunChainTutorial();
    EXPECT_EQ(contexts_.game->tutorialEntity(), nullptr);
    contexts_.game->activeRaceEntity()->RemoveRaceData();
    service_->RunChainTutorial();
    GameEntity* tutorial = contexts_.game->tutorialEntity();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->tutorial().tutorialType, TutorialType::RaceFirst);
    EXPECT_EQ(tutorial->tutorial().step.type, TutorialStepType::Announcer);
    EXPECT_FALSE(service_->IsFirstStepComplete());

    service_->NextTutorialStep();
    EXPECT_EQ(tutorial->tutorial().step.type, TutorialStepType::UseCard);
    EXPECT_TRUE(service_->IsFirstStepComplete());

    // Past the race tutorial's last step: the map tutorial is saved to start when the map opens.
    service_->NextTutorialStep();
    EXPECT_TRUE(tutorial->isFinished());
    EXPECT_TRUE(service_->GetTutorialStorage(TutorialType::RaceFirst).IsComplete());
    EXPECT_EQ(service_->TutorialState(), (TutorialStateSave{TutorialType::Map, 0}));

    contexts_.game->ReplaceGameState(GameState::Map);
    EXPECT_EQ(service_->RunTutorial(TutorialType::RaceFirst, 0), nullptr);
    EXPECT_EQ(service_->RunTutorial(TutorialType::Map, 5), nullptr);
    service_->RunChainTutorial();
    EXPECT_EQ(contexts_.game->tutorialEntity(), tutorial);
    EXPECT_FALSE(tutorial->isFinished());
    service_->NextTutorialStep();
    EXPECT_EQ(service_->TutorialState(), (TutorialStateSave{TutorialType::Map, 1}));

    // The chain's last tutorial ends the chain and forgets the saved place.
    service_->NextTutorialStep();
    EXPECT_TRUE(prefs_.GetBool("is_complete_main_chain_tutorial", false));
    EXPECT_FALSE(prefs_.HasKey("tutorial_state_save"));
    EXPECT_TRUE(tutorial->isFinished());
}

// A lesson outside the chain that ends while the chain waits at its map lesson leaves the chain's place saved, so that
// a restart opens on the map lesson, not the chain's first race; once the chain is done, such a lesson saves nothing.
TEST_F(TutorialServiceTest, ALessonOutsideTheChainKeepsTheChainsSavedPlaceUntilTheChainIsDone) {
    contexts_.game->SetGameState(GameState::HangarMain);
    service_->SetTutorialState({TutorialType::Map, 0});
    ASSERT_NE(service_->RunTutorial(TutorialType::CarUpgrade, 0), nullptr);
    service_->NextTutorialStep();
    EXPECT_EQ(service_->TutorialState(), (TutorialStateSave{TutorialType::Map, 0}));
    EXPECT_EQ(service_->RunGameState(), GameState::Map);

    MainTutorialChainPrefs::CompleteTutorial(prefs_);
    ASSERT_NE(service_->RunTutorial(TutorialType::CarUpgrade, 0), nullptr);
    service_->NextTutorialStep();
    EXPECT_FALSE(prefs_.HasKey("tutorial_state_save"));
}

// The developer's skip, pressed in the middle of the race's lesson, ends it there and the chain with it: the race
// runs on with no step holding it, and a restart opens in the garage with no lesson saved to come back to.
TEST_F(TutorialServiceTest, ASkipEndsTheRunningLessonAndTheWholeChain) {
    contexts_.game->SetGameState(GameState::Start);
    contexts_.game->isActiveRace(true);
    service_->RunChainTutorial();
    service_->NextTutorialStep();
    ASSERT_TRUE(contexts_.game->hasTutorial());
    service_->SetTutorialState({TutorialType::RaceFirst, 1});

    service_->SkipTutorials();
    EXPECT_FALSE(contexts_.game->hasTutorial());
    EXPECT_EQ(service_->RunningStep(), TutorialStateSave{});
    EXPECT_FALSE(prefs_.HasKey("tutorial_state_save"));
    EXPECT_TRUE(prefs_.GetBool("is_complete_main_chain_tutorial", false));
    for (const TutorialType type : {TutorialType::RaceFirst, TutorialType::Map}) {
        EXPECT_TRUE(service_->GetTutorialStorage(type).IsComplete()) << static_cast<int>(type);
    }
    EXPECT_EQ(service_->RunGameState(), GameState::HangarMain);
    contexts_.game->ReplaceGameState(GameState::Map);
    EXPECT_FALSE(service_->IsChainTutorialDue());
}

}  // namespace
}  // namespace game
