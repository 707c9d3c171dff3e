#pragma once

#include <memory>
#include <string>

#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/android_target.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::platform {
class IServerTimeChecker;
}

namespace modules::store {

class IPurchaseHistoryHelper;
struct StoreItemSettings;

// What the store module shares: which store the build sells through, the reference price of a price tier, the true
// time that purchases and subscriptions are judged by, and the history helper of the store.
class StoreUtilities {
public:
    // HuaweiAppGallery for a Huawei build, otherwise the store of the standard purchase service.
    static StoreType storeType();
    static std::shared_ptr<IPurchasingModule> PurchasingModule();
    static StoreType AndroidAppStoreType(general::abstraction::AndroidTarget target);
    static std::string StoreName(StoreType type);

    static void SetServerTimeChecker(std::shared_ptr<platform::IServerTimeChecker> checker);
    static std::shared_ptr<platform::IServerTimeChecker> ServerTimeChecker();
    // The checked true time when a checker is set, else the device's UTC time.
    static general::DateTime VerifiedDateTime();

    // True in development: the game's debug switch is on.
    static bool IsSandboxEnvironment();

    // Made for the store of the build and initialised with the extensions.
    static std::shared_ptr<IPurchaseHistoryHelper> CreateHistoryHelper(IExtensionProvider& extensions);

    static float GetTierPrice(int tier);
    // Logs each store-specific entry for a store that the module cannot sell through.
    static void CheckStoreItemSettings(const StoreItemSettings& settings);
    // The application identifier followed by ".iap.".
    static std::string ProductIdPrefix();
};

}  // namespace modules::store
