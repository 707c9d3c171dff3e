#include "game/economy/shop/shop_service.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/purchase_actions.h"
#include "game/model/contexts.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;

namespace {

std::shared_ptr<iap::IStoreItem> FindStoreItem(std::string_view productId) {
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    return store ? store->GetStoreItem(std::string(productId)) : nullptr;
}

// Digits with at most one decimal point and at least one digit; nothing else.
bool IsPlainNumber(const std::string& text) {
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

ShopService::ShopService(Contexts& contexts, PrefsService& prefsService, InternetService& internetService)
    : Service(contexts), itemsRepository_(contexts, prefsService, internetService), purchaseRepository_(contexts) {}

ShopService::~ShopService() = default;

void ShopService::ProcessPendingPurchases(OffersService& offersService, CurrencyService& currencyService) {
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    const ShopData* shop = Data::ShopData();
    const OffersData* offers = Data::Offers();
    if (!store || !shop || !offers) return;
    const auto coins = shop->shopItems.CoinsData();
    const auto gems = shop->shopItems.GemsData();
    for (const auto& pending : store->pendingPurchases()) {
        const std::string productId = pending->storeItem() ? pending->storeItem()->productId() : std::string();
        const std::string shopItemId = ShopItemsRepository::GetShopItemId(productId);
        const OfferInfo* offer = OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, shopItemId);
        // Removing an offer clears its purchased flag, so it goes before the purchase is marked, as in a purchase
        // made now; the other way round a bought offer would read as not bought.
        if (offer && offer->isRemoveOfferAfterPurchase) offersService.RemoveOffer(shopItemId);
        itemsRepository_.SetPurchased(productId);
        // Confirmed before anything is given, so that a purchase is never given twice.
        store->ConfirmPendingPurchase(pending);
        if (offer) continue;
        const auto sells = [&](const ShopCurrencyData* pack) { return pack->shopItemId == shopItemId; };
        const auto coinPack = std::ranges::find_if(coins, sells);
        const ShopCurrencyData* pack = coinPack != coins.end() ? *coinPack : nullptr;
        if (!pack) {
            const auto gemPack = std::ranges::find_if(gems, sells);
            if (gemPack != gems.end()) pack = *gemPack;
        }
        if (pack) GiveCurrencyPack(*contexts_.meta, currencyService, pack->currencyType, pack->currencyAmount);
    }
}

std::string ShopService::RealPriceStringValue(std::string_view productId) const {
    const auto item = FindStoreItem(productId);
    return item ? item->realPrice() : std::string();
}

float ShopService::RealPriceForProduct(std::string_view productId) const {
    return ParseRealPrice(RealPriceStringValue(productId));
}

float ShopService::ParseRealPrice(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (!IsPlainNumber(text)) return 0.0f;
    return std::stof(text);
}

std::string ShopService::CurrencyCodeForProduct(std::string_view productId) const {
    const auto item = FindStoreItem(productId);
    return item ? item->currencyCode() : std::string();
}

}  // namespace game
