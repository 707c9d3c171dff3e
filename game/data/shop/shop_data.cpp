/*
 * Gives access to the shop's content, works out dollar prices, and registers the shop's types with
 * the content they need. Content is loaded on first use and kept: the two root assets through
 * slots of Data, the generators and tab buttons in mutable members of ShopData. Registration
 * announces the same paths that the loading methods later ask for, and both sides build them from
 * the same constants and helpers. A change to a path therefore belongs in those, not at one of its
 * uses.
 */
#include "game/data/shop/shop_data.h"

#include <array>
#include <string>
#include <utility>

#include "engine/resources/content_requests.h"
#include "engine/resources/holds_content_path.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_product_ids.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

// One slot for each root asset, handed to Data::Cached together with the member pointer that names
// the asset.
Data::CacheSlot shopData;
Data::CacheSlot priceTierData;

// Puts the kind in place of the three characters "{0}": "cards" gives
// "Data/Shop/Generation/shop_generation_data_cards". The format must keep that mark, as replace()
// throws when find() has no position to give.
std::string GenerationPath(const char* kind) {
    std::string path = ShopData::GenerationDataPathFormat;
    return path.replace(path.find("{0}"), 3, kind);
}

// The store's dollar prices of the tiers above 50; tier 76 has none.
constexpr std::array<float, 37> kHighTiers = {
    54.99f,  59.99f,  64.99f,  69.99f,  74.99f,  79.99f,  84.99f,  89.99f,  94.99f,  99.99f,            // 51-60
    109.99f, 119.99f, 124.99f, 129.99f, 139.99f, 149.99f, 159.99f, 169.99f, 174.99f, 179.99f,           // 61-70
    189.99f, 199.99f, 209.99f, 219.99f, 229.99f, 0.0f,                                                  // 71-76
    239.99f, 249.99f, 299.99f, 399.99f, 449.99f, 499.99f, 599.99f, 699.99f, 799.99f, 899.99f, 999.99f,  // 77-87
};

}  // namespace

// The type is written game::ShopData because inside a member of Data the plain name means this
// method.
const ShopData* Data::ShopData() { return Cached<game::ShopData>(&Data::shop, shopData); }

const ShopPriceTierData* Data::PriceTierData() { return Cached<ShopPriceTierData>(&Data::priceTier, priceTierData); }

// The map is built on the first call and lives until the program ends, so callers may keep the
// reference. Its names serve both loading and registration, and a section without an entry here
// has no button path.
const std::map<ShopType, std::string>& ShopData::ShopButtonDataSubPaths() {
    static const std::map<ShopType, std::string> paths = {{ShopType::Car, "car"},     {ShopType::Card, "card"},
                                                          {ShopType::Chest, "chest"}, {ShopType::Coin, "coin"},
                                                          {ShopType::Gem, "gem"},     {ShopType::Offer, "offer"}};
    return paths;
}

const ShopCardsGenerationData* ShopData::Cards() const {
    // Null doubles as "not loaded", so a failed load is tried again on the next call, while a
    // successful one is kept.
    if (!cards_) cards_ = Data::Load<ShopCardsGenerationData>(GenerationPath("cards"));
    return cards_;
}

const ShopCarsGenerationData* ShopData::Cars() const {
    if (!cars_) cars_ = Data::Load<ShopCarsGenerationData>(GenerationPath("cars"));
    return cars_;
}

const ShopButtonData* ShopData::GetShopButtonData(ShopType shopType) const {
    const auto cached = shopButtonDataCache_.find(shopType);
    if (cached != shopButtonDataCache_.end()) return cached->second;
    // For the Car section the path is "Data/Shop/ShopButtons/shop_car_button". A section that is
    // not in the map makes at() throw instead of returning null.
    const ShopButtonData* button =
        Data::Load<ShopButtonData>(ShopButtonsPrefix + ShopButtonDataSubPaths().at(shopType) + "_button");
    // Only a found button is stored, so a null result is not remembered and the next request loads
    // again.
    if (button) shopButtonDataCache_.emplace(shopType, button);
    return button;
}

// The product id is first turned into a shop item id, which is the key of both tables. The tier
// table is asked first, so an item listed in both takes its tier price. An unknown product gives
// 0, the same value as a tier without a price, and callers can't tell the two apart.
float ShopPriceTierData::GetUSDPriceByProductId(std::string_view productId) const {
    const std::string shopItemId = ShopProductIds::GetShopItemId(productId);
    if (const auto tier = priceTierData.find(shopItemId); tier != priceTierData.end()) {
        return ConvertTierToUSD(tier->second);
    }
    if (const auto price = subscriptionUSDPriceData.find(shopItemId); price != subscriptionUSDPriceData.end()) {
        return price->second;
    }
    return 0;
}

float ShopPriceTierData::ConvertTierToUSD(int priceTier) {
    // Tier 1 gives 0.99 and tier 50 gives 49.99.
    if (priceTier >= 1 && priceTier <= 50) return static_cast<float>(priceTier) - 0.01f;
    // The table starts at tier 51, so tier 51 reads element 0, tier 77 element 26 and tier 87
    // element 36, the last. The bounds here and the table's length must change together, as the
    // index is not checked.
    if (priceTier >= 51 && priceTier <= 87) return kHighTiers[static_cast<std::size_t>(priceTier - 51)];
    return 0;
}

// Each Attribute call follows the field it marks. The four sprites are marked as content paths,
// and the text is not.
void ShopButtonData::Describe(engine::TypeBuilder<ShopButtonData>& type) {
    type.Name("ShopButtonData")
        .Constructor<>()
        .Field("activeBackSprite", &ShopButtonData::activeBackSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("inactiveBackSprite", &ShopButtonData::inactiveBackSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("activeIconSprite", &ShopButtonData::activeIconSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("inactiveIconSprite", &ShopButtonData::inactiveIconSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("text", &ShopButtonData::text);
}

void ShopData::Describe(engine::TypeBuilder<ShopData>& type) {
    type.Name("ShopData")
        .Constructor<>()
        .Field("buttonsOrder", &ShopData::buttonsOrder)
        .Field("shopItems", &ShopData::shopItems);
    // The mini bank offers two packs of the currency that the player lacks.
    type.Rule([](const ShopData& data, engine::RuleSink& sink) {
        // Both pairs must have the same type for this braced list to compile, so the two size()
        // calls have to return the same type.
        for (const auto& [currency, packs] : {std::pair{"coin", data.shopItems.CoinsData().size()},
                                              std::pair{"gem", data.shopItems.GemsData().size()}}) {
            // Each currency is checked by itself: one coin pack and three gem packs give a single
            // failure, for coins.
            if (packs < 2) {
                sink.Fail("shopItems", std::string("the mini bank offers two ") + currency +
                                           " packs, and the shop has " + std::to_string(packs));
            }
        }
    });
}

// The keys in both maps are shop item ids, as GetShopItemId returns them, not full product ids.
void ShopPriceTierData::Describe(engine::TypeBuilder<ShopPriceTierData>& type) {
    type.Name("ShopPriceTierData")
        .Constructor<>()
        .Field("priceTierData", &ShopPriceTierData::priceTierData)
        .Field("subscriptionUSDPriceData", &ShopPriceTierData::subscriptionUSDPriceData);
}

// Works in two steps: first the types are added and the root assets tied to their members of Data,
// then the remaining content is announced, by address for a single asset and by folder for a
// group.
void RegisterShopDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<BaseShopItemData>();
    types.Add<ShopItemData>();
    types.Add<ShopCurrencyData>();
    types.Add<ShopForAdsItemData>();
    types.Add<ShopCurrencyForAdsData>();
    types.Add<ShopChestForAdsData>();
    types.Add<ShopChestData::Mode>();
    types.Add<ShopChestData>();
    types.Add<ShopItemsData>();
    types.Add<ShopButtonData>();
    types.Add<ShopData>();
    // The member pointer is the one that Data::ShopData() passes to Cached, so the two must stay
    // the same for the asset to be found.
    Data::RequestSubAsset<ShopData>("shop", &Data::shop);
    types.Add<ShopPriceTierData>();
    Data::RequestSubAsset<ShopPriceTierData>("priceTier", &Data::priceTier);
    types.Add<ShopCardGenerationType>();
    types.Add<ShopCardSlotGenerationRarityData>();
    types.Add<ShopCardSlotGenerationData>();
    types.Add<ShopCardsGenerationData>();
    types.Add<SavedShopCard>();
    types.Add<ShopCarSlotGenerationData>();
    types.Add<ShopCarsGenerationData>();
    types.Add<SavedShopCar>();

    const std::string requester = "the shop";
    // These addresses must match those that Cards() and Cars() load, which GenerationPath ensures
    // for both sides.
    engine::ContentRequests::Address(GenerationPath("cards"), engine::TypeOf<ShopCardsGenerationData>(), requester);
    engine::ContentRequests::Address(GenerationPath("cars"), engine::TypeOf<ShopCarsGenerationData>(), requester);
    // Going through the map announces a button for each section that GetShopButtonData can look
    // up, so a new entry there needs no change here.
    for (const auto& [shopType, name] : ShopData::ShopButtonDataSubPaths()) {
        engine::ContentRequests::Address(ShopData::ShopButtonsPrefix + name + "_button",
                                         engine::TypeOf<ShopButtonData>(), requester);
    }
    // The prefix is copied into a std::string so that + joins the texts, which two plain character
    // pointers can't do.
    const std::string items = ShopItemsData::ShopResourcesPrefix;
    engine::ContentRequests::Folder(items + ShopItemsData::CoinsPrefix, engine::TypeOf<ShopCurrencyData>(), requester);
    engine::ContentRequests::Folder(items + ShopItemsData::GemsPrefix, engine::TypeOf<ShopCurrencyData>(), requester);
    engine::ContentRequests::Folder(items + ShopItemsData::ChestPrefix, engine::TypeOf<ShopChestData>(), requester);
    // The coin, gem and chest folders are each announced a second time, for the items offered for
    // ads, because one request names one type and these folders are asked for two.
    engine::ContentRequests::Folder(items + ShopItemsData::CoinsPrefix, engine::TypeOf<ShopCurrencyForAdsData>(),
                                    requester);
    engine::ContentRequests::Folder(items + ShopItemsData::GemsPrefix, engine::TypeOf<ShopCurrencyForAdsData>(),
                                    requester);
    engine::ContentRequests::Folder(items + ShopItemsData::ChestPrefix, engine::TypeOf<ShopChestForAdsData>(),
                                    requester);
    // The slot folders use the constants that the GenerationData() methods load from.
    engine::ContentRequests::Folder(ShopCardsGenerationData::SlotsFolder, engine::TypeOf<ShopCardSlotGenerationData>(),
                                    requester);
    engine::ContentRequests::Folder(ShopCarsGenerationData::SlotsFolder, engine::TypeOf<ShopCarSlotGenerationData>(),
                                    requester);
}

}  // namespace game
