#include "game/economy/shop/shop_service.h"

#include <algorithm>
#include <cctype>
#include <memory>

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

ShopService::ShopService(Contexts& contexts, PrefsService& prefsService, InternetService&)
    : Service(contexts), itemsRepository_(prefsService), purchaseRepository_(contexts) {}

ShopService::~ShopService() = default;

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
