/*
 * Checks how catalogue settings become store items: the product ids for each store, the reference
 * prices, the price text and the list that the settings keep. CatalogueTest sets the application
 * whose id begins the product ids, and SellThrough installs a store that has nothing but a type.
 * The store is chosen before the items are built or asked, because the same settings give
 * different ids in different stores.
 */
#include "modules/advertising/store/store_item.h"

#include "modules/advertising/store/store_utilities.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::store::testing {
namespace {

// A manager is only named back by the items here.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() { general::TargetSettings::UseApplication(&Application()); }
    ~CatalogueTest() override { PurchasingPlatform::Install(nullptr); }

    void SellThrough(StoreType type) { PurchasingPlatform::Install(std::make_shared<NamedStore>(type)); }

    StoreManager manager;
};

TEST_F(CatalogueTest, ProductIdsFollowTheEntryForTheStoreTheBuildSellsThrough) {
    StoreItemSettings settings = Item("gems_pack_2", ProductType::Consumable, 5);
    // An entry holds the store, the id, the parent id and whether the id is already complete. So
    // "amazon.gems.2" is used as it stands, while "gems_two" gets the application's prefix. Apple
    // has no entry here and falls back to the item's own id, "gems_pack_2", with the prefix.
    settings.storeSpecificIds = {{StoreType::AmazonAppStore, "amazon.gems.2", "", true},
                                 {StoreType::GooglePlay, "gems_two", "", false}};
    struct Case {
        StoreType store;
        const char* productId;
    };
    for (const Case& c : {Case{StoreType::AmazonAppStore, "amazon.gems.2"},
                          Case{StoreType::GooglePlay, "com.studio.brakkon.iap.gems_two"},
                          Case{StoreType::AppleAppStore, "com.studio.brakkon.iap.gems_pack_2"}}) {
        SellThrough(c.store);
        EXPECT_EQ(StoreItem(settings, manager).productId(), c.productId) << NameOf(c.store);
    }
}

TEST_F(CatalogueTest, AParentProductExistsOnlyOnAmazonAndFindsItsItem) {
    StoreItemSettings settings = Item("diamondweekly", ProductType::Subscription);
    // The entry names only a parent. On Amazon the item then answers to the parent's full product
    // id and to its short identifier, where upper and lower case count.
    settings.storeSpecificIds = {{StoreType::AmazonAppStore, "", "diamond", false}};
    SellThrough(StoreType::GooglePlay);
    EXPECT_FALSE(StoreItem(settings, manager).hasParentProduct());

    SellThrough(StoreType::AmazonAppStore);
    const StoreItem item(settings, manager);
    EXPECT_EQ(item.parentProductId(), "com.studio.brakkon.iap.diamond");
    EXPECT_TRUE(item.IsProductIdEqualsTo("com.studio.brakkon.iap.diamond"));
    EXPECT_TRUE(item.IsIdentifierEqualsTo("diamond"));
    EXPECT_FALSE(item.IsIdentifierEqualsTo("Diamond"));
}

TEST_F(CatalogueTest, AnItemWithoutAnIdIsRefused) {
    EXPECT_THROW(StoreItem(Item("", ProductType::Consumable), manager), general::ArgumentError);
}

TEST(StoreUtilitiesTest, TiersHaveTheirReferencePrices) {
    for (const auto& [tier, price] : std::vector<std::pair<int, float>>{
             {-3, 0}, {0, 0}, {1, 0.99f}, {50, 49.99f}, {51, 54.99f}, {77, 249.99f}, {87, 999.99f}}) {
        EXPECT_FLOAT_EQ(StoreUtilities::GetTierPrice(tier), price) << tier;
    }
    // Expected only from here on, so the valid tiers above must log nothing. Tiers of zero or less
    // cost nothing, tier 1 costs 0.99, and a tier past 87 is reported and gets the price of tier
    // 87.
    testsupport::ExpectedError error("Failed to get price from tier.");
    EXPECT_FLOAT_EQ(StoreUtilities::GetTierPrice(88), 999.99f);
}

TEST(StoreItemTest, RealPricesRoundHalvesToTheEvenNeighbour) {
    // The halves are those of the decimal number as written, not of the stored double. 4.985 is
    // stored slightly above the half, and rounding the stored value would give 4.99; the even
    // neighbour is 4.98. 2.0051 lies past the half and goes up.
    for (const auto& [price, text] : std::vector<std::pair<double, const char*>>{{4.985, "4.98"},
                                                                                 {4.995, "5.00"},
                                                                                 {4.975, "4.98"},
                                                                                 {0.125, "0.12"},
                                                                                 {1234.5, "1234.50"},
                                                                                 {9.999, "10.00"},
                                                                                 {0, "0.00"},
                                                                                 {2.0051, "2.01"}}) {
        EXPECT_EQ(StoreItem::FormatRealPrice(price), text) << price;
    }
}

TEST_F(CatalogueTest, WithoutStoreDataEveryStoreFieldIsEmpty) {
    SellThrough(StoreType::GooglePlay);
    const StoreItem item(Item("coins_pack_1", ProductType::Consumable), manager);
    // The joined text is empty only if all five fields are.
    EXPECT_EQ(item.localizedPrice() + item.realPrice() + item.currencyCode() + item.title() + item.description(), "");
    EXPECT_FALSE(item.isPriceActual());
    EXPECT_EQ(item.status(), iap::StoreItemStatus::Outdated);
}

TEST_F(CatalogueTest, TheCatalogueIsBuiltOnceWhateverManagerAsksLater) {
    SellThrough(StoreType::GooglePlay);
    StoreSettings settings;
    settings.SetStoreItemsSettings(SmallCatalogue());
    const auto first = settings.GetStoreItems(manager);
    StoreManager other;
    const auto second = settings.GetStoreItems(other);
    ASSERT_EQ(first.size(), 3u);
    // The second call gives back the first list, so its items still belong to the manager that
    // asked first.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[2]->productId(), "com.studio.brakkon.iap.diamondweekly");
}

TEST_F(CatalogueTest, AnEntryForAStoreTheModuleCannotSellThroughIsReportedWithItsItem) {
    SellThrough(StoreType::GooglePlay);
    StoreItemSettings gems = Item("gems_pack_1", ProductType::Consumable);
    gems.storeSpecificIds = {{StoreType::GooglePlay, "gems_one", "", false},
                             {StoreType::SamsungApps, "gems", "", false}};
    StoreSettings settings;
    settings.SetStoreItemsSettings({gems});
    // Set before GetStoreItems, which builds the items and reports the entry. The bad entry does
    // not stop the item: its Google Play entry still gives the product id.
    testsupport::ExpectedError error("Store type SamsungApps in gems_pack_1 is not supported!");
    EXPECT_EQ(settings.GetStoreItems(manager)[0]->productId(), "com.studio.brakkon.iap.gems_one");
}

}  // namespace
}  // namespace modules::store::testing
