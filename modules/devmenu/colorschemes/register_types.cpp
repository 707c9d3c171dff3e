/*
 * Registers the current colour-scheme types and then the older ones with one registry, and hands
 * the same graphics to the manager of the first and the storage of the second.
 */
#include "modules/devmenu/colorschemes/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "modules/devmenu/colorschemes/color_scheme_listener.h"
#include "modules/devmenu/colorschemes/color_scheme_manager.h"
#include "modules/devmenu/colorschemes/color_scheme_storage.h"

namespace modules::devmenu {

void RegisterColorSchemeTypes(engine::TypeRegistry& types, engine::Graphics& graphics) {
    types.Add<TargetTypes>();
    types.Add<MaterialAdapter>();
    types.Add<MaterialSet>();
    types.Add<Target>();
    types.Add<ColorSchemePreset>();
    types.Add<ColorScheme>();
    types.Add<ColorSchemeManager>();
    engine::AddScriptType<ColorSchemeListener>(types);
    ColorSchemeManager::UseGraphics(graphics);

    // ColorSchemePreset and ColorScheme exist in both namespaces, and only the qualifier tells
    // them apart; without it the current type would be registered a second time.
    types.Add<legacy::SchemeType>();
    types.Add<legacy::SchemeAdapter>();
    types.Add<legacy::MaterialSchemeAdapter>();
    types.Add<legacy::ColorSchemePreset>();
    types.Add<legacy::ColorScheme>();
    types.Add<legacy::ColorSchemeStorage>();
    engine::AddScriptType<legacy::ColorSchemeTargetMarker>(types);
    legacy::ColorSchemeStorage::UseGraphics(graphics);
}

}  // namespace modules::devmenu
