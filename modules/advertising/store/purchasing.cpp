#include "modules/advertising/store/purchasing.h"

#include <algorithm>
#include <mutex>

#include "engine/types/type_builder.h"

namespace modules::store {
namespace {

struct Platform {
    std::mutex lock;
    std::shared_ptr<IPurchasingModule> module;
};

Platform& ThePlatform() {
    static Platform platform;
    return platform;
}

}  // namespace

void Describe(engine::TypeBuilder<StoreType>& type) {
    type.Name("Modules.Store.StoreType")
        .Value("NotSpecified", StoreType::NotSpecified)
        .Value("GooglePlay", StoreType::GooglePlay)
        .Value("AmazonAppStore", StoreType::AmazonAppStore)
        .Value("SamsungApps", StoreType::SamsungApps)
        .Value("HuaweiAppGallery", StoreType::HuaweiAppGallery)
        .Value("UDP", StoreType::UDP)
        .Value("MacAppStore", StoreType::MacAppStore)
        .Value("AppleAppStore", StoreType::AppleAppStore)
        .Value("WinRT", StoreType::WinRT)
        .Value("fake", StoreType::fake);
}

std::string_view NameOf(StoreType type) {
    switch (type) {
        case StoreType::NotSpecified: return "NotSpecified";
        case StoreType::GooglePlay: return "GooglePlay";
        case StoreType::AmazonAppStore: return "AmazonAppStore";
        case StoreType::SamsungApps: return "SamsungApps";
        case StoreType::HuaweiAppGallery: return "HuaweiAppGallery";
        case StoreType::UDP: return "UDP";
        case StoreType::MacAppStore: return "MacAppStore";
        case StoreType::AppleAppStore: return "AppleAppStore";
        case StoreType::WinRT: return "WinRT";
        case StoreType::fake: return "fake";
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

std::shared_ptr<IPurchasingModule> PurchasingPlatform::StandardModule() {
    auto& platform = ThePlatform();
    std::lock_guard guard(platform.lock);
    return platform.module;
}

}  // namespace modules::store
