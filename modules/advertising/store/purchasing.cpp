/*
 * Holds the process-wide purchase service and turns the store enums into text. Installing and
 * fetching the service go through one lock-guarded slot, so both may be called from different
 * threads. The store names come from one table that serves the type description and the lookup
 * alike. The configuration builder decides, product by product, which id the store will be asked
 * for.
 */
#include "modules/advertising/store/purchasing.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/types/type_builder.h"

namespace modules::store {
namespace {

struct Platform {
    std::mutex lock;
    std::shared_ptr<IPurchasingModule> module;
};

// A function-local static is built on first use, so a module can be installed even while other
// statics are still being set up.
Platform& ThePlatform() {
    static Platform platform;
    return platform;
}

}  // namespace

namespace {

// The stores by the names the store settings and the logs use, written once for both.
constexpr std::pair<std::string_view, StoreType> kStoreTypeNames[] = {
    {"NotSpecified", StoreType::NotSpecified},
    {"GooglePlay", StoreType::GooglePlay},
    {"AmazonAppStore", StoreType::AmazonAppStore},
    {"SamsungApps", StoreType::SamsungApps},
    {"HuaweiAppGallery", StoreType::HuaweiAppGallery},
    {"UDP", StoreType::UDP},
    {"MacAppStore", StoreType::MacAppStore},
    {"AppleAppStore", StoreType::AppleAppStore},
    {"WinRT", StoreType::WinRT},
    {"fake", StoreType::fake},
};

}  // namespace

void Describe(engine::TypeBuilder<StoreType>& type) {
    type.Name("Modules.Store.StoreType");
    for (const auto& [name, value] : kStoreTypeNames) type.Value(std::string(name), value);
}

// A value without a row in the table reads as "NotSpecified". The view points at a literal and
// stays valid for good.
std::string_view NameOf(StoreType type) {
    for (const auto& [name, value] : kStoreTypeNames) {
        if (value == type) return name;
    }
    return "NotSpecified";
}

void Describe(engine::TypeBuilder<ProductType>& type) {
    type.Name("Modules.Store.ProductType")
        .Value("Consumable", ProductType::Consumable)
        .Value("NonConsumable", ProductType::NonConsumable)
        .Value("Subscription", ProductType::Subscription);
}

std::string_view NameOf(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    return "PurchasingUnavailable";
}

std::string_view NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// With the service on "GooglePlay", id "coins" and specific id "gp_coins" for {"GooglePlay"} give
// "gp_coins"; for {"AppleAppStore"}, or with an empty specific id, the store id is "coins".
void ConfigurationBuilder::AddProduct(const std::string& id, ProductType type, const std::string& storeSpecificId,
                                      const std::vector<std::string>& storeNames) {
    const bool here = std::find(storeNames.begin(), storeNames.end(), storeName_) != storeNames.end();
    products_.push_back({id, here && !storeSpecificId.empty() ? storeSpecificId : id, type});
}

void PurchasingPlatform::Install(std::shared_ptr<IPurchasingModule> module) {
    auto& platform = ThePlatform();
    std::lock_guard guard(platform.lock);
    platform.module = std::move(module);
}

// Null until a module is installed. The caller shares ownership, so a module it holds outlives a
// later Install.
std::shared_ptr<IPurchasingModule> PurchasingPlatform::StandardModule() {
    auto& platform = ThePlatform();
    std::lock_guard guard(platform.lock);
    return platform.module;
}

}  // namespace modules::store
