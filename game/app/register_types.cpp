#include "game/app/register_types.h"

#include "engine/render/register_types.h"
#include "engine/resources/register_types.h"
#include "engine/ui/register_types.h"
#include "game/ui/register_types.h"

namespace game {

void RegisterContentTypes(engine::TypeRegistry& types, engine::Graphics& graphics, engine::ui::UiSystem& ui) {
    engine::RegisterResourceTypes(types);
    engine::RegisterRenderTypes(types, graphics);
    engine::ui::RegisterUiTypes(types, ui);
    RegisterUiScripts(types);
}

}  // namespace game
