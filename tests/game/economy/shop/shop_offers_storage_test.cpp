/*
 * Checks when the shop's card and car sets are drawn, kept and renewed, using the shipped shop
 * data. Times are passed in by hand and the random source is seeded, so each run repeats. Reading
 * the cards also draws them when they are due, whereas cars are drawn by TryRegenerateCars and
 * only read by SavedCars. In both, periods are counted from the first draw until that moment is
 * reset.
 */
#include "game/economy/shop/shop_offers_storage.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/storage/player_collection.h"
#include "game/types/shell.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// The moment of the first draw, in seconds since 1970.
constexpr std::int64_t kFirstDraw = 1'800'000'000;

// The shipped shop's offers over a new player's settings.
class ShopOffersStorageTest : public testsupport::ShippedContentTest {
protected:
    ShopOffersStorageTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterShellsDataTypes(engine::Types());
        RegisterShopDataTypes(engine::Types());
        // Built here and not in member initialisers, because Cards() and Cars() read the shop
        // data, whose types are registered just above.
        cards_.emplace(Cards(), prefs_);
        cars_.emplace(Cars(), prefs_);
    }

    static const ShopCardsGenerationData& Cards() { return *Data::ShopData()->Cards(); }
    static const ShopCarsGenerationData& Cars() { return *Data::ShopData()->Cars(); }

    PlayerCollection collection_{prefs_};
    std::optional<ShopCardsOffers> cards_;
    std::optional<ShopCarsOffers> cars_;
};

// A set lasts for its period, counted from the first set; an empty stored set is drawn again at once.
TEST_F(ShopOffersStorageTest, TheCardSetLastsItsPeriod) {
    engine::Random random(4);
    const ContentDraw draw{1, collection_, random};
    // Nothing is stored yet, so this reading draws the set and fixes the moment from which periods
    // are counted.
    const auto first = cards_->SavedCards(draw, kFirstDraw);
    EXPECT_EQ(cards_->FirstGenerationTime(), kFirstDraw);
    EXPECT_EQ(cards_->RemainingTime(kFirstDraw), Cards().refreshTime);
    // The last second of the first period still returns the stored set.
    EXPECT_EQ(cards_->SavedCards(draw, kFirstDraw + Cards().refreshTime - 1)[0].id, first[0].id);
    // Five seconds into the next period the order is (refreshTime + 5) / refreshTime = 1, and
    // refreshTime - 5 remain: the period runs from its own start, not from this late reading.
    const auto second = cards_->SavedCards(draw, kFirstDraw + Cards().refreshTime + 5);
    EXPECT_NE(second[0].id, first[0].id);
    EXPECT_EQ(cards_->SavedGenerationOrder(), 1);
    EXPECT_EQ(cards_->RemainingTime(kFirstDraw + Cards().refreshTime + 5), Cards().refreshTime - 5);

    cards_->SetSavedCards({});
    EXPECT_FALSE(cards_->SavedCards(draw, kFirstDraw + Cards().refreshTime + 6).empty());

    // Without the reset, this later moment would be 77 seconds into a period counted from
    // kFirstDraw. After it, the next draw counts as a first one and has the whole period ahead.
    cards_->ResetFirstGenerationTime();
    const std::int64_t later = kFirstDraw + 10 * Cards().refreshTime + 77;
    const auto renewed = cards_->SavedCards(draw, later);
    EXPECT_NE(renewed[0].id, second[0].id);
    EXPECT_EQ(cards_->FirstGenerationTime(), later);
    EXPECT_EQ(cards_->RemainingTime(later), Cards().refreshTime);
}

TEST_F(ShopOffersStorageTest, TheCardForAVideoIsRenewedWithAnotherCard) {
    // Many seeds are tried because a renewal that could repeat the old card would do so only in
    // some draws.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        const ContentDraw draw{1, collection_, random};
        const auto set = cards_->SavedCards(draw, kFirstDraw);
        ASSERT_EQ(set[0].shopCardType, ShopCardType::Ads);
        const SavedShopCard renewed = cards_->RegenerateAdsCard(set[0].type, draw);
        EXPECT_NE(renewed.type, set[0].type);
        EXPECT_NE(renewed.id, set[0].id);
        // Read at the same moment, so the set is not due and this shows what the renewal stored: a
        // new card in the first place, the second untouched.
        const auto stored = cards_->SavedCards(draw, kFirstDraw);
        EXPECT_EQ(stored[0].id, renewed.id);
        EXPECT_EQ(stored[1].id, set[1].id);
        // Makes the next seed draw a set of its own; otherwise the stored one would still be valid
        // at kFirstDraw.
        cards_->ResetFirstGenerationTime();
    }
}

TEST_F(ShopOffersStorageTest, TheCarSetIsRenewedOnlyWhenItsPeriodEndsOrARefreshIsBought) {
    engine::Random random(2);
    const ContentDraw draw{1, collection_, random};
    cars_->TryRegenerateCars(draw, kFirstDraw);
    const auto first = cars_->SavedCars();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(cars_->RemainingTime(kFirstDraw + 10), Cars().refreshTime - 10);
    cars_->TryRegenerateCars(draw, kFirstDraw + Cars().refreshTime - 1);
    EXPECT_EQ(cars_->SavedCars()[0].id, first[0].id);
    // The boundary belongs to the new period: one second earlier kept the set, exactly refreshTime
    // after the first draw replaces it.
    cars_->TryRegenerateCars(draw, kFirstDraw + Cars().refreshTime);
    EXPECT_NE(cars_->SavedCars()[0].id, first[0].id);
    EXPECT_EQ(cars_->SavedGenerationOrder(), 1);

    // A bought mystery car gives way to a new one in its place at once.
    const auto current = cars_->SavedCars();
    // The third place holds the mystery car. Only that place is renewed, although the period has
    // not ended.
    const SavedShopCar renewed = cars_->TryRegenerateHiddenCar(current[2], draw, kFirstDraw + Cars().refreshTime);
    EXPECT_NE(renewed.id, current[2].id);
    EXPECT_TRUE(renewed.isHidden);
    EXPECT_EQ(cars_->SavedCars()[2].id, renewed.id);
    EXPECT_EQ(cars_->SavedCars()[0].id, current[0].id);
    // However often it is bought, the new one is never a model that another place offers beside it.
    SavedShopCar mystery = renewed;
    for (int bought = 0; bought < 20; ++bought) {
        // Each round passes the car the last one returned, since the car to replace must be one
        // that is stored now.
        mystery = cars_->TryRegenerateHiddenCar(mystery, draw, kFirstDraw + Cars().refreshTime);
        EXPECT_NE(mystery.shell->carType, current[0].shell->carType);
        EXPECT_NE(mystery.shell->carType, current[1].shell->carType);
    }
    // A car whose id is in no place is handed back as it came, with nothing drawn for it.
    SavedShopCar stranger = current[2];
    stranger.id = "nobody";
    EXPECT_EQ(cars_->TryRegenerateHiddenCar(stranger, draw, kFirstDraw).id, "nobody");

    cars_->ResetFirstGenerationTime();
    const std::int64_t later = kFirstDraw + 5 * Cars().refreshTime + 3;
    cars_->TryRegenerateCars(draw, later);
    EXPECT_EQ(cars_->FirstGenerationTime(), later);
    EXPECT_EQ(cars_->RemainingTime(later), Cars().refreshTime);
}

// A device clock set back past the first set gives a period before the first; the cycle of rarities runs backwards
// into it instead of failing the shop.
TEST_F(ShopOffersStorageTest, ACarSetDrawnBeforeItsFirstPeriodKeepsToTheCycle) {
    engine::Random random(3);
    const ContentDraw draw{1, collection_, random};
    cars_->TryRegenerateCars(draw, kFirstDraw);
    // The offset is -(refreshTime + 1). Divided by refreshTime and cut towards zero it gives -1,
    // where rounding down would give -2.
    const std::int64_t earlier = kFirstDraw - Cars().refreshTime - 1;
    ASSERT_EQ(cars_->CurrentGenerationOrder(earlier), -1);
    cars_->TryRegenerateCars(draw, earlier);
    const auto set = cars_->SavedCars();
    const auto& places = Cars().GenerationData();
    // The sizes must agree first, because the loop pairs each car with the place of the same
    // index.
    ASSERT_EQ(set.size(), places.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        // Order -1 wraps to the end of the sequence: with four rarities it takes index 3, the one
        // that comes before index 0 in the cycle.
        EXPECT_EQ(set[i].shell->rarityType, places[i]->raritySequence.back()) << i;
    }
}

}  // namespace
}  // namespace game
