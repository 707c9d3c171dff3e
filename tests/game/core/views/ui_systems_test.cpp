#include "game/core/views/ui_systems.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view_types.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/shell.h"
#include "game/model/shop.h"
#include "game/model/slot.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/map/map_service.h"
#include "game/types/popup_type.h"
#include "game/types/race_start_sequence_element.h"
#include "game/types/tutorial_type.h"
#include "game/ui/race_start/race_start_sequence.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class UiSystemsTest : public testing::Test {
protected:
    UiSystemsTest() { time_.delta = 0.1f; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) systems_.Execute();
    }

    Contexts contexts_;
    testsupport::StepTime time_;
    PrefsService prefs_{contexts_};
    MapService map_{contexts_, prefs_};
    UiSystems systems_{contexts_, time_, prefs_, map_, {}};
};

TEST_F(UiSystemsTest, ADelayRunsOutAtItsOwnTimeScaleAndStandsStillInAResetFrame) {
    UiEntity& slow = contexts_.ui->CreateEntity();
    slow.AddDelayTime(0.5f);
    slow.AddTimeScale(0.5f);
    UiEntity& held = contexts_.ui->CreateEntity();
    held.AddDelayTime(0.2f);
    held.AddTimeScale(0.0f);

    time_.ResetDeltaTime();
    Frames(1);
    EXPECT_FLOAT_EQ(slow.delayTime().value, 0.5f);
    time_.delta = 0.1f;
    Frames(9);
    EXPECT_TRUE(slow.hasDelayTime());
    Frames(1);
    EXPECT_FALSE(slow.hasDelayTime());
    EXPECT_FLOAT_EQ(held.delayTime().value, 0.2f);
}

TEST_F(UiSystemsTest, ADelayedEffectGetsItsTemplateUnderItsParentAndATimedOneGoes) {
    UiEntity& late = contexts_.ui->CreateEntity();
    late.isUiVfx(true);
    late.AddParent(engine::Handle<engine::Node>(), false);
    late.AddDelayTime(0.3f);
    late.AddUiVfxAssetDelay("VFX/GUI/VFX_GUI_Claim_Coin");
    Frames(3);
    EXPECT_FALSE(late.hasAsset());
    Frames(2);
    ASSERT_TRUE(late.hasAsset());
    EXPECT_EQ(late.asset().name, "VFX/GUI/VFX_GUI_Claim_Coin");
    EXPECT_FALSE(late.hasUiVfxAssetDelay());

    UiEntity& shine = contexts_.ui->CreateEntity();
    shine.isUiVfx(true);
    shine.AddUiVfxTimeToDestroy(0.25f);
    Frames(2);
    EXPECT_FALSE(shine.isDestroyed());
    Frames(1);
    EXPECT_TRUE(shine.isDestroyed());
}

TEST_F(UiSystemsTest, AClosedPopupTakesItsBankCellsAndSubscriptionsLockTheirOffers) {
    UiEntity& bank = contexts_.ui->CreateEntity();
    bank.AddPopup(PopupType::MiniBankCoins);
    UiEntity& other = contexts_.ui->CreateEntity();
    other.AddPopup(PopupType::MiniBankGems);
    auto cell = [&](UiEntity& popup) -> ShopEntity& {
        ShopEntity& entity = contexts_.shop->CreateEntity();
        entity.isBankCell(true);
        entity.AddUiHandler(engine::ecs::Ref<UiEntity>(popup));
        return entity;
    };
    ShopEntity& first = cell(bank);
    ShopEntity& second = cell(bank);
    ShopEntity& kept = cell(other);
    bank.isDestroyed(true);
    Frames(1);
    EXPECT_TRUE(first.isDestroyed());
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_FALSE(kept.isDestroyed());

    ShopEntity& offer = contexts_.shop->CreateEntity();
    offer.isSubscriptionOffer(true);
    contexts_.subscription->isActiveSubscription(true);
    Frames(1);
    EXPECT_TRUE(offer.isUnavailable());
    contexts_.subscription->isActiveSubscription(false);
    Frames(1);
    EXPECT_FALSE(offer.isUnavailable());
}

// The same systems with the shipped templates of the loading view and the touch blocker.
TEST_F(UiSystemsTest, ClosingTheFuelOfferStopsTheRaceStartOnlyWhileItWaitsForFuel) {
    // Stands for the step that takes the fuel.
    class NextStep final : public IRaceStartSequenceElement {
        void Run(const RaceData&) override {}
    };
    const auto closeFuelOffer = [&] {
        UiEntity& offer = contexts_.ui->CreateEntity();
        offer.AddPopup(PopupType::Fuel);
        offer.isDestroyed(true);
        Frames(1);
    };
    closeFuelOffer();  // opened from the fuel counter, with no race start under way

    const auto steps = std::make_shared<std::vector<std::shared_ptr<IRaceStartSequenceElement>>>();
    steps->push_back(std::make_shared<RaceStartSequenceElementPopupFuelRefill>(contexts_));
    steps->push_back(std::make_shared<NextStep>());
    MapEntity& sequence = contexts_.map->SetStartSequence(steps);
    sequence.AddOrder(1);
    closeFuelOffer();
    EXPECT_FALSE(sequence.isFailed()) << "the start went on past the fuel before the offer was closed";

    sequence.ReplaceOrder(0);
    closeFuelOffer();
    EXPECT_TRUE(sequence.isFailed());
}

class UiSystemsContentTest : public testsupport::ShippedContentTest {
protected:
    UiSystemsContentTest() {
        RegisterViewTypes(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        time_.delta = 0.1f;
    }
    void Frame() { systems_.Execute(); }

    engine::World world_;
    engine::Node& lateUiRoot_ = world_.CreateNode("LateUiRoot");
    testsupport::StepTime time_;
    MapService map_{contexts_, prefs_};
    UiSystems systems_{contexts_, time_, prefs_, map_, {.lateUiRoot = lateUiRoot_.handle()}};
};

TEST_F(UiSystemsContentTest, AWaitShowsTheLoadingViewOnTopAndItsEndFreesTheTouchesTheHangarHeldAtTheSameMoment) {
    UiContext& ui = *contexts_.ui;
    ui.isBlockUserTouch(true);  // as the hangar does when it opens
    ui.isLoading(true);
    Frame();
    UiEntity* loading = ui.loadingEntity();
    UiEntity* blocker = ui.blockUserTouchEntity();
    ASSERT_TRUE(loading && blocker);
    EXPECT_EQ(loading->asset().name, "GUI/Loading/GUI_Loading");
    EXPECT_EQ(loading->parent().value.get(), &lateUiRoot_);
    EXPECT_EQ(blocker->asset().name, "GUI/BlockInput/GUI_BlockInput");
    EXPECT_EQ(blocker->parent().value.get(), &lateUiRoot_);

    loading->isDestroyed(true);
    Frame();
    EXPECT_TRUE(blocker->isDestroyed()) << "the wait and the hangar share one blocker";
}

TEST_F(UiSystemsContentTest, ACarWithFreeCardPlacesIsWarnedAboutOnceAndASkippedWarningLetsTheRaceStartGoOn) {
    // The active slot holds a level-3 car, which has one card place of its own to fill, and no card in it.
    const Shell car{.id = "car-1", .carType = CarType::MonsterTruck, .level = 3};
    const ShellsStorageData& storage = *Data::ShellsStorage();
    storage.SetSavedSlots(prefs_, {std::make_shared<Slot>(Slot{.shell = car})});
    storage.SetActiveSlotIndex(prefs_, 0);
    ShellEntity& view = contexts_.shell->CreateEntity();
    view.AddShell(car);
    view.AddSlotHandler(engine::ecs::Ref<SlotEntity>(contexts_.slot->CreateEntity()));
    MapEntity& sequence = contexts_.map->CreateEntity();
    sequence.AddStartSequence(nullptr);
    sequence.AddOrder(2);
    const auto warn = [&] {
        UiEntity& popup = contexts_.ui->CreateEntity();
        popup.AddPopup(PopupType::ShellEmptySlots);
        Frame();
        return engine::ecs::Ref<UiEntity>(popup);
    };

    const auto shown = warn();
    ASSERT_TRUE(shown->hasShellHandler());
    EXPECT_EQ(shown->shellHandler().handler.get(), &view);
    EXPECT_EQ(shown->asset().name, "GUI/Popups/Shell/GUI_Popups_Shell_Empty_Slots");
    EXPECT_TRUE(shown->isBlur());
    EXPECT_FALSE(shown->isDestroyed());
    EXPECT_EQ(sequence.order().value, 2) << "the warning itself decides when the race start goes on";

    const auto again = warn();
    EXPECT_TRUE(again->isDestroyed()) << "the same car is warned about once";
    EXPECT_FALSE(again->hasAsset());
    EXPECT_EQ(sequence.order().value, 3);

    // Another unfilled car, during a tutorial: no warning either.
    const Shell other{.id = "car-2", .carType = CarType::MonsterTruck, .level = 6};
    storage.SetSavedSlots(prefs_, {std::make_shared<Slot>(Slot{.shell = other})});
    view.ReplaceShell(other);
    contexts_.game->CreateEntity().AddTutorial(TutorialType::AbilityTake, TutorialStepInfo{});
    EXPECT_TRUE(warn()->isDestroyed());
    EXPECT_EQ(sequence.order().value, 4);
}

TEST_F(UiSystemsContentTest, ThePopupOfAFinishedActShowsACellForEachCardItOpenedInItsOrder) {
    prefs_.SetInt(MapService::ChapterNumberKey,
                  4);  // playing the fourth chapter: the act of chapters 3 to 5 is reached
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::UnlockedNewContent);
    Frame();
    EXPECT_EQ(popup.asset().name, "GUI/Popups/UnlockedNewContent/GUI_Popups_UnlockedNewContent");
    EXPECT_TRUE(popup.isBlur());
    std::vector<engine::ecs::Ref<CardEntity>> cards;
    contexts_.card->GetEntities(cards);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->card().type, CardType::Spikes);
    EXPECT_EQ(cards[1]->card().type, CardType::RocketSwarm);
    for (const auto& card : cards) {
        EXPECT_EQ(card->uiHandler().handler.get(), &popup);
        EXPECT_EQ(card->asset().name, "GUI/Popups/UnlockedNewContent/Cell/GUI_Popups_UnlockedNewContent_Cell_Ability");
    }
}

}  // namespace
}  // namespace game
