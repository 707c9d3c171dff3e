/*
 * Registers the store's types with the engine, binds the catalogue address to StoreSettings, and
 * installs the check that compares store item keys in content with the catalogue.
 */
#include "modules/advertising/store/store_types.h"

#include <string>

#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_manager.h"

namespace modules::store {

void RegisterStoreTypes(engine::TypeRegistry& types) {
    types.Add<iap::IStoreSettings>();
    types.Add<iap::IPurchaseAnalytics>();
    types.Add<iap::SubscriptionType>();
    types.Add<StoreType>();
    types.Add<ProductType>();
    types.Add<StoreIdInfo>();
    types.Add<StoreItemSettings>();
    types.Add<StoreSettings>();
    types.Add<StoreManager>();
    engine::ContentRequests::Address(CatalogueAddress, engine::TypeOf<StoreSettings>(), "the store");
    // The catalogue is looked up when a key is checked, not during registration, so registering
    // needs no content to be present.
    engine::ContentRequests::SetKeyCheck(
        StoreItemKeyKind, [](engine::Resources& resources, std::string_view key, std::string& reason) {
            // A catalogue that is absent and one that fails to load as StoreSettings both end as
            // null and give the same reason.
            const auto* catalogue =
                resources.Exists(CatalogueAddress) ? resources.Load<StoreSettings>(CatalogueAddress) : nullptr;
            if (!catalogue) {
                reason = std::string("there is no catalogue at \"") + CatalogueAddress + "\"";
                return false;
            }
            for (const auto& item : catalogue->storeItemsSettings()) {
                // The match is exact, including case: "Coins" does not find "coins".
                if (item.id == key) return true;
            }
            reason = std::string("the catalogue \"") + CatalogueAddress + "\" sells no such item";
            return false;
        });
}

}  // namespace modules::store
