/*
 * Fetches the shop's content records by folder and tells the type system how each record is built
 * and checked. The getters of ShopItemsData go through LoadAll or LoadFirst, which ask the current
 * Resources for one type of asset under the shop's root, and keep nothing between calls. The coins
 * and gems folders each serve two record types, paid packs and the item for ads, so the type
 * argument decides which comes back. The Describe functions bind fields to names and attach the
 * rules the content check relies on.
 */
#include "game/data/shop/shop_items_data.h"

#include "engine/resources/content_requests.h"
#include "engine/resources/holds_content_path.h"
#include "engine/resources/resources.h"
#include "modules/advertising/store/store_types.h"

namespace game {

namespace {

// Every asset of a type in one of the shop's folders.
template <class T>
std::vector<const T*> LoadAll(const char* prefix) {
    // With no current Resources the list is empty, just as for a folder with no such asset, so
    // callers cannot tell the two apart.
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return {};
    // The root is put in front here, so callers pass only the part below it: "Chest/" becomes
    // "Data/Shop/Chest/".
    return resources->LoadFolder<T>(std::string(ShopItemsData::ShopResourcesPrefix) + prefix);
}

// Takes the front of the full list, so when a folder holds several assets of the type, the rest
// are ignored. Null means none was found, and the for-ads getters pass it on to their callers.
template <class T>
const T* LoadFirst(const char* prefix) {
    const std::vector<const T*> all = LoadAll<T>(prefix);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

// Inside the class the method's name hides the enum's, hence the game:: qualifier. A mode outside
// the two enumerators falls past the switch and gives None.
game::CurrencyType ShopChestData::CurrencyType() const {
    switch (mode) {
        case Mode::Gems: return game::CurrencyType::Gem;
        case Mode::Coins: return game::CurrencyType::Coin;
    }
    return game::CurrencyType::None;
}

std::vector<const ShopCurrencyData*> ShopItemsData::CoinsData() const { return LoadAll<ShopCurrencyData>(CoinsPrefix); }

const ShopCurrencyForAdsData* ShopItemsData::CoinsForAdsData() const {
    return LoadFirst<ShopCurrencyForAdsData>(CoinsPrefix);
}

std::vector<const ShopCurrencyData*> ShopItemsData::GemsData() const { return LoadAll<ShopCurrencyData>(GemsPrefix); }

const ShopCurrencyForAdsData* ShopItemsData::GemsForAdsData() const {
    return LoadFirst<ShopCurrencyForAdsData>(GemsPrefix);
}

std::vector<const ShopChestData*> ShopItemsData::ChestsData() const { return LoadAll<ShopChestData>(ChestPrefix); }

const ShopChestForAdsData* ShopItemsData::ChestForAdsData() const {
    return LoadFirst<ShopChestForAdsData>(ChestPrefix);
}

void BaseShopItemData::Describe(engine::TypeBuilder<BaseShopItemData>& type) { type.Name("BaseShopItemData"); }

void ShopItemData::Describe(engine::TypeBuilder<ShopItemData>& type) {
    type.Name("ShopItemData").Base<BaseShopItemData>().Field("shopItemId", &ShopItemData::shopItemId).Required();
    // The store must sell what the shop offers: the content check looks each product up in the catalogue.
    type.Rule([](const ShopItemData& item, engine::RuleSink&) {
        // An empty id names no product to look up, so no request is made for it.
        if (!item.shopItemId.empty()) {
            engine::ContentRequests::Key(modules::store::StoreItemKeyKind, item.shopItemId, "ShopItemData.shopItemId");
        }
    });
}

void ShopCurrencyData::Describe(engine::TypeBuilder<ShopCurrencyData>& type) {
    type.Name("ShopCurrencyData")
        .Base<ShopItemData>()
        .Constructor<>()
        .Field("currencyType", &ShopCurrencyData::currencyType)
        .Field("currencyAmount", &ShopCurrencyData::currencyAmount)
        .Field("mainSprite", &ShopCurrencyData::mainSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("currencyIcon", &ShopCurrencyData::currencyIcon)
        .Attribute(engine::HoldsContentPath{})
        .Field("name", &ShopCurrencyData::name)
        .Field("ribbonType", &ShopCurrencyData::ribbonType);
    // Zero is also the field's default, so a pack that leaves the amount out fails like one that
    // sets 0 or -5; 1 passes.
    type.Rule([](const ShopCurrencyData& pack, engine::RuleSink& sink) {
        if (pack.currencyAmount <= 0) sink.Fail("currencyAmount", "a pack sells no currency");
    });
}

void ShopForAdsItemData::Describe(engine::TypeBuilder<ShopForAdsItemData>& type) {
    type.Name("ShopForAdsItemData").Base<BaseShopItemData>().Field("closeTime", &ShopForAdsItemData::closeTime);
}

void ShopCurrencyForAdsData::Describe(engine::TypeBuilder<ShopCurrencyForAdsData>& type) {
    type.Name("ShopCurrencyForAdsData")
        .Base<ShopForAdsItemData>()
        .Constructor<>()
        .Field("currencyType", &ShopCurrencyForAdsData::currencyType)
        .Field("currencyAmount", &ShopCurrencyForAdsData::currencyAmount)
        .Field("mainSprite", &ShopCurrencyForAdsData::mainSprite)
        .Attribute(engine::HoldsContentPath{})
        .Field("currencyIcon", &ShopCurrencyForAdsData::currencyIcon)
        .Attribute(engine::HoldsContentPath{})
        .Field("name", &ShopCurrencyForAdsData::name);
}

void ShopChestForAdsData::Describe(engine::TypeBuilder<ShopChestForAdsData>& type) {
    type.Name("ShopChestForAdsData")
        .Base<ShopForAdsItemData>()
        .Constructor<>()
        .Field("type", &ShopChestForAdsData::type)
        .Field("chestGiverId", &ShopChestForAdsData::chestGiverId)
        .Required()
        .Field("name", &ShopChestForAdsData::name)
        .Field("rankForShow", &ShopChestForAdsData::rankForShow);
}

// The base is BaseShopItemData, not ShopItemData: a chest is paid for in game currency, so it has
// no shopItemId and asks for no store product.
void ShopChestData::Describe(engine::TypeBuilder<ShopChestData>& type) {
    type.Name("ShopChestData")
        .Base<BaseShopItemData>()
        .Constructor<>()
        .Field("type", &ShopChestData::type)
        .Field("chestGiverId", &ShopChestData::chestGiverId)
        .Required()
        .Field("price", &ShopChestData::price)
        .Field("mode", &ShopChestData::mode)
        .Field("title", &ShopChestData::title)
        .Field("ribbonType", &ShopChestData::ribbonType);
}

void Describe(engine::TypeBuilder<ShopChestData::Mode>& type) {
    type.Name("ShopChestData.Mode").Value("Gems", ShopChestData::Mode::Gems).Value("Coins", ShopChestData::Mode::Coins);
}

void ShopItemsData::Describe(engine::TypeBuilder<ShopItemsData>& type) { type.Name("ShopItemsData").Constructor<>(); }

}  // namespace game
