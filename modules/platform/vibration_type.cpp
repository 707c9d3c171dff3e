/*
 * Registers VibrationType with the type system, pairing each enumerator with its name as text.
 */
#include "modules/platform/vibration_type.h"

#include "engine/types/type_builder.h"

namespace modules::platform {

void Describe(engine::TypeBuilder<VibrationType>& type) {
    // The registered name says Modules.General although the C++ type is in modules::platform.
    // Numbers come from the enumerators, gaps included, so they are changed in the enum alone. A
    // new enumerator needs its own line here, since nothing ties this list to the enum.
    type.Name("Modules.General.VibrationType")
        .Value("None", VibrationType::None)
        .Value("Standard", VibrationType::Standard)
        .Value("Alert", VibrationType::Alert)
        .Value("Peek", VibrationType::Peek)
        .Value("Pop", VibrationType::Pop)
        .Value("Cancel", VibrationType::Cancel)
        .Value("TryAgain", VibrationType::TryAgain)
        .Value("Failed", VibrationType::Failed)
        .Value("NotificationSuccess", VibrationType::NotificationSuccess)
        .Value("NotificationWarning", VibrationType::NotificationWarning)
        .Value("NotificationError", VibrationType::NotificationError)
        .Value("ImpactLight", VibrationType::ImpactLight)
        .Value("ImpactMedium", VibrationType::ImpactMedium)
        .Value("ImpactHeavy", VibrationType::ImpactHeavy)
        .Value("Selection", VibrationType::Selection);
}

}  // namespace modules::platform
