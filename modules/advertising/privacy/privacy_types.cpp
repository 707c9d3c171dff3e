/*
 * Registers the ad module's types first, then both privacy services, so a single call covers
 * everything the start-up queue looks up here.
 */
#include "modules/advertising/privacy/privacy_types.h"

#include "engine/types/type_registry.h"
#include "modules/advertising/ads/advertising_types.h"
#include "modules/advertising/privacy/max_privacy_service.h"

namespace modules::advertising {

void RegisterPrivacyTypes(engine::TypeRegistry& types) {
    RegisterAdvertisingTypes(types);
    types.Add<MaxPrivacyService>();
    types.Add<AtTrackingManager>();
}

}  // namespace modules::advertising
