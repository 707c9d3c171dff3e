#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "game/core/service.h"
#include "game/economy/offers/saved_offer.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

struct OfferInfo;
class ITimeService;
class ITimeValidationService;
class PrefsService;
class ProposalEntity;
class RankService;
class ShopService;
class UiEntity;

// Offers are shop items for real money that appear after some races and, when they have a time, leave the shop once
// it is up by server time. The service keeps the active offers, the removal time of each timed one and the offers
// whose removal time still waits for a server timestamp; it gives and removes offers, opens the starter-pack popup
// and gives the starter pack's content again when its purchase is restored.
class OffersService : public Service {
public:
    static constexpr std::string_view ActiveOffersKey = "active_offers";
    static constexpr std::string_view SavedTimeValidationOffersKey = "saved_time_validation_offers";
    static constexpr std::string_view OfferTimestampPrefix = "offer_timestamp_";
    static constexpr std::string_view StarterPackAutoPopupShowedKey = "is_starter_pack_auto_popup_showed";
    static constexpr std::string_view TimedOffersNotificationShowedKey = "game_notification_showed_timed_offers";
    static constexpr std::string_view StarterPackReceivedKey = "starter_pack_received";

    OffersService(Contexts& contexts, ShopService& shopService, PrefsService& prefsService, RankService& rankService);
    ~OffersService() override;

    bool areOffersAvailable() const { return !activeOffers().empty(); }
    // The active offers in the order they were given; read once from the settings store, written back whole.
    const std::vector<std::shared_ptr<SavedOffer>>& activeOffers() const;
    void SetActiveOffers(std::vector<std::shared_ptr<SavedOffer>> offers);
    const std::vector<SavedTimeValidationOfferRequest>& savedTimeValidationOfferRequests() const;
    void SetSavedTimeValidationOfferRequests(std::vector<SavedTimeValidationOfferRequest> requests);

    bool HasActiveOfferRemoveTimestamp(std::string_view shopOfferId) const;
    // Server time, in seconds, at which the offer leaves; 0 when it has none.
    std::int64_t GetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId) const;
    void SetActiveOfferRemoveTimestamp(std::string_view shopOfferItemId, std::int64_t timestamp);
    // Whether the offer's removal time no longer waits for server time.
    bool IsActiveOfferValidated(std::string_view shopOfferId) const;

    void GiveOffer(float timeToRemove, const std::string& shopOfferId);
    void GiveGroupOffer(float timeToRemove, const std::vector<std::string>& shopOffersId);
    void AddOfferTimeValidationRequest(float timeToRemove, const std::string& offerId);
    // Asks the time-validation systems for server time on behalf of the offers.
    void CreateOfferTimeValidationRequest();
    // Takes an offer, or a group and each of its members, out of the active offers with their removal times,
    // pending requests and (but for the starter pack) purchased flags; its hangar buttons go whether it was active
    // or not.
    void RemoveOffer(const std::string& shopOfferId);

    // The first active offer that has a removal time; empty when none has.
    std::string GetTimedShopOfferKey() const;
    // How many offers the hangar's timed-offers badge counts.
    int GetOffersCountForGameNotifications(const ITimeValidationService& timeValidationService,
                                           const ITimeService& timeService) const;

    UiEntity& CreateStarterPackPopup();
    // What a restored starter pack gives again: the cars of its content that the player has in no slot and no
    // garage place; the rest of the content was consumed with the first purchase.
    void GiveNonConsumableOfferContent(const OfferInfo& offerInfo);

private:
    void ClearOffer(const std::string& id);

    engine::ecs::Group<ProposalEntity>& proposalButtonsWithProductId_;
    ShopService& shopService_;
    PrefsService& prefsService_;
    RankService& rankService_;
    mutable std::optional<std::vector<std::shared_ptr<SavedOffer>>> activeOffers_;
    mutable std::optional<std::vector<SavedTimeValidationOfferRequest>> requests_;
    engine::Random& random_;
};

}  // namespace game
