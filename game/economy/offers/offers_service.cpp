#include "game/economy/offers/offers_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>

#include "engine/base/log.h"
#include "engine/resources/content_value.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

namespace {

// Only values within a few of the smallest float magnitudes count as no time at all.
bool IsZero(float seconds) { return std::abs(seconds) < 8.0f * std::numeric_limits<float>::denorm_min(); }

std::string TimestampKey(std::string_view offerId) {
    return std::string(OffersService::OfferTimestampPrefix) + std::string(offerId);
}

template <class T>
T ReadList(const PrefsService& prefs, std::string_view key) {
    T list;
    const auto bytes = prefs.GetData(key);
    if (!bytes || bytes->empty()) return list;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto report = [key](const engine::ContentProblem& problem) {
        engine::log::Error("offers", "The saved list " + std::string(key) + " cannot be read: " + problem.ToString());
    };
    if (!engine::ReadContentText(text, list, nullptr, report, key)) return T{};
    return list;
}

template <class T>
void WriteList(PrefsService& prefs, std::string_view key, const T& list) {
    const std::string text = engine::WriteContentText(list);
    prefs.SetData(key, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace

OffersService::OffersService(Contexts& contexts, ShopService&, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService), random_(std::random_device{}()) {}

OffersService::~OffersService() = default;

const std::vector<std::shared_ptr<SavedOffer>>& OffersService::activeOffers() const {
    if (!activeOffers_) activeOffers_ = ReadList<std::vector<std::shared_ptr<SavedOffer>>>(prefsService_, ActiveOffersKey);
    return *activeOffers_;
}

void OffersService::SetActiveOffers(std::vector<std::shared_ptr<SavedOffer>> offers) {
    activeOffers_ = std::move(offers);
    WriteList(prefsService_, ActiveOffersKey, *activeOffers_);
}

const std::vector<SavedTimeValidationOfferRequest>& OffersService::savedTimeValidationOfferRequests() const {
    if (!requests_) {
        requests_ = ReadList<std::vector<SavedTimeValidationOfferRequest>>(prefsService_, SavedTimeValidationOffersKey);
    }
    return *requests_;
}

void OffersService::SetSavedTimeValidationOfferRequests(std::vector<SavedTimeValidationOfferRequest> requests) {
    requests_ = std::move(requests);
    WriteList(prefsService_, SavedTimeValidationOffersKey, *requests_);
}

bool OffersService::HasActiveOfferRemoveTimestamp(std::string_view shopOfferId) const {
    return prefsService_.HasKey(TimestampKey(shopOfferId));
}

std::int64_t OffersService::GetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId) const {
    return prefsService_.GetLong(TimestampKey(shopOfferItemId), 0);
}

void OffersService::SetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId, std::int64_t timestamp) {
    prefsService_.SetLong(TimestampKey(shopOfferItemId), timestamp);
}

bool OffersService::IsActiveOfferValidated(std::string_view shopOfferId) const {
    const auto& requests = savedTimeValidationOfferRequests();
    return std::none_of(requests.begin(), requests.end(),
                        [&](const SavedTimeValidationOfferRequest& request) { return request.offerId == shopOfferId; });
}

void OffersService::GiveOffer(float timeToRemove, const std::string& shopOfferId) {
    auto offers = activeOffers();
    auto offer = std::make_shared<SavedOffer>();
    offer->id = shopOfferId;
    offers.push_back(std::move(offer));
    SetActiveOffers(std::move(offers));
    if (!IsZero(timeToRemove)) AddOfferTimeValidationRequest(timeToRemove, shopOfferId);
}

void OffersService::GiveGroupOffer(float timeToRemove, const std::vector<std::string>& shopOffersId) {
    auto offers = activeOffers();
    auto group = std::make_shared<SavedOfferGroup>();
    group->id = random_.NewGuid().ToString();
    group->offerShopItemsIds = shopOffersId;
    const std::string id = group->id;
    offers.push_back(std::move(group));
    SetActiveOffers(std::move(offers));
    if (!IsZero(timeToRemove)) AddOfferTimeValidationRequest(timeToRemove, id);
}

void OffersService::AddOfferTimeValidationRequest(float timeToRemove, const std::string& offerId) {
    auto requests = savedTimeValidationOfferRequests();
    requests.push_back({offerId, timeToRemove});
    SetSavedTimeValidationOfferRequests(std::move(requests));
}

void OffersService::CreateOfferTimeValidationRequest() {
    contexts_.shop->isOfferTimeValidationRequest(true);
    ShopEntity* request = contexts_.shop->offerTimeValidationRequestEntity();
    if (!request->isTimeValidationRequested()) request->isTimeValidationRequested(true);
}

std::string OffersService::GetTimedShopOfferKey() const {
    for (const auto& offer : activeOffers()) {
        if (HasActiveOfferRemoveTimestamp(offer->id)) return offer->id;
    }
    return "";
}

int OffersService::GetOffersCountForGameNotifications(const ITimeValidationService& timeValidationService,
                                                      const ITimeService& timeService) const {
    if (!prefsService_.GetBool(StarterPackAutoPopupShowedKey, false) ||
        prefsService_.GetBool(TimedOffersNotificationShowedKey, false)) {
        return 0;
    }
    const std::int64_t now = timeValidationService.IsServerTimestampFetched() ? timeValidationService.ServerTimestamp()
                                                                              : timeService.Timestamp();
    for (const auto& offer : activeOffers()) {
        if (GetActiveOfferRemoveTimestamp(offer->id) - now <= 0) continue;
        const auto* group = dynamic_cast<const SavedOfferGroup*>(offer.get());
        return group ? static_cast<int>(group->offerShopItemsIds.size()) : 1;
    }
    return 0;
}

}  // namespace game
