/*
 * Tells the type registry about the menu's scripts and, for those that need the interface, how to
 * construct them. RegisterDevMenuTypes takes two routes: AddScriptType for most scripts, and
 * AddWithInterface for those whose constructor takes the UiSystem. Templates build their scripts
 * by name, so this has to run before the first menu is made.
 */
#include "modules/devmenu/widgets/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "modules/devmenu/widgets/ab_test_view.h"
#include "modules/devmenu/widgets/color_scheme_view.h"
#include "modules/devmenu/widgets/demo_content.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/devmenu/widgets/safe_area_fitter.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/devmenu/widgets/widget_views.h"

namespace modules::devmenu {

namespace {

// A script that reads the screen or the touches through the interface it is made with.
template <class T>
void AddWithInterface(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& info = types.Add<T>();
    // The factory outlives this call and keeps a handle of its own, which it dereferences each
    // time a node gets the script; the interface has to be alive then.
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(info,
                             [owner](engine::Node& node) -> engine::Script& { return node.AddScript<T>(*owner); });
}

}  // namespace

void RegisterDevMenuTypes(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    // These three are only added as types and get no script factory here; WidgetView is the type
    // DevContent::Add asks for to reach a view of whatever kind.
    types.Add<TabIcon>();
    types.Add<TabIconSprite>();
    types.Add<WidgetView>();
    AddWithInterface<DevContent>(types, ui);
    AddWithInterface<SafeAreaFitter>(types, ui);
    engine::AddScriptType<TabsWidget>(types);
    engine::AddScriptType<Tab>(types);
    engine::AddScriptType<TabPanel>(types);
    engine::AddScriptType<Popup>(types);
    engine::AddScriptType<ButtonView>(types);
    engine::AddScriptType<DoubleButtonView>(types);
    engine::AddScriptType<SeparatorView>(types);
    engine::AddScriptType<CameraUtilitiesView>(types);
    engine::AddScriptType<ColorView>(types);
    engine::AddScriptType<DropdownView>(types);
    engine::AddScriptType<RadioView>(types);
    engine::AddScriptType<InputView>(types);
    engine::AddScriptType<SliderView>(types);
    engine::AddScriptType<SwitchView>(types);
    engine::AddScriptType<TumblerView>(types);
    engine::AddScriptType<Vector2View>(types);
    engine::AddScriptType<Vector3View>(types);
    engine::AddScriptType<VectorComponentDrag>(types);
    engine::AddScriptType<TransformView>(types);
    engine::AddScriptType<WidgetGroupView>(types);
    engine::AddScriptType<BuildInfoView>(types);
    engine::AddScriptType<AbTestView>(types);
    engine::AddScriptType<ColorSchemeView>(types);
    // The demo scripts depend on no switch: they are registered together with the menu's own.
    engine::AddScriptType<TestDevContent>(types);
    engine::AddScriptType<Rotator>(types);
    engine::AddScriptType<TrailMover>(types);
}

}  // namespace modules::devmenu
