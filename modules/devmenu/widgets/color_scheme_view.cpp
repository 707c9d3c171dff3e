/*
 * Works as a cascade of list choices: a scheme refills the presets and targets, a target refills
 * its parameters, and a preset or a parameter refreshes the colour shown. The handlers keep
 * pointers into colorSchemes_, which Init fills before any of them runs. An edited colour travels
 * back through OnColorChanged into the current copy. Midway through the cascade the selection can
 * still mix the old scheme with the new one, so RefreshColor checks what it has before reading it.
 */
#include "modules/devmenu/widgets/color_scheme_view.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "modules/devmenu/widgets/labels.h"

namespace modules::devmenu {

namespace {

// Refills a list and chooses `index` in it through no choice, so that its handler hears the index even when the list
// had it chosen before; an empty list chooses nothing.
void Refill(DropdownModel& list, std::vector<std::string> options, int index) {
    list.Options(std::move(options));
    list.Value(-1);
    list.Value(index);
}

}  // namespace

void ColorSchemeView::Describe(engine::TypeBuilder<ColorSchemeView>& type) {
    type.Name("DevMenu.ColorSchemeView").Base<WidgetView>();
    type.Field("schemesList", &ColorSchemeView::schemesList)
        .Required()
        .Field("presetsList", &ColorSchemeView::presetsList)
        .Required()
        .Field("targetsList", &ColorSchemeView::targetsList)
        .Required()
        .Field("propertiesList", &ColorSchemeView::propertiesList)
        .Required()
        .Field("colorWidget", &ColorSchemeView::colorWidget)
        .Required();
}

bool ColorSchemeView::Shows(const WidgetModel& model) const {
    return dynamic_cast<const ColorSchemeModel*>(&model) != nullptr;
}

std::shared_ptr<DropdownModel> ColorSchemeView::MakeList(std::string_view label, DropdownView& view,
                                                         void (ColorSchemeView::*onIndex)(int)) {
    auto list = std::make_shared<DropdownModel>();
    list->Label(std::string(label));
    // Starting from no choice makes a later choice of index 0 a real change that the handler
    // hears.
    list->Value(-1);
    list->widgetInstance = &view;
    connections_.push_back(list->onIndexChange.Connect([this, onIndex](int index) { (this->*onIndex)(index); }));
    return list;
}

void ColorSchemeView::Init(const std::shared_ptr<WidgetModel>&) {
    const ColorSchemeManager* manager = ColorSchemeManager::Instance();
    // Without schemes the whole widget is hidden and its models stay null. Nothing has been
    // connected yet, so no handler can reach them.
    if (!manager || manager->colorSchemes.empty()) {
        node().SetActive(false);
        return;
    }
    for (const ColorScheme& scheme : manager->colorSchemes) {
        // The reference is used only within this pass, since the next emplace_back may move the
        // copies. Pointers into the vector are taken only after the loop.
        ColorScheme& copy = colorSchemes_.emplace_back();
        copy.displayName = scheme.displayName;
        copy.id = scheme.id;
        copy.targets = scheme.targets;
        copy.presets = scheme.presets;
        copy.activePreset = 0;
    }

    // The colour model comes before the lists, because the first choice in them runs through to
    // RefreshColor, which writes to it.
    colorWidgetModel_ = std::make_shared<ColorModel>();
    colorWidgetModel_->Label(std::string(Labels::Color));
    colorWidgetModel_->Value(engine::Color{1, 1, 1, 1});
    colorWidgetModel_->IsCollapsed(true);
    colorWidgetModel_->widgetInstance = colorWidget.get();
    connections_.push_back(colorWidgetModel_->onChange.Connect([this](engine::Color color) { OnColorChanged(color); }));
    colorWidget->Init(colorWidgetModel_);

    // These three models must exist before a scheme is chosen, as OnColorSchemeChanged refills
    // them without testing for null.
    presetsModel_ = MakeList(Labels::Preset, *presetsList, &ColorSchemeView::OnPresetChanged);
    presetsList->Init(presetsModel_);
    targetsModel_ = MakeList(Labels::Target, *targetsList, &ColorSchemeView::OnTargetChanged);
    targetsList->Init(targetsModel_);
    propertiesModel_ = MakeList(Labels::Parameter, *propertiesList, &ColorSchemeView::OnPropertyChanged);
    propertiesList->Init(propertiesModel_);

    // A single scheme needs no list, so its handler is called directly and schemesModel_ stays
    // null. With several, setting the list's value to 0 starts the same cascade through the
    // signal.
    if (colorSchemes_.size() == 1) {
        schemesList->node().SetActive(false);
        OnColorSchemeChanged(0);
    } else {
        schemesModel_ = MakeList(Labels::ColorScheme, *schemesList, &ColorSchemeView::OnColorSchemeChanged);
        std::vector<std::string> names;
        for (const ColorScheme& scheme : manager->colorSchemes) names.push_back(scheme.displayName);
        schemesModel_->Options(std::move(names));
        schemesModel_->Value(0);
        schemesList->Init(schemesModel_);
    }
    // False throughout Init, so that colours shown while the lists are first filled are not taken
    // for edits.
    isInitialized_ = true;
}

void ColorSchemeView::OnColorSchemeChanged(int index) {
    currentScheme_ = &colorSchemes_.at(std::size_t(index));
    std::vector<std::string> presets;
    for (const ColorSchemePreset& preset : currentScheme_->presets) presets.push_back(preset.displayName);
    // While the presets refill, currentTarget_ is still the previous scheme's, or null the first
    // time. The refill of the targets below replaces it and refreshes the colour again.
    Refill(*presetsModel_, std::move(presets), currentScheme_->activePreset);
    std::vector<std::string> targets;
    for (const Target& target : currentScheme_->targets) targets.push_back(target.displayName);
    Refill(*targetsModel_, std::move(targets), 0);
}

void ColorSchemeView::OnPresetChanged(int index) {
    currentPreset_ = &currentScheme_->presets.at(std::size_t(index));
    currentScheme_->SetActivePreset(index);
    RefreshColor();
}

void ColorSchemeView::OnTargetChanged(int index) {
    currentTarget_ = &currentScheme_->targets.at(std::size_t(index));
    // Choosing parameter 0 calls OnPropertyChanged, which is how a new target reaches the colour
    // widget.
    Refill(*propertiesModel_, currentTarget_->ShaderParams(), 0);
}

void ColorSchemeView::OnPropertyChanged(int index) {
    currentParameterIndex_ = index;
    RefreshColor();
}

void ColorSchemeView::RefreshColor() {
    // The index may be left over from an earlier target: 3 is refused for a target with two
    // parameters, and 0 for a target with none.
    if (!currentScheme_ || !currentPreset_ || !currentTarget_ || currentParameterIndex_ < 0 ||
        std::size_t(currentParameterIndex_) >= currentTarget_->ShaderParams().size()) {
        return;
    }
    // The result is dereferenced untested, which is why the range check has to come first.
    const std::string colorId = *currentTarget_->GetColorId(currentParameterIndex_);
    const engine::Color* color = currentPreset_->FindColor(colorId);
    // A preset without this colour leaves the widget showing the previous one.
    if (!color) return;
    if (const ColorScheme* original = ColorSchemeManager::GetScheme(currentScheme_->id)) {
        // Presets are matched by position, so preset 1 of the copy is compared with preset 1 of
        // the manager's scheme. When no match is found, the revert colour stays as it was.
        const auto preset = std::size_t(currentScheme_->activePreset);
        if (preset < original->presets.size()) {
            if (const engine::Color* reference = original->presets[preset].FindColor(colorId))
                colorWidgetModel_->DefaultColor(*reference);
        }
    }
    colorWidgetModel_->Value(*color);
}

void ColorSchemeView::OnColorChanged(engine::Color color) {
    if (!isInitialized_ || !currentScheme_ || !currentPreset_ || !currentTarget_) return;
    currentScheme_->SetColor(*currentPreset_, *currentTarget_, currentParameterIndex_, color);
}

}  // namespace modules::devmenu
