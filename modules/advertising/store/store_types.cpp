#include "modules/advertising/store/store_types.h"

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
}

}  // namespace modules::store
