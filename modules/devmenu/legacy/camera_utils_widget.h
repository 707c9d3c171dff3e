#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class CameraView;
class Graphics;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class Dropdown;
class Slider;
class Text;
}  // namespace engine::ui

namespace modules::devmenu::legacy {

// The camera tool of the developer menus, for capture work: it finds the scene's cameras, changes the chosen one's
// size (its orthographic size or its field of view) and moves it along its view, and applies the stored camera
// presets to it. Its camera controls stay hidden until a search has found a camera; the slider ranges are the
// template's.
class UICameraUtilsWidget final : public engine::Script {
public:
    explicit UICameraUtilsWidget(engine::Graphics& graphics) : graphics_(graphics) {}

    engine::Handle<engine::ui::Dropdown> cameraDropdown;
    engine::Handle<engine::ui::Button> enumerateCamerasButton;
    engine::Handle<engine::ui::Dropdown> presetsDropdown;
    engine::Handle<engine::ui::Button> applyPresetButton;
    engine::Handle<engine::ui::Slider> cameraSizeSlider;
    engine::Handle<engine::ui::Text> cameraSizeLabel;
    engine::Handle<engine::ui::Slider> cameraDistanceSlider;
    engine::Handle<engine::ui::Text> cameraDistanceLabel;

    void Init();

    void OnEnumerateCamerasClick();
    void OnCameraChanged(int index);
    void OnCameraSizeChanged(float value);
    void OnCameraDistanceChanged(float value);
    void OnPresetChanged(int index);
    void OnApplyPreset();
    // A preset was saved from one of the cameras found: the list shows it.
    void OnPresetSaved();

    const std::vector<engine::Handle<engine::CameraView>>& cameras() const { return cameras_; }
    int selectedCamera() const { return selectedCamera_; }
    int selectedPreset() const { return selectedPreset_; }

    static void Describe(engine::TypeBuilder<UICameraUtilsWidget>& type);

private:
    // The chosen camera's size on its slider, its distance back at 0, and the presets shown when there are any.
    void UpdateCameraControls();
    void EnumerateCameraPresets();
    void UpdatePresetsVisibility();
    void SetCameraControlsVisibility(bool visible);
    // Applies the preset at the index to the chosen camera; before any pick, the one the list shows first. Nothing
    // happens without a live chosen camera or such a preset. The controls then start again from where the preset
    // put the camera, so that the sliders show its new size and move it from its new place.
    void ApplyPreset(int index);
    engine::CameraView* chosenCamera() const;

    engine::Graphics& graphics_;
    std::vector<engine::Handle<engine::CameraView>> cameras_;
    int selectedCamera_ = -1;
    int selectedPreset_ = -1;
    engine::Vec3 originalPosition_{0, 0, 0};
    std::vector<engine::Connection> controls_;
    std::vector<engine::Connection> presetsSaved_;
};

}  // namespace modules::devmenu::legacy
