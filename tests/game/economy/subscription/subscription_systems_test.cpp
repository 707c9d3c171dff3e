#include "game/economy/subscription/subscription_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/service_initialization.h"
#include "game/core/views/asset_paths.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "modules/framework/ioc/services.h"
#include "tests/game/economy/shop/fake_store.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

using modules::general::abstraction::SubscriptionType;

constexpr const char* kWeeklyId = "com.example.iap.diamondweekly";

class SubscriptionSystemsTest : public testsupport::ServiceTest {
protected:
    SubscriptionSystemsTest() {
        game::RegisterViewPaths();
        auto weekly = std::make_shared<fakestore::Product>(kWeeklyId, "4.99");
        weekly->subscriptionType_ = SubscriptionType::Weekly;
        store_->items.push_back(weekly);
    }
    ~SubscriptionSystemsTest() override { modules::general::Services::Reset(); }

    std::vector<UiEntity*> Popups(PopupType type) {
        std::vector<UiEntity*> found;
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& popup : contexts_.ui->GetGroup(UiMatcher::Popup()).GetEntities(buffer)) {
            if (popup->popup().type == type) found.push_back(popup.get());
        }
        return found;
    }

    engine::ecs::Ref<SubscriptionEntity> ProductOf(const UiEntity& popup) {
        std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
        for (const auto& product :
             contexts_.subscription->GetGroup(SubscriptionMatcher::UiHandler()).GetEntities(buffer)) {
            if (product->uiHandler().handler.get() == &popup) return product;
        }
        return {};
    }

    std::shared_ptr<fakestore::FakeStore> store_ = fakestore::FakeStore::Install();
};

TEST_F(SubscriptionSystemsTest, TheWeeklyOfferWaitsForTheStoreAndOpensWithItsOneProductChosen) {
    const auto products = store_->items;
    store_->initialized = false;
    store_->items.clear();
    SubscriptionWeekPopupSystems systems(contexts_, nullptr);
    systems.Initialize();
    for (int frame = 0; frame < 3; ++frame) systems.Execute();
    EXPECT_TRUE(Popups(PopupType::SubscriptionWeek).empty()) << "opened before the store knew its products";

    store_->items = products;  // the store holds its products before it reports itself initialised
    systems.Execute();
    systems.Execute();
    const auto opened = Popups(PopupType::SubscriptionWeek);
    ASSERT_EQ(opened.size(), 1u) << "the offer opens once";
    const std::string& path = AssetsPathPopups::Popups().at(PopupType::SubscriptionWeek).popup;
    EXPECT_EQ(opened[0]->asset().name, path);

    std::vector<engine::ecs::Ref<SubscriptionEntity>> buffer;
    const auto offered = contexts_.subscription->GetGroup(SubscriptionMatcher::ProductId()).GetEntities(buffer);
    ASSERT_EQ(offered.size(), 1u);
    const SubscriptionEntity& weekly = *offered[0];
    EXPECT_EQ(weekly.subscriptionType().value, SubscriptionType::Weekly);
    EXPECT_EQ(weekly.productId().value, kWeeklyId);
    EXPECT_TRUE(weekly.isSelected());
    EXPECT_EQ(weekly.asset().name, path + "_price_label");
    EXPECT_EQ(weekly.uiHandler().handler.get(), opened[0]);
    EXPECT_EQ(weekly.purchasePlacement().value, "start");
}

// Closing an offer takes its products along and keeps the game from opening on it again; only a game that opened on
// the weekly offer goes on from there.
TEST_F(SubscriptionSystemsTest, ClosingAnOfferTakesItsProductsAndGoesOnOnlyFromTheOpeningState) {
    struct Case {
        GameState state;
        int launches;
    };
    for (const Case& c : {Case{GameState::SubscriptionWeek, 1}, Case{GameState::HangarMain, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        prefs_.SetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, false);
        contexts_.game->ReplaceGameState(c.state);
        int launches = 0;
        SubscriptionCommonSystems systems(contexts_, prefs_, [&] { ++launches; });
        systems.ActivateReactiveSystems();
        UiEntity& closed = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
        UiEntity& other = SubscriptionPopups::CreateSubscriptionWeekPopup(contexts_, nullptr);
        const engine::ecs::Ref<SubscriptionEntity> closedProduct = ProductOf(closed);
        const engine::ecs::Ref<SubscriptionEntity> otherProduct = ProductOf(other);
        ASSERT_TRUE(closedProduct && otherProduct);
        systems.Execute();
        EXPECT_EQ(launches, 0) << "nothing was closed yet";

        closed.isDestroyed(true);
        systems.Execute();
        EXPECT_TRUE(closedProduct->isDestroyed());
        EXPECT_FALSE(otherProduct->isDestroyed()) << "another offer's product went with it";
        EXPECT_TRUE(prefs_.GetBool(ServiceInitialization::kSubscriptionBuyPopupClosed, false));
        EXPECT_EQ(launches, c.launches);
        systems.DeactivateReactiveSystems();
    }
}

}  // namespace
}  // namespace game
