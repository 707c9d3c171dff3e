/*
 * Keeps the offers' state in the settings store, with copies of the two lists in memory. Giving an
 * offer appends it to the active list and, if it is timed, to the waiting list; once server time
 * is known, its removal time is stored under a key of its own and the waiting entry goes. Removing
 * an offer clears all of these together. The lists are changed by copying one, altering the copy
 * and passing it to its setter, which keeps memory and store alike.
 */
#include "game/economy/offers/offers_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "game/chance/game_random.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/proposal_context_extension.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/popup_type.h"

namespace game {

namespace {

// Only values within a few of the smallest float magnitudes count as no time at all.
bool IsZero(float seconds) { return std::abs(seconds) < 8.0f * std::numeric_limits<float>::denorm_min(); }

// An offer with the id "pack" has its removal time under "offer_timestamp_pack"; a group has one
// under its own id.
std::string TimestampKey(std::string_view offerId) {
    return std::string(OffersService::OfferTimestampPrefix) + std::string(offerId);
}

}  // namespace

OffersService::OffersService(Contexts& contexts, ShopService& shopService, PrefsService& prefsService,
                             RankService& rankService)
    : Service(contexts),
      proposalButtonsWithProductId_(ProposalContextExtension::GetButtonsWithProductId(*contexts.proposal)),
      shopService_(shopService),
      prefsService_(prefsService),
      rankService_(rankService),
      random_(GameRandom::Get()) {}

OffersService::~OffersService() = default;

const std::vector<std::shared_ptr<SavedOffer>>& OffersService::activeOffers() const {
    // An unset optional means not read yet, while an empty list means read and found empty, so a
    // missing key is looked up only once.
    if (!activeOffers_) {
        activeOffers_ = ReadSavedValue<std::vector<std::shared_ptr<SavedOffer>>>(prefsService_, ActiveOffersKey)
                            .value_or(std::vector<std::shared_ptr<SavedOffer>>{});
    }
    return *activeOffers_;
}

// The list held in memory is replaced, so a reference or an iterator taken from activeOffers()
// must not be used across this call. UpdateOffersByTimeValidationSystem gathers its ids beforehand
// for this reason.
void OffersService::SetActiveOffers(std::vector<std::shared_ptr<SavedOffer>> offers) {
    activeOffers_ = std::move(offers);
    // Written from the member, since the parameter has been moved from by now.
    WriteSavedValue(prefsService_, ActiveOffersKey, *activeOffers_);
}

const std::vector<SavedTimeValidationOfferRequest>& OffersService::savedTimeValidationOfferRequests() const {
    if (!requests_) {
        requests_ =
            ReadSavedValue<std::vector<SavedTimeValidationOfferRequest>>(prefsService_, SavedTimeValidationOffersKey)
                .value_or(std::vector<SavedTimeValidationOfferRequest>{});
    }
    return *requests_;
}

void OffersService::SetSavedTimeValidationOfferRequests(std::vector<SavedTimeValidationOfferRequest> requests) {
    requests_ = std::move(requests);
    WriteSavedValue(prefsService_, SavedTimeValidationOffersKey, *requests_);
}

bool OffersService::HasActiveOfferRemoveTimestamp(std::string_view shopOfferId) const {
    return prefsService_.HasKey(TimestampKey(shopOfferId));
}

std::int64_t OffersService::GetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId) const {
    // A missing key reads as 0, so a caller that must tell an untimed offer from an outdated one
    // asks HasActiveOfferRemoveTimestamp first.
    return ReadSavedMoment(prefsService_, TimestampKey(shopOfferItemId), 0, "Offers");
}

void OffersService::SetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId, std::int64_t timestamp) {
    prefsService_.SetLong(TimestampKey(shopOfferItemId), timestamp);
}

// Looks only at the waiting list, so it also answers true for an untimed offer and for an id that
// is not active at all.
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
    // The offer has no removal time yet, only a place in the waiting list. The caller still has to
    // call CreateOfferTimeValidationRequest to have server time asked for.
    if (!IsZero(timeToRemove)) AddOfferTimeValidationRequest(timeToRemove, shopOfferId);
}

void OffersService::GiveGroupOffer(float timeToRemove, const std::vector<std::string>& shopOffersId) {
    auto offers = activeOffers();
    auto group = std::make_shared<SavedOfferGroup>();
    // The group gets a fresh id, and the waiting entry is filed under it, so its members share one
    // removal time.
    group->id = random_.NewGuid().ToString();
    group->offerShopItemsIds = shopOffersId;
    // Copied now because the move below leaves the group pointer empty.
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
    // Setting the flag makes sure that the request entity exists, which is why the pointer on the
    // next line is used without a test.
    contexts_.shop->isOfferTimeValidationRequest(true);
    ShopEntity* request = contexts_.shop->offerTimeValidationRequestEntity();
    // A request already under way is left as it is, so several callers can share one answer.
    if (!request->isTimeValidationRequested()) request->isTimeValidationRequested(true);
}

void OffersService::RemoveOffer(const std::string& shopOfferId) {
    auto offers = activeOffers();
    const auto found = std::ranges::find(offers, shopOfferId, [](const auto& offer) { return offer->id; });
    if (found != offers.end()) {
        // This pointer keeps the offer alive after it leaves the list; the group's members are
        // still read from it below.
        const std::shared_ptr<SavedOffer> offer = *found;
        offers.erase(found);
        // The list is stored first, so that clearing sees which offers are still active.
        SetActiveOffers(std::move(offers));
        // Members are cleared one by one for their purchased flags, then the group's own id for
        // the removal time and the waiting entry filed under it.
        if (const auto* group = dynamic_cast<const SavedOfferGroup*>(offer.get())) {
            for (const std::string& member : group->offerShopItemsIds) ClearOffer(member);
        }
        ClearOffer(shopOfferId);
    }
    std::vector<engine::ecs::Ref<ProposalEntity>> buttons;
    for (const auto& button : proposalButtonsWithProductId_.GetEntities(buttons)) {
        if (button->productId().value == shopOfferId) button->isDestroyed(true);
    }
}

void OffersService::ClearOffer(const std::string& id) {
    // The key must go before the check at the end of this method, or the offer being cleared would
    // still count as a timed one.
    if (HasActiveOfferRemoveTimestamp(id)) prefsService_.DeleteKey(TimestampKey(id));
    // Any other offer can be bought again the next time it is given; the starter pack is bought once.
    const OffersData* offersData = Data::Offers();
    if (!offersData || id != offersData->GetShopOfferItemId(OfferType::StarterPack)) {
        ShopItemsRepository& items = shopService_.itemsRepository();
        const std::string productId = ShopItemsRepository::GetProductId(id);
        if (items.IsPurchased(productId)) items.DeleteSavedPrefsPurchased(productId);
    }
    auto requests = savedTimeValidationOfferRequests();
    const auto request = std::ranges::find(requests, id, &SavedTimeValidationOfferRequest::offerId);
    if (request != requests.end()) {
        requests.erase(request);
        SetSavedTimeValidationOfferRequests(std::move(requests));
    }
    // With no timed offer left, the badge may show again for the next one.
    if (GetTimedShopOfferKey().empty()) prefsService_.DeleteKey(TimedOffersNotificationShowedKey);
}

// An offer that still waits for server time has no key yet and is passed over.
std::string OffersService::GetTimedShopOfferKey() const {
    for (const auto& offer : activeOffers()) {
        if (HasActiveOfferRemoveTimestamp(offer->id)) return offer->id;
    }
    return "";
}

int OffersService::GetOffersCountForGameNotifications(const ITimeValidationService& timeValidationService,
                                                      const ITimeService& timeService) const {
    // The badge counts nothing until the starter-pack popup's flag is set, and nothing more once
    // its own flag is set; ClearOffer deletes the latter.
    if (!ReadSavedFlag(prefsService_, StarterPackAutoPopupShowedKey, false, "Offers") ||
        ReadSavedFlag(prefsService_, TimedOffersNotificationShowedKey, false, "Offers")) {
        return 0;
    }
    const std::int64_t now = ServerOrDeviceTimestamp(timeValidationService, timeService);
    for (const auto& offer : activeOffers()) {
        // An untimed offer reads as 0 and is skipped by the same test as one whose time is up,
        // including one that ends exactly now.
        if (GetActiveOfferRemoveTimestamp(offer->id) - now <= 0) continue;
        const auto* group = dynamic_cast<const SavedOfferGroup*>(offer.get());
        // The first offer with time left decides the count and later ones are not added: a group
        // of three gives 3, even if a single timed offer follows it.
        return group ? static_cast<int>(group->offerShopItemsIds.size()) : 1;
    }
    return 0;
}

UiEntity& OffersService::CreateStarterPackPopup() {
    UiEntity& popup = contexts_.ui->CreateEntity();
    // This component wakes CreateContentOnStarterPackPopupSystem, which puts the pack into the
    // popup.
    popup.AddPopup(PopupType::StarterPack);
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::StarterPack).popup);
    popup.AddParent(GameController::UiRootNode(), false);
    popup.isBlur(true);
    return popup;
}

void OffersService::GiveNonConsumableOfferContent(const OfferInfo& offerInfo) {
    CreateOfferTimeValidationRequest();
    const PlayerCollection collection(prefsService_);
    // Needs the chests data to be loaded and at least one chest giver in the offer; at(0) throws
    // when there is none.
    const ChestGiverResult content = Data::Chests()
                                         ->GetChestGiverData(offerInfo.rewardChestGivers.at(0))
                                         .GenerateResult({rankService_.GetCurrentLeague(), collection, random_});
    ShellsStorage& storage = ShellsStorage::Player(prefsService_);
    for (const auto& reward : content.rewardCards()) {
        const auto* shell = dynamic_cast<const ShellRewardCardResult*>(reward.get());
        if (!shell) continue;
        const CarType car = shell->shell.carType;
        // A slot may be empty, so it is tested before its car is read.
        const bool inSlot = std::ranges::any_of(storage.SavedSlots(),
                                                [car](const auto& slot) { return slot && slot->shell.carType == car; });
        const bool inGarage =
            std::ranges::any_of(storage.SavedShells(), [car](const Shell& saved) { return saved.carType == car; });
        if (!inSlot && !inGarage) storage.AddShells({shell->shell});
    }
    // Set even if no car had to be added, so that GiveAvailableOffersSystem does not give the pack
    // as a default offer afterwards.
    prefsService_.SetBool(StarterPackReceivedKey, true);
}

}  // namespace game
