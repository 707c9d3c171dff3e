#include "game/economy/shop/purchase_actions.h"

#include <stdexcept>

#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace game {

CurrencyPurchaseAction::CurrencyPurchaseAction(MetaContext& metaContext, CurrencyService& currencyService)
    : metaContext_(metaContext), currencyService_(currencyService) {}

void GiveCurrencyPack(MetaContext& metaContext, CurrencyService& currencyService, CurrencyType currency,
                      std::int64_t amount) {
    EarnCurrency(metaContext, currency, CurrencyEarnActivityType::InAppPurchase, amount);
    currencyService.RequestSave();
}

void CurrencyPurchaseAction::RunIfNeeded(
    ShopEntity& purchasedEntity,
    const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>&) {
    if (!purchasedEntity.hasCurrencyType() || !purchasedEntity.hasLong()) return;
    GiveCurrencyPack(metaContext_, currencyService_, purchasedEntity.currencyType().value,
                     purchasedEntity.longValue().value);
}

OfferPurchaseAction::OfferPurchaseAction(OffersService& offersService, ShopItemsRepository& itemsRepository)
    : offersService_(offersService), itemsRepository_(itemsRepository) {}

void OfferPurchaseAction::RunIfNeeded(
    ShopEntity&, const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) {
    namespace iap = modules::general::abstraction;
    const std::string productId = info && info->storeItem() ? info->storeItem()->productId() : std::string();
    const std::string shopItemId = ShopItemsRepository::GetShopItemId(productId);
    const OffersData* offers = Data::Offers();
    const OfferInfo* offer = offers ? OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, shopItemId) : nullptr;
    if (!offer) return;
    if (offer->isRemoveOfferAfterPurchase) offersService_.RemoveOffer(shopItemId);
    itemsRepository_.SetPurchased(productId);
    const iap::PurchaseTransactionState state = info->transactionState();
    const bool restored =
        state == iap::PurchaseTransactionState::RePurchased || state == iap::PurchaseTransactionState::Restored;
    if (restored && OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, shopItemId) == OfferType::StarterPack) {
        offersService_.GiveNonConsumableOfferContent(*offer);
    }
}

PurchaseActions::PurchaseActions(Contexts& contexts, Services& services) {
    if (services.currencyService() == nullptr) throw std::logic_error("Purchases need the currency service");
    actions_.push_back(std::make_unique<CurrencyPurchaseAction>(*contexts.meta, *services.currencyService()));
    if (services.offersService() != nullptr && services.shopService() != nullptr) {
        actions_.push_back(std::make_unique<OfferPurchaseAction>(*services.offersService(),
                                                                 services.shopService()->itemsRepository()));
    }
}

PurchaseActions::~PurchaseActions() = default;

void PurchaseActions::RunIfNeeded(
    ShopEntity& purchasedEntity,
    const std::shared_ptr<modules::general::abstraction::in_app_purchase::IPurchaseItemResult>& info) {
    for (const auto& action : actions_) action->RunIfNeeded(purchasedEntity, info);
}

}  // namespace game
