/*
 * Registers the saved offer records with the type registry, pairing each member with the name it
 * is stored under, so renaming a string here changes what stored records are matched against.
 */
#include "game/economy/offers/offers_types.h"

#include "engine/types/type_registry.h"
#include "game/economy/offers/saved_offer.h"

namespace game {

void RegisterOffersTypes(engine::TypeRegistry& types) {
    types.Add<SavedOffer>([](engine::TypeBuilder<SavedOffer>& type) {
        type.Name("SavedOffer");
        type.Field("id", &SavedOffer::id);
    });
    types.Add<SavedOfferGroup>([](engine::TypeBuilder<SavedOfferGroup>& type) {
        // Base brings in the id described for SavedOffer, so only the member list is added.
        type.Name("SavedOfferGroup").Base<SavedOffer>();
        type.Field("offerShopItemsIds", &SavedOfferGroup::offerShopItemsIds);
    });
    types.Add<SavedTimeValidationOfferRequest>([](engine::TypeBuilder<SavedTimeValidationOfferRequest>& type) {
        type.Name("SavedTimeValidationOfferRequest");
        type.Field("offerId", &SavedTimeValidationOfferRequest::offerId);
        type.Field("timeToRemove", &SavedTimeValidationOfferRequest::timeToRemove);
    });
}

}  // namespace game
