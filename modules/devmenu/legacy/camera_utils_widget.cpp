/*
 * Drives the tool's controls from a list of cameras that is filled on request. Init connects the
 * controls and hides the camera rows; a search fills cameras_ and chooses its first entry, and
 * choosing a camera records its position and resets both sliders from it. The slider and preset
 * handlers reach the camera through chosenCamera() and stop when it gives null, so they can run
 * before any search. Preset entries come from a shared storage and are listed again whenever a
 * camera is chosen or a preset saved.
 */
#include "modules/devmenu/legacy/camera_utils_widget.h"

#include <fmt/format.h>

#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modules/devmenu/legacy/camera_presets.h"
#include "modules/devmenu/legacy/ui_widgets.h"

namespace modules::devmenu::legacy {

namespace {

// One slider serves both projections, so the number it shows depends on the camera: an
// orthographic one gives its orthographic size, another its field of view. OnCameraSizeChanged
// makes the same choice when it writes, and the two must stay in step.
float SizeOf(const engine::CameraView& camera) {
    return camera.orthographic() ? camera.orthographicSize() : camera.fieldOfView();
}

}  // namespace

void UICameraUtilsWidget::Describe(engine::TypeBuilder<UICameraUtilsWidget>& type) {
    type.Name("DevMenu.Legacy.UICameraUtilsWidget").Base<engine::Script>();
    type.Field("cameraDropdown", &UICameraUtilsWidget::cameraDropdown)
        .Required()
        .Field("enumerateCamerasButton", &UICameraUtilsWidget::enumerateCamerasButton)
        .Required()
        .Field("presetsDropdown", &UICameraUtilsWidget::presetsDropdown)
        .Required()
        .Field("applyPresetButton", &UICameraUtilsWidget::applyPresetButton)
        .Required()
        .Field("cameraSizeSlider", &UICameraUtilsWidget::cameraSizeSlider)
        .Required()
        .Field("cameraSizeLabel", &UICameraUtilsWidget::cameraSizeLabel)
        .Required()
        .Field("cameraDistanceSlider", &UICameraUtilsWidget::cameraDistanceSlider)
        .Required()
        .Field("cameraDistanceLabel", &UICameraUtilsWidget::cameraDistanceLabel)
        .Required();
}

void UICameraUtilsWidget::Init() {
    // A second Init replaces the stored connections instead of adding to them.
    controls_.clear();
    controls_.push_back(enumerateCamerasButton->clicked().Connect([this] { OnEnumerateCamerasClick(); }));
    controls_.push_back(cameraDropdown->valueChanged().Connect([this](int index) { OnCameraChanged(index); }));
    controls_.push_back(cameraSizeSlider->valueChanged().Connect([this](float value) { OnCameraSizeChanged(value); }));
    controls_.push_back(
        cameraDistanceSlider->valueChanged().Connect([this](float value) { OnCameraDistanceChanged(value); }));
    controls_.push_back(applyPresetButton->clicked().Connect([this] { OnApplyPreset(); }));
    controls_.push_back(presetsDropdown->valueChanged().Connect([this](int index) { OnPresetChanged(index); }));
    EnumerateCameraPresets();
    // The camera list's own row is not among those hidden here; OnEnumerateCamerasClick shows or
    // hides that one.
    SetCameraControlsVisibility(false);
}

void UICameraUtilsWidget::OnEnumerateCamerasClick() {
    cameras_.clear();
    for (engine::CameraView* camera : graphics_.cameras()) cameras_.emplace_back(camera);
    ShowRowOf(node(), cameraDropdown.get(), !cameras_.empty());
    // After an empty search selectedCamera_ keeps its old index, but chosenCamera() checks it
    // against the empty list and gives null.
    if (cameras_.empty()) return;
    std::vector<std::string> names;
    for (const auto& camera : cameras_) names.push_back(camera->node().name());
    // The names are in the order of cameras_, so a row's index is also the camera's index, and two
    // cameras of the same name stay distinct.
    ReplaceOptions(*cameraDropdown, names, 0);
    presetsSaved_.clear();
    for (const auto& camera : cameras_) {
        if (auto* recorder = camera->node().GetScript<StaticCameraPresets>()) {
            presetsSaved_.push_back(recorder->OnPresetSaved.Connect([this] { OnPresetSaved(); }));
        }
    }
    // Row 0 takes the same path as a pick by hand, so the sliders and originalPosition_ belong to
    // that camera before the first drag.
    OnCameraChanged(0);
}

void UICameraUtilsWidget::OnCameraChanged(int index) {
    selectedCamera_ = index;
    engine::CameraView* camera = chosenCamera();
    if (!camera) return;
    // This is the zero of the distance slider. Choosing a camera again after moving it makes its
    // present place the new zero.
    originalPosition_ = camera->node().position();
    SetCameraControlsVisibility(true);
    EnumerateCameraPresets();
    // Must come after the rows are shown: it ends in UpdatePresetsVisibility, which hides the two
    // preset rows again when the storage is empty.
    UpdateCameraControls();
}

void UICameraUtilsWidget::UpdateCameraControls() {
    const engine::CameraView* camera = chosenCamera();
    if (!camera) return;
    const float size = SizeOf(*camera);
    // Set without notifying, so that showing the size does not write it back to the camera through
    // OnCameraSizeChanged. That handler also writes the label, hence the explicit text on the next
    // line.
    cameraSizeSlider->SetValueWithoutNotify(size);
    cameraSizeLabel->SetText(fmt::format("{:.1f}", size));
    cameraDistanceSlider->SetValueWithoutNotify(0);
    cameraDistanceLabel->SetText("0");
    UpdatePresetsVisibility();
}

void UICameraUtilsWidget::OnCameraSizeChanged(float value) {
    cameraSizeLabel->SetText(fmt::format("{:.1f}", value));
    engine::CameraView* camera = chosenCamera();
    if (!camera) return;
    if (camera->orthographic()) {
        camera->SetOrthographicSize(value);
    } else {
        camera->SetFieldOfView(value);
    }
}

void UICameraUtilsWidget::OnCameraDistanceChanged(float value) {
    cameraDistanceLabel->SetText(fmt::format("{:.1f}", value));
    engine::CameraView* camera = chosenCamera();
    if (!camera) return;
    // Measured from the recorded position and not from the present one, so changes do not add up:
    // from z = 0 with forward (0, 0, 1), a value of 2 and then 3 ends at z = 3, not 5.
    camera->node().SetPosition(originalPosition_ + camera->camera().forward() * value);
}

void UICameraUtilsWidget::EnumerateCameraPresets() {
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    if (presets.empty()) return;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Presets without an alias are numbered from 1 by their place, so the one at index 2 reads
        // "Preset #3".
        entries.push_back(presets[i].alias.empty() ? fmt::format("Preset #{0}", i + 1) : presets[i].alias);
    }
    const int shown = presetsDropdown->value();
    // Keeps the row shown before the refresh if it still exists; row 4 of a list that now has 3
    // entries falls back to row 0.
    ReplaceOptions(*presetsDropdown, entries, shown >= 0 && shown < int(entries.size()) ? shown : 0);
}

void UICameraUtilsWidget::UpdatePresetsVisibility() {
    const bool any = !StaticCameraPresetsStorage::Instance().CameraPresets().empty();
    ShowRowOf(node(), presetsDropdown.get(), any);
    ShowRowOf(node(), applyPresetButton.get(), any);
}

void UICameraUtilsWidget::SetCameraControlsVisibility(bool visible) {
    ShowRowOf(node(), presetsDropdown.get(), visible);
    ShowRowOf(node(), applyPresetButton.get(), visible);
    ShowRowOf(node(), cameraSizeSlider.get(), visible);
    ShowRowOf(node(), cameraSizeLabel.get(), visible);
    ShowRowOf(node(), cameraDistanceSlider.get(), visible);
    ShowRowOf(node(), cameraDistanceLabel.get(), visible);
}

void UICameraUtilsWidget::OnPresetChanged(int index) { selectedPreset_ = index; }

void UICameraUtilsWidget::OnApplyPreset() { ApplyPreset(selectedPreset_); }

void UICameraUtilsWidget::ApplyPreset(int index) {
    engine::CameraView* camera = chosenCamera();
    const auto& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    // selectedPreset_ starts at -1, which becomes 0 here; with an empty storage the test below is
    // 0 >= 0 and still stops.
    const std::size_t at = index < 0 ? 0 : std::size_t(index);
    if (!camera || at >= presets.size()) return;
    presets[at].ApplyTo(*camera);
    OnCameraChanged(selectedCamera_);
}

void UICameraUtilsWidget::OnPresetSaved() {
    EnumerateCameraPresets();
    UpdatePresetsVisibility();
}

engine::CameraView* UICameraUtilsWidget::chosenCamera() const {
    if (selectedCamera_ < 0 || std::size_t(selectedCamera_) >= cameras_.size()) return nullptr;
    return cameras_[std::size_t(selectedCamera_)].get();
}

}  // namespace modules::devmenu::legacy
