/*
 * Gives access to one shared set of outline settings and to a signal that tells listeners when to
 * apply them again.
 */
#include "modules/devmenu/legacy/dev_menu_settings.h"

#include "engine/types/type_builder.h"
#include "modules/framework/utilities/singletons/scriptable_singleton.h"

namespace modules::devmenu::legacy {

void DevMenuSettings::Describe(engine::TypeBuilder<DevMenuSettings>& type) {
    type.Name("DevMenu.Legacy.DevMenuSettings").Constructor<>();
    type.Field("outlineColor", &DevMenuSettings::outlineColor)
        .Field("outlineDistance", &DevMenuSettings::outlineDistance);
}

const DevMenuSettings& DevMenuSettings::Instance() { return general::ScriptableSingleton<DevMenuSettings>::Instance(); }

engine::Signal<>& DevMenuSettings::OnOutlineColorChanged() {
    static engine::Signal<> changed;
    return changed;
}

// Only announces: no setting changes here and the signal carries no value, so a new colour must be
// in place first.
void DevMenuSettings::UpdateOutlineColor() { OnOutlineColorChanged().Emit(); }

}  // namespace modules::devmenu::legacy
