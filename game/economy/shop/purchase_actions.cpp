#include "game/economy/shop/purchase_actions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/core/services.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/reward_giver.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/meta.h"
#include "game/types/chest_placement_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;

namespace {

std::string ShopItemIdOf(const std::shared_ptr<iap::IPurchaseItemResult>& info) {
    const auto item = info ? info->storeItem() : nullptr;
    return item ? ShopItemsRepository::GetShopItemId(item->productId()) : std::string();
}

// The coin pack of the shop's content that sells the item, else its gem pack; none for anything else.
const ShopCurrencyData* CurrencyPackOf(const std::string& shopItemId) {
    const ShopData* shop = Data::ShopData();
    if (!shop || shopItemId.empty()) return nullptr;
    for (const auto& packs : {shop->shopItems.CoinsData(), shop->shopItems.GemsData()}) {
        const auto pack = std::ranges::find(packs, shopItemId, &ShopCurrencyData::shopItemId);
        if (pack != packs.end()) return *pack;
    }
    return nullptr;
}

}  // namespace

void GiveCurrencyPack(MetaContext& metaContext, CurrencyService& currencyService, CurrencyType currency,
                      std::int64_t amount) {
    // A purchase that an earlier run left to settle is handed out as the game starts, before the balances are loaded:
    // it goes to the stored balance, which they then load.
    const MetaEntity* balance = CurrencyTypeExtension::GetEntity(currency, metaContext);
    if (balance == nullptr || !balance->hasLong()) {
        currencyService.AddToPersistedCurrency(currency, amount);
        return;
    }
    EarnCurrency(metaContext, currency, CurrencyEarnActivityType::InAppPurchase, amount);
    currencyService.PersistCurrency(currency);
}

CurrencyPurchaseAction::CurrencyPurchaseAction(MetaContext& metaContext, CurrencyService& currencyService)
    : metaContext_(metaContext), currencyService_(currencyService) {}

void CurrencyPurchaseAction::RunIfNeeded(const std::shared_ptr<iap::IPurchaseItemResult>& info) {
    if (const ShopCurrencyData* pack = CurrencyPackOf(ShopItemIdOf(info))) {
        GiveCurrencyPack(metaContext_, currencyService_, pack->currencyType, pack->currencyAmount);
    }
}

OfferPurchaseAction::OfferPurchaseAction(OffersService& offersService, RewardGiver* rewards,
                                         ShopItemsRepository& itemsRepository)
    : offersService_(offersService), rewards_(rewards), itemsRepository_(itemsRepository) {}

void OfferPurchaseAction::RunIfNeeded(const std::shared_ptr<iap::IPurchaseItemResult>& info) {
    const std::string shopItemId = ShopItemIdOf(info);
    const OffersData* offers = Data::Offers();
    const OfferInfo* offer = offers ? OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, shopItemId) : nullptr;
    if (!offer) return;
    if (offer->isRemoveOfferAfterPurchase) offersService_.RemoveOffer(shopItemId);
    itemsRepository_.SetPurchased(info->storeItem()->productId());
    // A delivery that no purchase of this run waited for is a payment whose run ended before it was given (the record
    // of given transactions lets no other reach here): it gives the whole offer, as a purchase does. What a restore
    // gives back comes through the shop's restore, never as a purchase.
    const auto state = info->transactionState();
    const bool paid =
        state == iap::PurchaseTransactionState::Purchased || state == iap::PurchaseTransactionState::RePurchased;
    if (paid && rewards_ && !offer->rewardChestGivers.empty()) {
        rewards_->AddRewardsFromChest(ChestPlacementType::OfferPurchase, false, std::string(),
                                      offer->rewardChestGivers);
    }
}

PurchaseActions::PurchaseActions(Contexts& contexts, Services& services)
    : metaContext_(*contexts.meta), currencyService_(services.currencyService()) {
    if (currencyService_ == nullptr) throw std::logic_error("Purchases need the currency service");
    actions_.push_back(std::make_unique<CurrencyPurchaseAction>(*contexts.meta, *services.currencyService()));
    if (services.offersService() != nullptr && services.shopService() != nullptr) {
        actions_.push_back(std::make_unique<OfferPurchaseAction>(*services.offersService(), services.rewardGiver(),
                                                                 services.shopService()->itemsRepository()));
    }
}

PurchaseActions::~PurchaseActions() = default;

void PurchaseActions::RunIfNeeded(const std::shared_ptr<iap::IPurchaseItemResult>& info) {
    for (const auto& action : actions_) action->RunIfNeeded(info);
    // The coins, gems and gears that an offer's chests gave are in the settings now too, for the caller to save with
    // the record of the delivery, not at the next persist.
    for (const CurrencyType currency : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Gear}) {
        const MetaEntity* balance = CurrencyTypeExtension::GetEntity(currency, metaContext_);
        if (balance != nullptr && balance->hasLong()) currencyService_->PersistCurrency(currency);
    }
}

}  // namespace game
