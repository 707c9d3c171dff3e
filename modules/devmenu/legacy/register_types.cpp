/*
 * Enters the older developer menu's types in the type registry. Some go in with Add alone, and
 * scripts that need nothing at construction go in with AddScriptType. Two scripts need a part of
 * the UI system when they are made, so each is added as a type first and then given a factory of
 * its own.
 */
#include "modules/devmenu/legacy/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "modules/devmenu/legacy/camera_presets.h"
#include "modules/devmenu/legacy/camera_utils_widget.h"
#include "modules/devmenu/legacy/color_scheme_test_main.h"
#include "modules/devmenu/legacy/dev_canvas.h"
#include "modules/devmenu/legacy/dev_menu.h"
#include "modules/devmenu/legacy/dev_menu_settings.h"
#include "modules/devmenu/legacy/ui_color_schemes_widget.h"
#include "modules/devmenu/legacy/ui_widgets.h"

namespace modules::devmenu::legacy {

void RegisterLegacyDevMenuTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    types.Add<DevMenuSettings>();
    types.Add<CameraPreset>();
    types.Add<StaticCameraPresetsStorage>();
    engine::AddScriptType<StaticCameraPresets>(types);
    const engine::TypeInfo& canvas = types.Add<DevCanvas>();
    // Both factories copy this handle and follow it when a node gets its script, after this call
    // has returned, so the UI system must still exist then.
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(
        canvas, [owner](engine::Node& node) -> engine::Script& { return node.AddScript<DevCanvas>(*owner); });
    engine::AddScriptType<DevMenu>(types);
    engine::AddScriptType<DraggableButton>(types);
    engine::AddScriptType<AnchorResizeHandle>(types);
    engine::AddScriptType<UIButtonWidget>(types);
    engine::AddScriptType<UIColorWidget>(types);
    engine::AddScriptType<UIInputWidget>(types);
    engine::AddScriptType<UISwitchWidget>(types);
    engine::AddScriptType<UITumblerWidget>(types);
    engine::AddScriptType<UISeparatorWidget>(types);
    engine::AddScriptType<UISliderWidget>(types);
    engine::AddScriptType<UIDropdownWidget>(types);
    engine::AddScriptType<UIRadioButtonsWidget>(types);
    engine::AddScriptType<UIColorSchemesWidget>(types);
    engine::AddScriptType<ColorSchemeTestMain>(types);
    const engine::TypeInfo& cameraUtils = types.Add<UICameraUtilsWidget>();
    // The graphics are asked of the UI system for each script made, not kept from the time of
    // registration.
    engine::SetScriptFactory(cameraUtils, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<UICameraUtilsWidget>(owner->graphics());
    });
}

}  // namespace modules::devmenu::legacy
