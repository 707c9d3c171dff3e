/*
 * Keeps a fixed pool of bounding spheres and tests them against a camera on demand. Pop takes an
 * index from the free list and fills that sphere, SetSpherePosition moves it, and Push parks it
 * and puts the index back. The visibility queries differ only in which camera entity they pass to
 * SeenBy, which ends in the geometry of SphereInView; nothing is cached between calls.
 */
#include "game/race/camera/culling_controller.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/camera_view.h"
#include "game/model/camera.h"

namespace game {

namespace {

// Whether any of the sphere lies inside the camera's view, between its near and far planes.
bool SphereInView(const engine::CameraView& view, engine::Vec3 centre, float radius) {
    const engine::Camera camera = view.camera();
    const engine::Vec3 p = camera.ToView(centre);
    if (p.z < camera.nearPlane - radius || p.z > camera.farPlane + radius) return false;
    if (camera.orthographic) {
        return std::abs(p.x) <= camera.orthographicSize * view.aspect() + radius &&
               std::abs(p.y) <= camera.orthographicSize + radius;
    }
    // The field of view is the full vertical angle in degrees, so this is half of it in radians.
    // The horizontal half angle goes through the tangent because width scales with aspect, not the
    // angle itself.
    const float halfV = camera.fieldOfView * 0.017453292f / 2;
    const float halfH = std::atan(std::tan(halfV) * view.aspect());
    // Each side plane passes through the eye; a point is outside by how far it lies beyond it.
    const auto beyond = [&](float across, float half) {
        // With a half angle of 45 degrees, a point 12 across at depth 10 lies about 1.41 beyond
        // the plane, so a sphere of radius 2 still counts and one of radius 1 does not.
        return std::abs(across) * std::cos(half) - p.z * std::sin(half);
    };
    return beyond(p.x, halfH) <= radius && beyond(p.y, halfV) <= radius;
}

// Whether the camera of that entity, if any, sees any of a sphere that some car holds.
bool SeenBy(const CameraEntity* camera, engine::Vec3 centre, float radius) {
    // The radius test is what keeps parked spheres unseen, wherever the camera looks.
    if (radius <= 0 || !camera || !camera->hasCamera()) return false;
    const engine::CameraView* view = camera->camera().value.get();
    return view && SphereInView(*view, centre, radius);
}

}  // namespace

CullingController::CullingController(CameraContext& cameras) : cameras_(&cameras) {
    spheres_.fill(kParked);
    free_.reserve(GROUP_LIMIT);
    for (int index = GROUP_LIMIT - 1; index >= 0; --index) free_.push_back(index);
}

std::optional<int> CullingController::Pop(engine::Vec3 position, float radius) {
    if (free_.empty()) return std::nullopt;
    const int index = free_.back();
    free_.pop_back();
    spheres_[index] = {position, radius};
    return index;
}

void CullingController::Push(int sphereIdx) {
    // Checked throws before anything changes, so a bad index never reaches the free list. Push
    // each index once per Pop, or two cars could be given the same sphere.
    spheres_[Checked(sphereIdx)] = kParked;
    free_.push_back(sphereIdx);
}

void CullingController::SetSpherePosition(int sphereIdx, engine::Vec3 position) {
    spheres_[Checked(sphereIdx)].position = position;
}

bool CullingController::IsSphereVisible(int sphereIdx) const {
    const Sphere& sphere = spheres_[Checked(sphereIdx)];
    return SeenBy(cameras_ ? cameras_->rulesCameraEntity() : nullptr, sphere.position, sphere.radius);
}

bool CullingController::IsSphereShown(int sphereIdx) const {
    const Sphere& sphere = spheres_[Checked(sphereIdx)];
    return IsShown(sphere.position, sphere.radius);
}

bool CullingController::IsShown(engine::Vec3 centre, float radius) const {
    return SeenBy(cameras_ ? cameras_->mainEntity() : nullptr, centre, radius);
}

void CullingController::Dispose() { cameras_ = nullptr; }

int CullingController::Checked(int sphereIdx) {
    if (sphereIdx < 0 || sphereIdx >= GROUP_LIMIT) throw std::out_of_range("no culling sphere of that index");
    return sphereIdx;
}

}  // namespace game
