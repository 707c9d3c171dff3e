/*
 * Enters the module's utility scripts in the engine's type registry through a single call, which
 * has to come before anything looks these types up there.
 */
#include "modules/framework/utilities/utilities_types.h"

#include "engine/resources/script_types.h"
#include "modules/framework/utilities/box2d_collider_scaler.h"
#include "modules/framework/utilities/custom_gui.h"
#include "modules/framework/utilities/inactivity_timer.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/poolable_object.h"
#include "modules/framework/utilities/registered_component.h"

namespace modules::general {

void RegisterUtilitiesTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<PoolableObject>(types);
    engine::AddScriptType<CustomGUI>(types);
    engine::AddScriptType<InactivityTimer>(types);
    engine::AddScriptType<obsolete::ObjectPool>(types);
    // This is the class from the obsolete namespace, not pool::PoolManager, which is no script and
    // needs no entry.
    engine::AddScriptType<obsolete::PoolManager>(types);
    // Added to the registry directly, not through the AddScriptType helper used for the others.
    types.Add<RegisteredComponent>();
    engine::AddScriptType<Box2dColliderScaler>(types);
}

}  // namespace modules::general
