/*
 * Checks that the shipped offers can be found by type and by shop item, and that the chest givers
 * and default offers they name exist. Lookup by type treats a missing offer as an error and
 * throws, while lookup by shop item reports it with null or nullopt.
 */
#include "game/data/offers/offers_data.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class OffersDataTest : public testsupport::ShippedContentTest {
protected:
    OffersDataTest() {
        RegisterOffersDataTypes(engine::Types());
        RegisterChestsDataTypes(engine::Types());
    }
};

TEST_F(OffersDataTest, OffersAreFoundByTypeAndByTheShopItemTheySell) {
    const OffersData* offers = Data::Offers();
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->GetShopOfferItemId(OfferType::StarterPack), "starter_pack");
    // The addresses are compared, so both lookups must lead to the same record and not to equal
    // copies.
    EXPECT_EQ(offers->GetOfferInfo("gears_offer"), &offers->GetOfferInfo(OfferType::Gears));
    EXPECT_EQ(offers->GetOfferInfo("coins_pack_1"), nullptr);
    EXPECT_EQ(OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, "legendary_chest_offer"),
              OfferType::LegendaryChest);
    EXPECT_EQ(OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, "nothing"), std::nullopt);

    // Every offer's content resolves to chest givers, and the offers given first are all in the table.
    for (const auto& [type, offer] : offers->offers) {
        for (const std::string& giver : offer.rewardChestGivers)
            EXPECT_NO_THROW(Data::Chests()->GetChestGiverData(giver));
    }
    for (OfferType type : offers->defaultAvailableOffers) EXPECT_TRUE(offers->offers.contains(type));

    // With an empty table there is no record to refer to, so the lookup by type throws.
    OffersData empty;
    EXPECT_THROW(empty.GetOfferInfo(OfferType::NoAds), std::out_of_range);
}

}  // namespace
}  // namespace game
