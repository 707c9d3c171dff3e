/*
 * Checks the tutorial service against a settings store owned by the fixture. Completion flags and
 * the saved state are written and read back through the prefs, while step conditions, the hand and
 * the announcer are judged by the flags and components of entities in the contexts.
 */
#include "game/race/tutorial/tutorial_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/types/slot.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {
namespace {

class TutorialServiceTest : public ::testing::Test {
protected:
    // The store is installed before the service is built, which is why the service is an optional
    // filled in here and not a plain member constructed earlier.
    TutorialServiceTest() {
        modules::general::CustomPlayerPrefs::UseStore(&store_);
        service_.emplace(contexts_, prefs_, views_);
    }
    // The service goes first, while the store is still installed; then the static pointer is
    // cleared so that it does not outlive the store.
    ~TutorialServiceTest() override {
        service_.reset();
        modules::general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // Declaration order matters: the prefs and the views are constructed from the contexts, so the
    // contexts must come before them and be destroyed after them.
    engine::storage::SettingsStore store_;
    Contexts contexts_;
    PrefsService prefs_{contexts_};
    EngineViewService views_{contexts_};
    std::optional<TutorialService> service_;
};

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
    // The key is gone by now, so this answer comes from the storage object and not from the prefs.
    EXPECT_TRUE(boss.IsComplete());

    prefs_.SetBool("is_tutorial_complete_map", true);
    // A newly built storage picks up a flag written straight to the prefs, with no SetComplete
    // call on it.
    EXPECT_TRUE(TutorialPrefsStorage(TutorialType::Map, prefs_).IsComplete());
    // None has no storage and asking for it throws, while the end of the main chain has one like a
    // real tutorial.
    EXPECT_THROW(service_->GetTutorialStorage(TutorialType::None), std::out_of_range);
    EXPECT_FALSE(service_->GetTutorialStorage(TutorialType::TutorialMainChainEnded).IsComplete());
}

TEST_F(TutorialServiceTest, TheSavedStateIsAJsonObjectAndDamageReadsAsNothing) {
    EXPECT_EQ(service_->TutorialState(), TutorialStateSave{});
    service_->SetTutorialState({TutorialType::Map, 0});
    // The type is saved as its number, 9 for Map, so renumbering the enumeration would change what
    // existing saves mean.
    EXPECT_EQ(prefs_.GetString("tutorial_state_save", ""), R"({"tutorialType":9,"stepIndex":0})");
    service_->SetTutorialState({TutorialType::RaceSecond, 3});
    EXPECT_EQ(service_->TutorialState(), (TutorialStateSave{TutorialType::RaceSecond, 3}));

    // An object cut short, an array, a bare string and empty text: the middle two are valid JSON
    // but not objects, and they too must read as the default state.
    for (const char* damaged : {"{\"tutorialType\":", "[1,2]", "\"text\"", ""}) {
        SCOPED_TRACE(damaged);
        prefs_.SetString("tutorial_state_save", damaged);
        EXPECT_EQ(service_->TutorialState(), TutorialStateSave{});
    }
}

TEST_F(TutorialServiceTest, StepConditionsPointOnlyAtTheirKindOfEntity) {
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddCard(CardType::SelfDestruction);
    auto parameter = std::make_shared<TutorialUseCardStepParameter>();
    parameter->cardType = CardType::SelfDestruction;
    TutorialStepInfo useCard{.type = TutorialStepType::UseCard, .parameter = parameter};

    const auto* use = service_->TryGetStepCondition(TutorialStepType::UseCard);
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->CanHighlight(&card, useCard));
    // A default step has no parameter and so names no card to match; a null entity is refused as
    // well.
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
    // One flag on the slot turns both conditions round: the shell, judged through the slot it
    // refers to, now qualifies, and the slot itself no longer does.
    slot.isSelected(true);
    EXPECT_TRUE(upgradeCar->CanHighlight(&shell, {}));
    EXPECT_FALSE(unselected->CanHighlight(&slot, {}));

    // A step type without a condition gives null, so callers must check the pointer before using
    // it.
    EXPECT_EQ(service_->TryGetStepCondition(TutorialStepType::Play), nullptr);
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

    // This hand carries no highlight candidate, so hiding marks it finished; the loop above
    // requires that an entity with a candidate is left unfinished.
    GameEntity& hand = contexts_.game->CreateEntity();
    hand.isTutorialHand(true);
    service_->HideTutorialHand();
    EXPECT_TRUE(hand.isFinished());

    EXPECT_EQ(service_->GetAnnouncer(), nullptr);
    // With no announcer present this call must simply do nothing. Once there is one, it is marked
    // destroyed, not finished as the hand is.
    service_->HideMechanicAnnouncer();
    GameEntity& announcer = contexts_.game->CreateEntity();
    announcer.AddTutorialAnnouncer("Hello");
    EXPECT_EQ(service_->GetAnnouncer(), &announcer);
    service_->HideMechanicAnnouncer();
    EXPECT_TRUE(announcer.isDestroyed());
}

}  // namespace
}  // namespace game
