/*
 * Finds the shop's offers by their type or by the store product they sell, and checks the offer
 * table as content. The two ways treat a miss differently: a lookup by product gives null or an
 * empty optional, while a lookup by type throws. OffersData passes its product lookup on to
 * OffersDataExtension, which scans the table. The rules also ask the content check to confirm the
 * products and chest givers that offers name, since these are defined elsewhere.
 */
#include "game/data/offers/offers_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/content_requests.h"
#include "engine/types/type_registry.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"
#include "modules/advertising/store/store_types.h"

namespace game {

namespace {

Data::CacheSlot offersData;

}  // namespace

const OffersData* Data::Offers() { return Cached<OffersData>(&Data::offers, offersData); }

// The pointer leads into the offers table, so it holds only as long as that entry does.
const OfferInfo* OffersData::GetOfferInfo(std::string_view shopItemId) const {
    return OffersDataExtension::TryGetOfferInfoByShopItemId(*this, shopItemId);
}

// Throws std::out_of_range with the offer type's name in the message, so callers need no null
// check but must ask only for types in the table.
const OfferInfo& OffersData::GetOfferInfo(OfferType offerType) const {
    const auto found = offers.find(offerType);
    if (found == offers.end()) {
        throw std::out_of_range("OffersData: offers: no offer " +
                                engine::TypeOf<OfferType>().EnumName(static_cast<std::int64_t>(offerType)));
    }
    return found->second;
}

const std::string& OffersData::GetShopOfferItemId(OfferType offerType) const {
    return GetOfferInfo(offerType).shopItemId;
}

// The table is keyed by offer type, so finding a product takes a scan of its entries. When two
// offers sell the same product, the one with the lower OfferType value wins, because std::map runs
// in key order.
const OfferInfo* OffersDataExtension::TryGetOfferInfoByShopItemId(const OffersData& offersData,
                                                                  std::string_view shopItemId) {
    const auto found = std::ranges::find_if(offersData.offers,
                                            [&](const auto& entry) { return entry.second.shopItemId == shopItemId; });
    return found == offersData.offers.end() ? nullptr : &found->second;
}

// The same scan as above, giving the key in place of the record, so both lookups settle on the
// same offer for a shared product. The optional keeps "not found" apart from every OfferType
// value.
std::optional<OfferType> OffersDataExtension::TryGetOfferTypeByShopItemId(const OffersData& offersData,
                                                                          std::string_view shopItemId) {
    const auto found = std::ranges::find_if(offersData.offers,
                                            [&](const auto& entry) { return entry.second.shopItemId == shopItemId; });
    if (found == offersData.offers.end()) return std::nullopt;
    return found->first;
}

void OfferInfo::Describe(engine::TypeBuilder<OfferInfo>& type) {
    type.Name("OffersData.OfferInfo")
        .Constructor<>()
        .Field("shopItemId", &OfferInfo::shopItemId)
        .Required()
        .Field("rewardChestGivers", &OfferInfo::rewardChestGivers)
        .Field("hasTime", &OfferInfo::hasTime)
        .Field("time", &OfferInfo::time)
        .Field("isCellSizeHorizontal", &OfferInfo::isCellSizeHorizontal)
        .Field("isOncePurchased", &OfferInfo::isOncePurchased)
        .Field("isRemoveOfferAfterPurchase", &OfferInfo::isRemoveOfferAfterPurchase);
    // The store must sell every offer: the content check looks each product up in the catalogue.
    type.Rule([](const OfferInfo& offer, engine::RuleSink& sink) {
        // The product is only requested as a key here; an empty id asks for no lookup.
        if (!offer.shopItemId.empty()) {
            engine::ContentRequests::Key(modules::store::StoreItemKeyKind, offer.shopItemId, "OfferInfo.shopItemId");
        }
        // Its chests are given when the offer is bought: a giver that the content lacks would be found only then.
        for (const std::string& giver : offer.rewardChestGivers) {
            engine::ContentRequests::Key(ChestsData::ChestGiverKeyKind, giver, "OfferInfo.rewardChestGivers");
        }
        // The time counts only together with hasTime, so an offer without a time limit may leave
        // it at 0, while a timed one needs more than 0.
        if (offer.hasTime && offer.time <= 0) sink.Fail("time", "a timed offer needs a time");
    });
}

void OffersData::Describe(engine::TypeBuilder<OffersData>& type) {
    type.Name("OffersData")
        .Constructor<>()
        .Field("availableOffersAfterRaceCount", &OffersData::availableOffersAfterRaceCount)
        .Field("defaultAvailableOffers", &OffersData::defaultAvailableOffers)
        .Field("starterPackAssetPath", &OffersData::starterPackAssetPath)
        .Field("profitValue", &OffersData::profitValue)
        .Field("offers", &OffersData::offers);
    type.Rule([](const OffersData& data, engine::RuleSink& sink) {
        // An offer type listed here but absent from the table would make GetOfferInfo throw when
        // asked for it.
        for (OfferType offer : data.defaultAvailableOffers) {
            if (!data.offers.contains(offer)) sink.Fail("defaultAvailableOffers", "an offer that the table lacks");
        }
        // The starter pack's content is the first chest of its givers.
        const auto starter = data.offers.find(OfferType::StarterPack);
        // A table without a starter pack passes; only one that is present with no chest givers
        // fails, since there would be no first giver to read.
        if (starter != data.offers.end() && starter->second.rewardChestGivers.empty()) {
            sink.Fail("offers", "the starter pack has no content");
        }
    });
}

// OfferInfo is added before OffersData, whose table holds OfferInfo records keyed by an
// enumeration.
void RegisterOffersDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<OfferInfo>();
    types.Add<OffersData>();
    Data::RequestSubAsset<OffersData>("offers", &Data::offers);
}

}  // namespace game
