/*
 * Answers the store module's common questions: which store is in use, what a tier costs and what
 * time it is. The store type decides which history helper is built, and the time comes from one
 * process-wide checker, with the device clock as the fallback. That checker is the only changeable
 * state here, and a mutex guards it.
 */
#include "modules/advertising/store/store_utilities.h"

#include <array>
#include <mutex>

#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "modules/advertising/store/purchase_history.h"
#include "modules/advertising/store/store_item.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/advertising_identifier_service.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/platform_contracts.h"

namespace modules::store {
namespace {

using general::CustomDebug;

// Reference prices of the tiers above 50.
constexpr std::array<float, 37> kHighTierPrices = {
    54.99f,  59.99f,  64.99f,  69.99f,  74.99f,  79.99f,  84.99f,  89.99f,  94.99f,  99.99f,  109.99f, 119.99f, 124.99f,
    129.99f, 139.99f, 149.99f, 159.99f, 169.99f, 174.99f, 179.99f, 189.99f, 199.99f, 209.99f, 219.99f, 229.99f, 239.99f,
    249.99f, 299.99f, 349.99f, 399.99f, 449.99f, 499.99f, 599.99f, 699.99f, 799.99f, 899.99f, 999.99f};

// Read or write the checker only while holding the lock.
struct Shared {
    std::mutex lock;
    std::shared_ptr<platform::IServerTimeChecker> serverTimeChecker;
};

// A function-local static is built on first use, and the language makes that thread-safe, so
// callers in other files do not depend on the order of static initialization.
Shared& TheShared() {
    static Shared shared;
    return shared;
}

}  // namespace

StoreType StoreUtilities::storeType() {
    // The build target is tested first, so a Huawei build never consults the purchase module.
    if (platform::PlatformInfo::AndroidTarget() == general::abstraction::AndroidTarget::Huawei) {
        return StoreType::HuaweiAppGallery;
    }
    const auto module = PurchasingModule();
    return module ? module->storeType() : StoreType::NotSpecified;
}

std::shared_ptr<IPurchasingModule> StoreUtilities::PurchasingModule() { return PurchasingPlatform::StandardModule(); }

StoreType StoreUtilities::AndroidAppStoreType(general::abstraction::AndroidTarget target) {
    const int value = static_cast<int>(target);
    // The cast relies on AndroidTarget and StoreType using the same numbers from 1 to 4;
    // renumbering either enum would silently pick another store. Values outside that range, such
    // as 0 or 5, give NotSpecified.
    return value >= 1 && value <= 4 ? static_cast<StoreType>(value) : StoreType::NotSpecified;
}

std::string StoreUtilities::StoreName(StoreType type) {
    switch (type) {
        case StoreType::AmazonAppStore: return "AmazonApps";
        case StoreType::AppleAppStore: return "AppleAppStore";
        case StoreType::GooglePlay: return "GooglePlay";
        case StoreType::HuaweiAppGallery: return "AppGallery";
        case StoreType::fake: return "fake";
        // An empty name means the store is not supported, and CheckStoreItemSettings tests for
        // exactly that.
        default: return {};
    }
}

void StoreUtilities::SetServerTimeChecker(std::shared_ptr<platform::IServerTimeChecker> checker) {
    // Null is logged but still stored, which returns VerifiedDateTime to the device clock.
    if (!checker) CustomDebug::Log("Store plugin: you're about to use null ServerTimeChecker. Is it correct?");
    auto& shared = TheShared();
    std::lock_guard guard(shared.lock);
    shared.serverTimeChecker = std::move(checker);
}

std::shared_ptr<platform::IServerTimeChecker> StoreUtilities::ServerTimeChecker() {
    auto& shared = TheShared();
    std::lock_guard guard(shared.lock);
    // The pointer is copied under the lock, so the caller's checker stays alive even if another
    // thread replaces it.
    return shared.serverTimeChecker;
}

general::DateTime StoreUtilities::VerifiedDateTime() {
    // CheckedDate runs after the lock is released, so a slow checker does not hold up other
    // threads.
    if (const auto checker = ServerTimeChecker()) return checker->CheckedDate();
    return platform::DeviceClock::UtcNow();
}

bool StoreUtilities::IsSandboxEnvironment() { return engine::log::DebugEnabled(); }

std::shared_ptr<IPurchaseHistoryHelper> StoreUtilities::CreateHistoryHelper(IExtensionProvider& extensions) {
    std::shared_ptr<IPurchaseHistoryHelper> helper;
    switch (storeType()) {
        case StoreType::GooglePlay: helper = std::make_shared<GooglePlayPurchaseHistoryHelper>(); break;
        case StoreType::MacAppStore:
        case StoreType::AppleAppStore: helper = std::make_shared<ApplePurchaseHistoryHelper>(); break;
        // Other stores get the dummy helper, so callers always receive an object.
        default: helper = std::make_shared<DummyPurchaseHistoryHelper>(); break;
    }
    helper->Initialize(extensions);
    return helper;
}

float StoreUtilities::GetTierPrice(int tier) {
    if (tier < 1) return 0;
    // Tier 1 costs 0.99 and tier 50 costs 49.99.
    if (tier <= 50) return static_cast<float>(tier) - 0.01f;
    // Tier 51 reads index 0, 54.99, and tier 87 reads index 36, the last of the 37 entries,
    // 999.99. A longer table needs a new upper bound here.
    if (tier <= 87) return kHighTierPrices[static_cast<std::size_t>(tier - 51)];
    CustomDebug::LogError("Failed to get price from tier.");
    // Tiers above 87 are logged and priced like the top tier, while tiers below 1 give 0 without a
    // log.
    return 999.99f;
}

void StoreUtilities::CheckStoreItemSettings(const StoreItemSettings& settings) {
    for (const auto& info : settings.storeSpecificIds) {
        if (StoreName(info.storeType).empty()) {
            // The entry is only reported; it stays in the settings and the loop goes on to the
            // next.
            CustomDebug::LogError("Store type " + std::string(NameOf(info.storeType)) + " in " + settings.id +
                                  " is not supported!");
        }
    }
}

std::string StoreUtilities::ProductIdPrefix() { return general::TargetSettings::ApplicationIdentifier() + ".iap."; }

}  // namespace modules::store
