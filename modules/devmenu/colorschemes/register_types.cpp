#include "modules/devmenu/colorschemes/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "modules/devmenu/colorschemes/color_scheme_listener.h"
#include "modules/devmenu/colorschemes/color_scheme_manager.h"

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
}

}  // namespace modules::devmenu
