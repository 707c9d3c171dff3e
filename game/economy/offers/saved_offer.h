#pragma once

#include <string>
#include <vector>

namespace game {

// An active offer as it is kept between sessions; the id is the offer's shop item id.
struct SavedOffer {
    virtual ~SavedOffer() = default;
    std::string id;
};

// An active group of offers: its id is a GUID of its own, and it lists its members' shop item ids.
struct SavedOfferGroup : SavedOffer {
    std::vector<std::string> offerShopItemsIds;
};

// An offer whose removal time is fixed at the next server-time check: its lifetime in seconds from then.
struct SavedTimeValidationOfferRequest {
    std::string offerId;
    float timeToRemove = 0.0f;
};

}  // namespace game
