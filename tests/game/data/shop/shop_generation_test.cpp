#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "game/storage/shells_storage.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class ShopGenerationTest : public testsupport::ShippedContentTest {
protected:
    ShopGenerationTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterShellsDataTypes(engine::Types());
        RegisterShopDataTypes(engine::Types());
    }

    static const ShopCardsGenerationData& Cards() { return *Data::ShopData()->Cards(); }
    static const ShopCarsGenerationData& Cars() { return *Data::ShopData()->Cars(); }

    PlayerCollection collection_{prefs_};
};

// Over many seeds and leagues each card offer keeps the rules of the place it was drawn for.
TEST_F(ShopGenerationTest, EveryCardOfferKeepsTheRulesOfItsPlace) {
    const CardsData* cards = Data::Cards();
    const auto& places = Cards().GenerationData();
    ASSERT_EQ(places.size(), 5u);
    // With a card of each rarity beyond common for the places after the first two, every place has one to give.
    for (CardType card : {CardType::Emp, CardType::Drone, CardType::Harpoon, CardType::AirStrike}) {
        CardsProgress::GetPrefsStorage(card, prefs_).UnlockCard();
    }
    CardsProgress::GetPrefsStorage(CardType::Turbo, prefs_).SetQuantity(3);
    std::set<std::string> ids;
    std::set<CardType> offered;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random random(seed);
        const int league = 1 + static_cast<int>(seed % 8);
        const std::vector<SavedShopCard> set = Cards().GenerateShopCards({league, collection_, random});
        ASSERT_EQ(set.size(), places.size()) << seed;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const SavedShopCard& offer = set[i];
            const ShopCardSlotGenerationData& place = *places[i];
            const RarityType rarity = cards->GetCardRarityByType(offer.type);
            SCOPED_TRACE("seed " + std::to_string(seed) + " place " + std::to_string(i));
            EXPECT_TRUE(CardsProgress::GetPrefsStorage(offer.type, prefs_).IsUnlocked());
            ASSERT_TRUE(place.generationProbabilities.contains(rarity));
            const auto& amounts = place.generationData.at(rarity).quantityPerLeague;
            EXPECT_EQ(offer.quantity, amounts[static_cast<std::size_t>(std::min<int>(league, amounts.size()) - 1)]);
            const auto prices = Cards().cardPrice.find(place.currencyType);
            EXPECT_EQ(offer.pricePerCard, prices == Cards().cardPrice.end() ? 0 : prices->second.at(rarity));
            EXPECT_EQ(offer.shopCardType, place.shopCardType);
            EXPECT_EQ(offer.currencyType, place.currencyType);
            EXPECT_EQ(offer.openingTime, place.openingTime);
            EXPECT_FALSE(offer.isBought);
            EXPECT_TRUE(ids.insert(offer.id).second);
            offered.insert(offer.type);
        }
    }
    EXPECT_TRUE(offered.contains(CardType::Drone));
}

// Two cells never sell one card, which would differ only in the number of copies: a new player's shop sells its two
// common cards once each, and the third place, whose other rarities hold nothing unlocked yet, gives no offer.
TEST_F(ShopGenerationTest, ASetOffersEachCardOnce) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random random(seed);
        std::multiset<CardType> offered;
        for (const SavedShopCard& offer : Cards().GenerateShopCards({1, collection_, random})) {
            offered.insert(offer.type);
        }
        EXPECT_EQ(offered, (std::multiset<CardType>{CardType::Shield, CardType::Mine})) << "seed " << seed;
    }
}

// With the only unlocked card of the drawn rarity excluded, that card is offered again, unless another place offers it
// already; past the last league of a place's list, its last amount.
TEST_F(ShopGenerationTest, ACardPlaceOfTheTestsOwn) {
    ShopCardSlotGenerationData place;
    place.currencyType = CurrencyType::Gem;
    place.generationProbabilities = {{RarityType::Legendary, 5}, {RarityType::Rare, 1}};
    place.generationData[RarityType::Rare].quantityPerLeague = {2, 4, 6};
    engine::Random random(1);
    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).UnlockCard();
    ASSERT_EQ(Data::Cards()->GetCardRarityByType(CardType::Emp), RarityType::Rare);
    const auto offer = Cards().GenerateCardWithData(place, CardType::Emp, {}, {5, collection_, random});
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->type, CardType::Emp);
    EXPECT_EQ(offer->quantity, 6);
    EXPECT_EQ(offer->pricePerCard, Cards().cardPrice.at(CurrencyType::Gem).at(RarityType::Rare));
    const std::vector<CardType> offeredBeside{CardType::Emp};
    EXPECT_FALSE(Cards().GenerateCardWithData(place, CardType::None, offeredBeside, {5, collection_, random}));
    place.generationProbabilities = {{RarityType::Legendary, 1}};
    EXPECT_FALSE(Cards().GenerateCardWithData(place, CardType::None, {}, {5, collection_, random}).has_value());
}

// A new player's only car has the Turbo and the Rocket built in, so the shop sells neither: their copies would buy
// nothing. A car without the Turbo in the garage's list makes its copies worth buying.
TEST_F(ShopGenerationTest, ACardBuiltIntoEveryOwnedCarIsNotOffered) {
    const auto offered = [&] {
        std::set<CardType> types;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random random(seed);
            for (const SavedShopCard& offer : Cards().GenerateShopCards({1, collection_, random})) {
                types.insert(offer.type);
            }
        }
        return types;
    };
    EXPECT_EQ(offered(), (std::set<CardType>{CardType::Shield, CardType::Mine}));
    ShellsStorage::Player(prefs_).AddShells(
        {Shell{"hot_rod", CarType::HotRod, RarityType::Common, 1, {CardType::Rocket, CardType::Mine}}});
    EXPECT_EQ(offered(), (std::set<CardType>{CardType::Turbo, CardType::Shield, CardType::Mine}));
}

TEST_F(ShopGenerationTest, EveryCarOfferFollowsItsPlacesRarityAndPrice) {
    const auto& places = Cars().GenerationData();
    ASSERT_EQ(places.size(), 3u);
    for (std::int64_t period = 0; period < 12; ++period) {
        engine::Random random(static_cast<std::uint64_t>(period) + 1);
        const int league = 1 + static_cast<int>(period % 10);
        const auto set = Cars().GenerateShopCars({league, collection_, random}, period);
        ASSERT_EQ(set.size(), places.size());
        for (std::size_t i = 0; i < set.size(); ++i) {
            const ShopCarSlotGenerationData& place = *places[i];
            const SavedShopCar& offer = set[i];
            ASSERT_NE(offer.shell, nullptr);
            const RarityType rarity =
                place.raritySequence[static_cast<std::size_t>(period) % place.raritySequence.size()];
            EXPECT_EQ(offer.shell->rarityType, rarity);
            EXPECT_TRUE(CarsProgress::GetPrefsStorage(offer.shell->carType, prefs_).IsUnlocked());
            const int price = place.isHidden ? Cars().cardPrice.at(place.currencyType).at(rarity)
                                             : Cars()
                                                   .cardPricePerLevel.at(place.currencyType)
                                                   .at(rarity)
                                                   .at(static_cast<std::size_t>(offer.shell->level));
            EXPECT_EQ(offer.price, price);
            EXPECT_GT(offer.price, 0);
            EXPECT_EQ(offer.isHidden, place.isHidden);
            EXPECT_EQ(offer.currencyType, place.currencyType);
        }
    }
}

// A set never offers one model in two places: a new player's six unlocked models are enough for the three places.
TEST_F(ShopGenerationTest, TheCarPlacesOfASetOfferDifferentModels) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        std::set<CarType> models;
        for (const SavedShopCar& offer : Cars().GenerateShopCars({1, collection_, random}, 0)) {
            EXPECT_TRUE(models.insert(offer.shell->carType).second) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace game
