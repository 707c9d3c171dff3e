#pragma once

#include <functional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class Button;
class Dropdown;
class RawImage;
}  // namespace engine::ui

namespace modules::devmenu::legacy {

class ColorScheme;
struct ColorSchemePreset;
class UIColorWidget;

// The older menu's colour-scheme editor over the stored schemes: a scheme, one of its presets and one of the
// colour fields of its kind are picked from three lists, and the colour is edited below them; each edit changes
// the stored preset and colours the scheme's objects at once. A revert button puts back the colours the objects had
// before the first colouring, and a strip shows the preset's gradient for the kinds that have one. Without schemes
// the editor hides itself.
class UIColorSchemesWidget final : public engine::Script {
public:
    engine::Handle<engine::ui::Dropdown> schemesList;
    engine::Handle<engine::ui::Dropdown> presetsList;
    engine::Handle<engine::ui::Dropdown> propertiesList;
    engine::Handle<UIColorWidget> colorWidget;
    engine::Handle<engine::ui::Button> revertButton;
    engine::Handle<engine::ui::RawImage> gradientImage;

    // `onChange` hears every colour the picker shows, with the scheme's id; it may be empty.
    void Init(std::function<void(engine::Color, int)> onChange);

    void OnChangeColorScheme(int index);
    void OnChangePreset(int index);
    void OnAdapterPropertyChanged(int index);
    void OnColorChanged(engine::Color color);
    void OnRevertPreset();

    ColorScheme* currentScheme() const { return currentScheme_; }
    ColorSchemePreset* currentPreset() const { return currentPreset_; }
    int currentAdapterProperty() const { return currentAdapterProperty_; }

    static void Describe(engine::TypeBuilder<UIColorSchemesWidget>& type);

protected:
    // The first frame after Init picks the first scheme, preset and field, once.
    void OnLateUpdate() override;

private:
    void SetupSchemeControls();
    void ShowGradient();

    ColorScheme* currentScheme_ = nullptr;
    ColorSchemePreset* currentPreset_ = nullptr;
    int currentAdapterProperty_ = -1;
    std::function<void(engine::Color, int)> onColorChangedCallback_;
    bool hackPickerTrigger_ = true;  // until Init
    std::vector<engine::Connection> subscriptions_;
};

}  // namespace modules::devmenu::legacy
