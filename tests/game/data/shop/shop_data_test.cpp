/*
 * Checks the shop's data in three ways: the shipped items as the game reads them, the conversion
 * of price tiers to dollars, and the rules that the content check applies to shop assets. The rule
 * tests build small contents or tables, run the check and compare the reports exactly, so a
 * surplus report fails as much as a lacking one. Shop items are found through the current
 * resources, which is why one test installs two sets in turn.
 */
#include "game/data/shop/shop_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_price_rules.h"
#include "game/data/shop/shop_product_ids.h"
#include "modules/advertising/store/store_types.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/shipped_content.h"
#include "tools/contentcheck/content_check.h"

namespace game {
namespace {

class ShopDataTest : public testsupport::ShippedContentTest {
protected:
    ShopDataTest() { RegisterShopDataTypes(engine::Types()); }
};

TEST_F(ShopDataTest, TheShopsItemsComeFromTheirFoldersInOrder) {
    const ShopData* shop = Data::ShopData();
    ASSERT_NE(shop, nullptr);
    const auto coins = shop->shopItems.CoinsData();
    ASSERT_EQ(coins.size(), 5u);
    EXPECT_EQ(coins.front()->shopItemId, "coins_pack_1");
    EXPECT_EQ(coins.back()->shopItemId, "coins_pack_5");
    EXPECT_TRUE(std::ranges::is_sorted(coins, {}, &ShopCurrencyData::currencyAmount));
    EXPECT_EQ(shop->shopItems.GemsData().size(), 6u);
    ASSERT_NE(shop->shopItems.CoinsForAdsData(), nullptr);
    EXPECT_EQ(shop->shopItems.GemsForAdsData()->currencyType, CurrencyType::Gem);
    const auto chests = shop->shopItems.ChestsData();
    ASSERT_FALSE(chests.empty());
    EXPECT_EQ(chests.front()->CurrencyType(), CurrencyType::Coin);
    EXPECT_EQ(chests.back()->CurrencyType(), CurrencyType::Gem);
    EXPECT_EQ(shop->shopItems.ChestForAdsData()->type, ChestType::Advertisement);
    for (ShopType tab : shop->buttonsOrder) {
        const ShopButtonData* button = shop->GetShopButtonData(tab);
        ASSERT_NE(button, nullptr);
        // A second lookup of the same tab must return the same object.
        EXPECT_EQ(shop->GetShopButtonData(tab), button);
        EXPECT_FALSE(button->text.empty());
    }
    EXPECT_NE(shop->Cards(), nullptr);
    EXPECT_NE(shop->Cars(), nullptr);
}

TEST(ShopPriceTierDataTest, TiersBecomeDollars) {
    // The cases stand on both sides of each break. At 1 and 50 the price is the tier less a cent,
    // and 51 jumps by five dollars to 54.99. Tier 76 is a gap between two priced tiers, and it
    // gives 0 just as 0, 88 and -3 do.
    const std::pair<int, float> cases[] = {{0, 0.0f},  {1, 0.99f},    {50, 49.99f},  {51, 54.99f}, {75, 229.99f},
                                           {76, 0.0f}, {77, 239.99f}, {87, 999.99f}, {88, 0.0f},   {-3, 0.0f}};
    for (const auto& [tier, dollars] : cases)
        EXPECT_FLOAT_EQ(ShopPriceTierData::ConvertTierToUSD(tier), dollars) << tier;

    engine::ApplicationInfo application;
    application.identifier = "com.example.racer";
    // Installed before GetProductId is called, as product ids begin with the application's
    // identifier. The application is declared first and so outlives the installation.
    const engine::ScopedInstall applicationInstalled(&modules::general::TargetSettings::UseApplication, &application);
    ShopPriceTierData prices;
    prices.priceTierData = {{"gems_pack_2", 5}};
    prices.subscriptionUSDPriceData = {{"diamondweekly", 4.49f}};
    // The pack is priced by its tier, 5 giving 4.99, and the subscription by a dollar amount of
    // its own; an id in neither list costs 0.
    EXPECT_FLOAT_EQ(prices.GetUSDPriceByProductId(ShopProductIds::GetProductId("gems_pack_2")), 4.99f);
    EXPECT_FLOAT_EQ(prices.GetUSDPriceByProductId(ShopProductIds::GetProductId("diamondweekly")), 4.49f);
    EXPECT_FLOAT_EQ(prices.GetUSDPriceByProductId("com.example.racer.iap.unknown"), 0.0f);
}

// The content check looks every product that the shop sells up in the store's catalogue.
TEST(ShopContentTest, TheCheckReportsAShopProductThatTheCatalogueLacks) {
    engine::RegisterResourceTypes(engine::Types());
    modules::store::RegisterStoreTypes(engine::Types());
    RegisterShopDataTypes(engine::Types());
    testsupport::ContentFolder content;
    content.Write("Store/StoreSettings.json", R"({"$type": "Modules.Store.StoreSettings", "storeItemsSettings": [
        {"id": "coins_pack_1", "priceTier": 1}]})");
    // One file holds both items: coins_pack_1 is in the catalogue above and coins_pack_7 is not,
    // so just the second may be reported.
    content.Write("Data/Shop/Currency/Coins/Packs.json",
                  R"({"$type": "ShopCurrencyData", "currencyAmount": 5, "$entries": {
        "Sold": {"shopItemId": "coins_pack_1"}, "Unsold": {"shopItemId": "coins_pack_7"}}})");

    std::vector<std::string> problems;
    for (const auto& problem : tools::CheckContentFolder(content.root()).problems) {
        const std::string text = problem.ToString();
        // Other problems that so small a folder may raise are passed over.
        if (text.find("store item") != std::string::npos) problems.push_back(text);
    }
    EXPECT_EQ(problems,
              (std::vector<std::string>{"ShopItemData.shopItemId asks for the store item \"coins_pack_7\": the "
                                        "catalogue \"Store/StoreSettings\" sells no such item"}));
}

// Keeps the field name of each failure, repeats included, and drops the message, so tests compare
// which fields fail and how often but not the wording.
struct FieldsSink : engine::RuleSink {
    std::vector<std::string> fields;
    void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
};

// The mini bank offers two packs of a currency: the check wants at least two of each, the shipped shop among them.
TEST(ShopContentTest, TheCheckWantsTwoPacksOfEachCurrencyForTheMiniBank) {
    engine::RegisterResourceTypes(engine::Types());
    RegisterShopDataTypes(engine::Types());
    // One default shop serves both checks: the packs are counted in whichever resources are
    // current at the time.
    const ShopData shop;
    {
        testsupport::ContentFolder content;
        content.Write("Data/Shop/Currency/Coins/Packs.json",
                      R"({"$type": "ShopCurrencyData", "currencyAmount": 5, "$entries": {
            "One": {"shopItemId": "coins_pack_1"}, "Two": {"shopItemId": "coins_pack_2"}}})");
        content.Write("Data/Shop/Currency/Gems/Packs.json",
                      R"({"$type": "ShopCurrencyData", "currencyAmount": 5, "$entries": {
            "One": {"shopItemId": "gems_pack_1"}}})");
        engine::Resources resources(content.root());
        // Declared after the resources, so it is undone before they are destroyed at the end of
        // the block, and the shipped content is installed after that.
        const engine::ScopedInstall<engine::Resources*> installed(&engine::Resources::SetCurrent, &resources);
        FieldsSink sink;
        engine::TypeOf<ShopData>().CheckRules(&shop, sink);
        // The two coin packs pass and the single gem pack fails, which makes one report.
        EXPECT_EQ(sink.fields, std::vector<std::string>{"shopItems"}) << "one gem pack";
    }
    engine::Resources shipped(testsupport::SourceFolder() / "content");
    const engine::ScopedInstall<engine::Resources*> installed(&engine::Resources::SetCurrent, &shipped);
    FieldsSink sink;
    engine::TypeOf<ShopData>().CheckRules(&shop, sink);
    EXPECT_TRUE(sink.fields.empty());
}

// Any place may draw any rarity, so each currency that prices cards or cars must price all five; a gap would fail
// only when such an offer is drawn.
TEST(ShopContentTest, TheCheckWantsAPriceForEveryRarityOfAPricedCurrency) {
    RegisterShopDataTypes(engine::Types());
    std::map<RarityType, int> prices;
    std::map<RarityType, std::vector<int>> pricesPerLevel;
    for (RarityType rarity : kShopRarities) {
        prices[rarity] = 10;
        pricesPerLevel[rarity] = {0, 10};
    }
    ShopCardsGenerationData cards;
    for (RarityType rarity : kShopRarities) cards.unlockWeights[rarity] = {{ShopCardGenerationType::Collected, 1}};
    cards.cardPrice = {{CurrencyType::Coin, prices}};
    ShopCarsGenerationData cars;
    // Cars get flat prices in gems and prices per level in coins. A currency absent from a map is
    // not asked for, as the empty sink shows.
    cars.cardPrice = {{CurrencyType::Gem, prices}};
    cars.cardPricePerLevel = {{CurrencyType::Coin, pricesPerLevel}};
    FieldsSink good;
    engine::TypeOf<ShopCardsGenerationData>().CheckRules(&cards, good);
    engine::TypeOf<ShopCarsGenerationData>().CheckRules(&cars, good);
    EXPECT_TRUE(good.fields.empty());

    // Gems now price cards for Common alone, so the other four rarities are reported, one failure
    // each.
    cards.cardPrice[CurrencyType::Gem] = {{RarityType::Common, 1}};
    // The missing Legendary price gives one cardPrice report, and the emptied Rare list gives one
    // cardPricePerLevel.
    cars.cardPrice[CurrencyType::Gem].erase(RarityType::Legendary);
    cars.cardPricePerLevel[CurrencyType::Coin][RarityType::Rare].clear();
    // A currency with an empty table still counts as priced, so all five rarities are lacking:
    // with the Rare list that makes six cardPricePerLevel reports.
    cars.cardPricePerLevel[CurrencyType::Gem] = {};
    FieldsSink cardsSink;
    engine::TypeOf<ShopCardsGenerationData>().CheckRules(&cards, cardsSink);
    EXPECT_EQ(cardsSink.fields, std::vector<std::string>(4, "cardPrice"));
    FieldsSink carsSink;
    engine::TypeOf<ShopCarsGenerationData>().CheckRules(&cars, carsSink);
    // Sorted so that the order in which the rules report does not matter.
    std::ranges::sort(carsSink.fields);
    EXPECT_EQ(carsSink.fields,
              (std::vector<std::string>{"cardPrice", "cardPricePerLevel", "cardPricePerLevel", "cardPricePerLevel",
                                        "cardPricePerLevel", "cardPricePerLevel", "cardPricePerLevel"}));
}

}  // namespace
}  // namespace game
