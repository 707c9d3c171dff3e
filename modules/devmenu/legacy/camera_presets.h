#pragma once

#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class CameraView;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::devmenu::legacy {

// Where a camera stood and how it saw, for capture work: a place, a turn in degrees, and an orthographic size (half
// the view's height) or a vertical field of view.
struct CameraPreset {
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 rotation{0, 0, 0};
    bool isOrthographic = false;
    float cameraSize = 60;
    std::string alias;

    // Puts a camera where the preset stood and makes it see as the preset did.
    void ApplyTo(engine::CameraView& camera) const;

    static void Describe(engine::TypeBuilder<CameraPreset>& type);
};

// The stored camera presets, from the content's asset of this name (none without it). Presets saved while the game
// runs are kept until it ends; the content itself stays as written.
class StaticCameraPresetsStorage {
public:
    std::vector<CameraPreset> cameraPresets;

    std::vector<CameraPreset>& CameraPresets() { return cameraPresets; }
    static StaticCameraPresetsStorage& Instance();

    static void Describe(engine::TypeBuilder<StaticCameraPresetsStorage>& type);
};

// Records the camera of its object as a stored preset under the alias typed for it, made unique among the stored
// ones, and tells whoever lists the presets.
class StaticCameraPresets final : public engine::Script {
public:
    std::string aliasEditor;
    std::string save = "Save";
    engine::Signal<> OnPresetSaved;

    void Save();
    // The alias, or, when a stored preset already has it, the alias with a number after it; one pass over the
    // stored presets in their order, so an earlier one is not looked at again. An empty alias stays empty.
    static std::string MakeUniqueNonEmptyAlias(const std::string& alias);

    static void Describe(engine::TypeBuilder<StaticCameraPresets>& type);
};

}  // namespace modules::devmenu::legacy
