#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "modules/devmenu/colorschemes/color_scheme_manager.h"
#include "modules/devmenu/widgets/widget_views.h"

namespace modules::devmenu {

// Edits the colour schemes while the game runs: a scheme, one of its presets, a target and a colour parameter of the
// target are picked from four lists, and the colour is edited below them. It works on copies of the manager's
// schemes, which report their changes as the schemes themselves would, so that an edit of the active preset
// recolours the game at once; the manager's own schemes stay as loaded, and the colour's revert control returns to
// them.
class ColorSchemeView final : public WidgetView {
public:
    engine::Handle<DropdownView> schemesList;
    engine::Handle<DropdownView> presetsList;
    engine::Handle<DropdownView> targetsList;
    engine::Handle<DropdownView> propertiesList;
    engine::Handle<ColorView> colorWidget;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    bool Shows(const WidgetModel& model) const override;

    void OnColorSchemeChanged(int index);
    void OnPresetChanged(int index);
    void OnTargetChanged(int index);
    void OnPropertyChanged(int index);
    void OnColorChanged(engine::Color color);

    std::vector<ColorScheme>& colorSchemes() { return colorSchemes_; }
    // Shows the selected parameter's colour, with the manager's own colour for it as the one to revert to.
    void RefreshColor();

    static void Describe(engine::TypeBuilder<ColorSchemeView>& type);

private:
    // A nested list bound to its view, telling `onIndex` of each choice.
    std::shared_ptr<DropdownModel> MakeList(std::string_view label, DropdownView& view,
                                            void (ColorSchemeView::*onIndex)(int));

    std::vector<ColorScheme> colorSchemes_;
    ColorScheme* currentScheme_ = nullptr;
    ColorSchemePreset* currentPreset_ = nullptr;
    const Target* currentTarget_ = nullptr;
    int currentParameterIndex_ = -1;
    std::shared_ptr<ColorModel> colorWidgetModel_;
    std::shared_ptr<DropdownModel> schemesModel_;
    std::shared_ptr<DropdownModel> presetsModel_;
    std::shared_ptr<DropdownModel> targetsModel_;
    std::shared_ptr<DropdownModel> propertiesModel_;
    bool isInitialized_ = false;
};

}  // namespace modules::devmenu
