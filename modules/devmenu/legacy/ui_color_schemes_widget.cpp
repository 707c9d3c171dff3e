/*
 * Carries a choice of scheme, preset and colour field down to the picker, and the picker's colour
 * back into the stored preset. Picking a scheme also picks its first preset and field; picking a
 * preset goes back to the first field. The chosen field's index decides where OnColorChanged
 * writes, so it has to be current before the picker changes. The current scheme and preset are
 * pointers into the storage's vectors, which must not grow or shrink while the editor uses them.
 */
#include "modules/devmenu/legacy/ui_color_schemes_widget.h"

#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "modules/devmenu/colorschemes/color_scheme_storage.h"
#include "modules/devmenu/legacy/ui_widgets.h"

namespace modules::devmenu::legacy {

namespace {

constexpr int kGradientWidth = 256;
constexpr int kGradientHeight = 8;

// The entries, the first chosen.
void Fill(engine::ui::Dropdown& list, const std::vector<std::string>& entries) {
    // Silent, since ReplaceOptions tells no listener. An empty list gets −1, as 0 would name an
    // entry that is not there.
    ReplaceOptions(list, entries, entries.empty() ? -1 : 0);
}

}  // namespace

void UIColorSchemesWidget::Describe(engine::TypeBuilder<UIColorSchemesWidget>& type) {
    type.Name("DevMenu.Legacy.UIColorSchemesWidget").Base<engine::Script>();
    type.Field("schemesList", &UIColorSchemesWidget::schemesList)
        .Required()
        .Field("presetsList", &UIColorSchemesWidget::presetsList)
        .Required()
        .Field("propertiesList", &UIColorSchemesWidget::propertiesList)
        .Required()
        .Field("colorWidget", &UIColorSchemesWidget::colorWidget)
        .Required()
        .Field("revertButton", &UIColorSchemesWidget::revertButton)
        .Required()
        .Field("gradientImage", &UIColorSchemesWidget::gradientImage)
        .Required();
}

void UIColorSchemesWidget::Init(std::function<void(engine::Color, int)> onChange) {
    std::vector<ColorScheme>& schemes = ColorSchemeStorage::Instance().Schemes();
    // The trigger flag is not cleared on this path, so a first Init without schemes leaves
    // OnLateUpdate idle.
    if (schemes.empty()) {
        node().SetActive(false);
        return;
    }
    Fill(*schemesList, {});
    Fill(*presetsList, {});
    Fill(*propertiesList, {});
    // The old connections go before new ones are made, so that a repeated Init does not pile them
    // up.
    subscriptions_.clear();
    subscriptions_.push_back(schemesList->valueChanged().Connect([this](int index) { OnChangeColorScheme(index); }));
    subscriptions_.push_back(presetsList->valueChanged().Connect([this](int index) { OnChangePreset(index); }));
    subscriptions_.push_back(
        propertiesList->valueChanged().Connect([this](int index) { OnAdapterPropertyChanged(index); }));
    subscriptions_.push_back(revertButton->clicked().Connect([this] { OnRevertPreset(); }));
    std::vector<std::string> names;
    for (const ColorScheme& scheme : schemes) names.push_back(scheme.schemeName);
    // The handlers are connected by now but hear nothing of this; the first scheme is picked by
    // OnLateUpdate, once the flag below is cleared.
    Fill(*schemesList, names);
    onColorChangedCallback_ = std::move(onChange);
    colorWidget->Init("", {1, 1, 1, 1}, [this](engine::Color color) { OnColorChanged(color); });
    hackPickerTrigger_ = false;
}

void UIColorSchemesWidget::OnLateUpdate() {
    if (hackPickerTrigger_) return;
    OnChangeColorScheme(0);
    if (currentScheme_ && !currentScheme_->Presets().empty()) {
        OnChangePreset(0);
        OnAdapterPropertyChanged(0);
    }
    hackPickerTrigger_ = true;
}

void UIColorSchemesWidget::OnChangeColorScheme(int index) {
    std::vector<ColorScheme>& schemes = ColorSchemeStorage::Instance().Schemes();
    // An index that names no scheme, such as −1 for no choice, leaves the current scheme as it
    // was.
    if (index < 0 || std::size_t(index) >= schemes.size()) return;
    currentScheme_ = &schemes[std::size_t(index)];
    SetupSchemeControls();
    // Without a preset there is nothing to apply or draw. ShowGradient relies on this return,
    // since it reads currentPreset_ without a test.
    if (!currentPreset_) return;
    currentScheme_->Apply(*currentPreset_);
    ShowGradient();
}

// Fits the rows to the scheme. A single preset leaves nothing to choose, so its row shows from two
// presets up. With none, the field index becomes −1 and OnColorChanged passes colours to the
// callback without storing them.
void UIColorSchemesWidget::SetupSchemeControls() {
    if (!currentScheme_) return;
    std::vector<ColorSchemePreset>& presets = currentScheme_->Presets();
    if (presets.empty()) {
        currentPreset_ = nullptr;
        currentAdapterProperty_ = -1;
        ShowRowOf(node(), presetsList.get(), false);
    } else {
        currentPreset_ = &presets.front();
        std::vector<std::string> aliases;
        for (const ColorSchemePreset& preset : presets) aliases.push_back(preset.PresetAlias);
        Fill(*presetsList, aliases);
        ShowRowOf(node(), presetsList.get(), presets.size() >= 2);
    }
    const IColorAccess* access = currentScheme_->ColorAccess();
    if (access && currentPreset_ && access->ColorsCount() > 0) {
        std::vector<std::string> fields;
        for (int i = 0; i < access->ColorsCount(); ++i) fields.push_back(access->GetColorFieldNameByIndex(i));
        Fill(*propertiesList, fields);
        ShowRowOf(node(), propertiesList.get(), true);
        OnAdapterPropertyChanged(0);
    } else {
        ShowRowOf(node(), propertiesList.get(), false);
    }
    ShowRowOf(node(), gradientImage.get(), access && access->IsGradientApplicable());
}

// The strip is drawn only when a scheme is chosen, from the preset current then.
void UIColorSchemesWidget::ShowGradient() {
    const IColorAccess* access = currentScheme_->ColorAccess();
    if (!access || !access->IsGradientApplicable()) return;
    gradientImage->SetTexture(std::make_shared<engine::PixelImage>(
        ShaderUtils::GenerateTextureFromGradient(currentPreset_->Gradient, kGradientWidth, kGradientHeight)));
}

void UIColorSchemesWidget::OnChangePreset(int index) {
    if (!currentScheme_ || index < 0 || std::size_t(index) >= currentScheme_->Presets().size()) return;
    currentPreset_ = &currentScheme_->Presets()[std::size_t(index)];
    // This may run OnAdapterPropertyChanged, so the preset is switched first. The direct call
    // below loads the colour even if the list already stood at 0 and has no change to report.
    propertiesList->SetValue(0);
    currentScheme_->Apply(*currentPreset_);
    OnAdapterPropertyChanged(0);
}

void UIColorSchemesWidget::OnAdapterPropertyChanged(int index) {
    // Stored before the picker is touched: a colour the picker reports from SetCurrentColor is
    // written to this index, and under the former index it would overwrite the field just left.
    currentAdapterProperty_ = index;
    const IColorAccess* access = currentScheme_ ? currentScheme_->ColorAccess() : nullptr;
    if (engine::ui::Text* label = colorWidget->label.get()) {
        label->SetText(access ? access->GetColorFieldNameByIndex(index) : std::string());
    }
    // Should a preset hold 2 colours while its kind has 3 fields, field 2 gets its name shown but
    // the picker keeps its colour, and OnColorChanged drops edits to it by a like test.
    if (currentPreset_ && index >= 0 && std::size_t(index) < currentPreset_->Colors.size()) {
        colorWidget->colorPicker->SetCurrentColor(currentPreset_->Colors[std::size_t(index)]);
    }
}

void UIColorSchemesWidget::OnColorChanged(engine::Color color) {
    if (!currentScheme_) return;
    // Told before the preset is looked at, so the listener hears colours even for a scheme without
    // presets.
    if (onColorChangedCallback_) onColorChangedCallback_(color, currentScheme_->schemeId);
    if (!currentPreset_ || currentAdapterProperty_ == -1) return;
    if (std::size_t(currentAdapterProperty_) >= currentPreset_->Colors.size()) return;
    currentPreset_->Colors[std::size_t(currentAdapterProperty_)] = color;
    currentScheme_->Apply(*currentPreset_);
}

// The choices and the picker are not reloaded here, and the next edit applies the chosen preset
// again.
void UIColorSchemesWidget::OnRevertPreset() {
    if (currentScheme_) currentScheme_->RevertChanges();
}

}  // namespace modules::devmenu::legacy
