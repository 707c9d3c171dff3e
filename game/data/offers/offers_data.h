#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/offer_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// One limited-time offer of the shop: the store product it sells, the chests whose contents make it up, and how
// long it stays.
struct OfferInfo {
    std::string shopItemId;
    std::vector<std::string> rewardChestGivers;  // the first one's cards are shown
    bool hasTime = false;
    float time = 0;  // seconds, when it has a time
    bool isCellSizeHorizontal = false;
    bool isOncePurchased = false;
    bool isRemoveOfferAfterPurchase = false;

    static void Describe(engine::TypeBuilder<OfferInfo>& type);
};

// The shop's limited-time offers (starter pack, gears, legendary chest, no adverts), given once the player has run
// enough races.
class OffersData {
public:
    // The first offer, in the table's order, that sells this shop item; null when none does.
    const OfferInfo* GetOfferInfo(std::string_view shopItemId) const;
    // An offer type the table lacks is an error of the data.
    const OfferInfo& GetOfferInfo(OfferType offerType) const;
    const std::string& GetShopOfferItemId(OfferType offerType) const;

    static void Describe(engine::TypeBuilder<OffersData>& type);

    int availableOffersAfterRaceCount = 0;
    std::vector<OfferType> defaultAvailableOffers;
    std::string starterPackAssetPath;  // the template of the starter-pack popup's content
    float profitValue = 0;             // shown on offers as "x" and the value
    std::map<OfferType, OfferInfo> offers;
};

// Finds offers by the shop item they sell.
class OffersDataExtension {
public:
    static const OfferInfo* TryGetOfferInfoByShopItemId(const OffersData& offersData, std::string_view shopItemId);
    static std::optional<OfferType> TryGetOfferTypeByShopItemId(const OffersData& offersData,
                                                                std::string_view shopItemId);
};

// Describes the offers' assets, so that content can name them.
void RegisterOffersDataTypes(engine::TypeRegistry& types);

}  // namespace game
