/*
 * Fills and answers the lookup from a widget model's type to the template that shows it.
 * Instance() refills the table when the current resources carry another id than the one last
 * recorded, and TemplateFor() reads the table as it stands without refreshing it. Going through
 * Instance() for each lookup therefore keeps the answer in step with the content.
 */
#include "modules/devmenu/widgets/widgets_config_storage.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/types/type_info.h"
#include "modules/devmenu/widgets/widget_models.h"

namespace modules::devmenu {

namespace {

template <class T>
void Register(WidgetsConfigStorage& storage, engine::Resources& resources, std::string_view name) {
    // kFolder ends in a slash, so "InputWidget" becomes "Prefabs/DevMenu/Widgets/InputWidget".
    const std::string address = std::string(WidgetsConfigStorage::kFolder) + std::string(name);
    storage.RegisterWidget<T>(resources.Load<engine::Template>(address));
}

}  // namespace

WidgetsConfigStorage& WidgetsConfigStorage::Instance() {
    static WidgetsConfigStorage storage;
    engine::Resources* resources = engine::Resources::Current();
    // Without current resources the table is returned unchanged, which means empty if it was never
    // filled.
    if (!resources || resources->id() == storage.resources_) return storage;
    // The table holds plain pointers, so entries from the previous content go before the new ones
    // are loaded.
    storage.templates_.clear();
    storage.resources_ = resources->id();
    Register<AbTestModel>(storage, *resources, "AbTestWidget");
    Register<ButtonModel>(storage, *resources, "ButtonWidget");
    Register<CameraUtilitiesModel>(storage, *resources, "CameraUtilsWidget");
    Register<CameraPresetsModel>(storage, *resources, "CameraUtilsWidget");
    Register<ColorModel>(storage, *resources, "ColorWidget");
    Register<ColorSchemeModel>(storage, *resources, "ColorSchemeWidget");
    Register<DropdownModel>(storage, *resources, "DropdownWidget");
    Register<DoubleButtonModel>(storage, *resources, "DoubleButtonWidget");
    // The three input kinds share one template, but each needs its own entry because the lookup
    // does not fall back to a related type.
    Register<FloatInputModel>(storage, *resources, "InputWidget");
    Register<InputModel>(storage, *resources, "InputWidget");
    Register<IntInputModel>(storage, *resources, "InputWidget");
    Register<RadioModel>(storage, *resources, "RadioWidget");
    Register<SeparatorModel>(storage, *resources, "SeparatorWidget");
    Register<SliderModel>(storage, *resources, "SliderWidget");
    Register<SwitchModel>(storage, *resources, "SwitchWidget");
    Register<TransformModel>(storage, *resources, "TransformWidget");
    Register<TumblerModel>(storage, *resources, "TumblerWidget");
    Register<Vector2Model>(storage, *resources, "Vector2Widget");
    Register<Vector3Model>(storage, *resources, "Vector3Widget");
    Register<WidgetGroupModel>(storage, *resources, "WidgetGroup");
    Register<BuildInfoModel>(storage, *resources, "BuildInfoWidget");
    return storage;
}

const engine::Template* WidgetsConfigStorage::TemplateFor(const std::type_info& kind) const {
    const auto found = templates_.find(std::type_index(kind));
    if (found == templates_.end()) {
        throw std::out_of_range(fmt::format("no widget view is registered for {}", kind.name()));
    }
    return found->second;
}

}  // namespace modules::devmenu
