#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/shop/shop_items_data.h"
#include "game/types/shop_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class ShopCardsGenerationData;
class ShopCarsGenerationData;

// The look of one shop tab's button, selected and not.
class ShopButtonData {
public:
    static void Describe(engine::TypeBuilder<ShopButtonData>& type);

    std::string activeBackSprite;
    std::string inactiveBackSprite;
    std::string activeIconSprite;
    std::string inactiveIconSprite;
    std::string text;
};

// The shop: the order of its tabs, its items, and the generators of its rotating card and car offers.
class ShopData {
public:
    static constexpr const char* GenerationDataPathFormat = "Data/Shop/Generation/shop_generation_data_{0}";
    static constexpr const char* ShopButtonsPrefix = "Data/Shop/ShopButtons/shop_";
    static const std::map<ShopType, std::string>& ShopButtonDataSubPaths();

    // The generators, loaded on first use; null when the content lacks them.
    const ShopCardsGenerationData* Cards() const;
    const ShopCarsGenerationData* Cars() const;
    // The tab button of a shop section, loaded on first request and kept.
    const ShopButtonData* GetShopButtonData(ShopType shopType) const;

    static void Describe(engine::TypeBuilder<ShopData>& type);

    std::vector<ShopType> buttonsOrder;
    ShopItemsData shopItems;

private:
    mutable const ShopCardsGenerationData* cards_ = nullptr;
    mutable const ShopCarsGenerationData* cars_ = nullptr;
    mutable std::map<ShopType, const ShopButtonData*> shopButtonDataCache_;
};

// What the store's products cost in US dollars, for the reports of purchases: a price tier for most products, a
// price of its own for a subscription.
class ShopPriceTierData {
public:
    float GetUSDPriceByProductId(std::string_view productId) const;
    // Tiers 1 to 50 are a dollar step each below the whole dollar; above them the store's own table; 0 otherwise.
    static float ConvertTierToUSD(int priceTier);

    static void Describe(engine::TypeBuilder<ShopPriceTierData>& type);

    std::map<std::string, int> priceTierData;
    std::map<std::string, float> subscriptionUSDPriceData;
};

// Describes the shop's assets and its saved offers, so that content and the settings can hold them.
void RegisterShopDataTypes(engine::TypeRegistry& types);

}  // namespace game
