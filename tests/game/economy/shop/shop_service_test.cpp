#include "game/economy/shop/shop_service.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/economy/shop/purchase_components_cleanup_system.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"

namespace game {
namespace {

using modules::general::CustomPlayerPrefs;
using modules::general::TargetSettings;

class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        application_.identifier = "com.example.racer";
        TargetSettings::UseApplication(&application_);
        CustomPlayerPrefs::UseStore(&store_);
    }
    ~ShopTest() override {
        CustomPlayerPrefs::UseStore(nullptr);
        TargetSettings::UseApplication(nullptr);
    }

    engine::ApplicationInfo application_;
    engine::storage::SettingsStore store_;
    Contexts contexts_;
    PrefsService prefs_{contexts_};
    ShopItemsRepository items_{prefs_};
};

TEST_F(ShopTest, ProductIdsFollowTheApplicationAsTheStoreDoes) {
    EXPECT_EQ(ShopItemsRepository::GetProductId("gems_pack_1"), "com.example.racer.iap.gems_pack_1");
    EXPECT_EQ(ShopItemsRepository::GetShopItemId("com.example.racer.iap.gems_pack_1"), "gems_pack_1");
    EXPECT_EQ(ShopItemsRepository::GetShopItemId("noads"), "noads");
}

TEST_F(ShopTest, PurchasedFlagsArePerProduct) {
    const std::string noAds = ShopItemsRepository::GetProductId("noads");
    EXPECT_FALSE(items_.IsPurchased(noAds));
    items_.SetPurchased(noAds);
    EXPECT_TRUE(items_.IsPurchased(noAds));
    EXPECT_TRUE(prefs_.GetBool("purchased_com.example.racer.iap.noads", false));
    EXPECT_FALSE(items_.IsPurchased(ShopItemsRepository::GetProductId("starter_pack")));
    items_.DeleteSavedPrefsPurchased(noAds);
    EXPECT_FALSE(prefs_.HasKey("purchased_com.example.racer.iap.noads"));
}

TEST(ShopPrices, PlainPriceTextsAreNumbersAndOthersZero) {
    const std::pair<const char*, float> cases[] = {
        {"129.99", 129.99f}, {"4,99", 4.99f}, {" 1 299 ", 1299.0f}, {"7", 7.0f},  {".5", 0.5f},
        {"", 0.0f},          {"-3", 0.0f},    {"1.299,00", 0.0f},   {"$5", 0.0f}, {".", 0.0f},
    };
    for (const auto& [text, price] : cases) EXPECT_FLOAT_EQ(ShopService::ParseRealPrice(text), price) << text;
}

TEST_F(ShopTest, APurchaseOutcomeLastsOneFrame) {
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.AddProductId("com.example.racer.iap.coins_pack_1");
    cell.AddPurchaseTransactionState(modules::general::abstraction::PurchaseTransactionState::Failed);
    ShopEntity& bought = contexts_.shop->CreateEntity();
    bought.AddPurchaseTransactionState(modules::general::abstraction::PurchaseTransactionState::Purchased);
    bought.AddPurchaseInfo(nullptr);
    PurchaseComponentsCleanupSystem cleanup(contexts_);
    cleanup.Cleanup();
    EXPECT_FALSE(cell.hasPurchaseTransactionState());
    EXPECT_TRUE(cell.hasProductId());
    EXPECT_FALSE(bought.hasPurchaseTransactionState() || bought.hasPurchaseInfo());
}

}  // namespace
}  // namespace game
