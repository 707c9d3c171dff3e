/*
 * Fills a type registry with the ad module's managers, services, settings and test data, so that
 * code holding the registry can work with them as registered types.
 */
#include "modules/advertising/ads/advertising_types.h"

#include "engine/types/type_registry.h"
#include "modules/advertising/ads/advertising_manager.h"
#include "modules/advertising/ads/editor_advertising_service.h"
#include "modules/advertising/ads/max_advertising_service.h"
#include "modules/framework/abstraction/abstraction_types.h"

namespace modules::advertising {

void RegisterAdvertisingTypes(engine::TypeRegistry& types) {
    // The abstraction layer's types go into the same registry first, so one call here brings in
    // both sets.
    general::abstraction::RegisterAbstractionTypes(types);
    types.Add<AdvertisingManager>();
    types.Add<AdvertisingManagerSettings>();
    types.Add<DefaultAdvertisingTestData>();
    types.Add<DefaultInterstitialForGameStateTestData>();
    types.Add<DefaultInterstitialForPlacementsTestData>();
    types.Add<AdvertisingEditorSettings>();
    types.Add<EditorAdvertisingServiceImplementor>();
    types.Add<KvMaxSettings>();
    types.Add<KvMaxManager>();
    types.Add<MaxAdvertisingServiceImplementor>();
}

}  // namespace modules::advertising
