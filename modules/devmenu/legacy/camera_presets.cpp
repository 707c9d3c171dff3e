/*
 * Records where a camera stands and how it sees, stores that under an alias, and can put a camera
 * back the same way. Save reads the camera on its own node, turns the rotation into degrees with
 * EulerOf and appends a preset to the shared storage; ApplyTo reverses this through RotationOf.
 * The two conversions must keep the same axis order, or a saved view comes back turned. The
 * storage is a working copy of the content's asset, made on demand by Instance.
 */
#include "modules/devmenu/legacy/camera_presets.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera_view.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "modules/framework/ioc/services.h"

namespace modules::devmenu::legacy {

namespace {

struct StorageState {
    std::unique_ptr<StaticCameraPresetsStorage> working;
    std::uint64_t resources = 0;  // the id of the resources it was copied from
};

StorageState& State() {
    static StorageState state;
    // The reset handler is registered once, on the first call, and drops only the copy; the next
    // Instance call makes a new one.
    [[maybe_unused]] static const bool forgettable = [] {
        general::Services::ForgetOnReset([] { State().working.reset(); });
        return true;
    }();
    return state;
}

// The turn of Euler angles in degrees, about z, then x, then y.
engine::Quat RotationOf(engine::Vec3 degrees) {
    const engine::Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, engine::Vec3{0, 1, 0}) * glm::angleAxis(radians.x, engine::Vec3{1, 0, 0}) *
           glm::angleAxis(radians.z, engine::Vec3{0, 0, 1});
}

// The angles back from a turn made that way.
engine::Vec3 EulerOf(engine::Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);  // m[column][row]
    // For a turn made as y * x * z, the third column is (sin y cos x, -sin x, cos y cos x), which
    // gives x and y. Rounding can push the sine slightly past 1, where asin would return NaN,
    // hence the clamp. x comes back within -90 to 90, so other angles may return for the same
    // turn: (100, 0, 0) gives x = 80 with y and z at 180 degrees, either sign.
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(engine::Vec3{x, y, z});
}

}  // namespace

void CameraPreset::Describe(engine::TypeBuilder<CameraPreset>& type) {
    type.Name("DevMenu.Legacy.CameraPreset");
    type.Field("position", &CameraPreset::position)
        .Field("rotation", &CameraPreset::rotation)
        .Field("isOrthographic", &CameraPreset::isOrthographic)
        .Field("cameraSize", &CameraPreset::cameraSize)
        .Field("alias", &CameraPreset::alias);
}

void CameraPreset::ApplyTo(engine::CameraView& camera) const {
    camera.SetOrthographic(isOrthographic);
    // cameraSize has two meanings, and isOrthographic decides which; the two fields must be
    // changed together.
    if (isOrthographic) {
        camera.SetOrthographicSize(cameraSize);
    } else {
        camera.SetFieldOfView(cameraSize);
    }
    camera.node().SetPosition(position);
    camera.node().SetRotation(RotationOf(rotation));
}

void StaticCameraPresetsStorage::Describe(engine::TypeBuilder<StaticCameraPresetsStorage>& type) {
    type.Name("DevMenu.Legacy.StaticCameraPresetsStorage").Constructor<>();
    type.Field("cameraPresets", &StaticCameraPresetsStorage::cameraPresets);
}

StaticCameraPresetsStorage& StaticCameraPresetsStorage::Instance() {
    StorageState& state = State();
    engine::Resources* resources = engine::Resources::Current();
    const std::uint64_t id = resources ? resources->id() : 0;
    // A copy is good only for the resources it was made from. When their id changes it is
    // replaced, along with the presets added to it, so a reference from Instance must not be kept
    // across a load or a reset.
    if (state.working && state.resources == id) return *state.working;
    const StaticCameraPresetsStorage* asset =
        resources && resources->Exists("StaticCameraPresetsStorage")
            ? resources->Load<StaticCameraPresetsStorage>("StaticCameraPresetsStorage")
            : nullptr;
    state.working =
        asset ? std::make_unique<StaticCameraPresetsStorage>(*asset) : std::make_unique<StaticCameraPresetsStorage>();
    state.resources = id;
    return *state.working;
}

void StaticCameraPresets::Describe(engine::TypeBuilder<StaticCameraPresets>& type) {
    type.Name("DevMenu.Legacy.StaticCameraPresets").Base<engine::Script>();
    type.Field("aliasEditor", &StaticCameraPresets::aliasEditor);
    type.Handler("Save", &StaticCameraPresets::Save);
}

void StaticCameraPresets::Save() {
    const engine::CameraView* camera = node().GetScript<engine::CameraView>();
    if (!camera) return;
    CameraPreset preset;
    preset.position = node().position();
    preset.rotation = EulerOf(node().rotation());
    preset.isOrthographic = camera->orthographic();
    preset.cameraSize = camera->orthographic() ? camera->orthographicSize() : camera->fieldOfView();
    // The alias is settled before the preset is stored, so the preset is not compared with itself;
    // the signal comes last, so listeners already find the new preset in the storage.
    preset.alias = MakeUniqueNonEmptyAlias(aliasEditor);
    StaticCameraPresetsStorage::Instance().CameraPresets().push_back(std::move(preset));
    OnPresetSaved.Emit();
}

std::string StaticCameraPresets::MakeUniqueNonEmptyAlias(const std::string& alias) {
    if (alias.empty()) return alias;
    std::string result = alias;
    // With "Shot" and "Shot 1" stored in that order, asking for "Shot" matches the first, which
    // ends in no digit, and gives "Shot 1"; that matches the second, whose 1 becomes 2, and gives
    // "Shot 2". The number is put after the alias as typed, so suffixes do not pile up.
    for (const CameraPreset& preset : StaticCameraPresetsStorage::Instance().CameraPresets()) {
        if (preset.alias != result) continue;
        int digit = 0;
        // The stored alias equals result here, and result is never empty, so there is a last
        // character to read.
        const char* last = preset.alias.data() + preset.alias.size() - 1;
        const auto parsed = std::from_chars(last, last + 1, digit);
        const int next = parsed.ec == std::errc() ? digit + 1 : 1;
        result = fmt::format("{0} {1}", alias, next);
    }
    return result;
}

}  // namespace modules::devmenu::legacy
