/*
 * Carries points between world space and pixels on a view. ToView undoes the camera's position and
 * then its rotation, Project scales the result to -1..1 across the view and on to pixels, and
 * Unproject runs those steps backwards. A round trip needs the same view size both ways, since the
 * aspect comes from it.
 */
#include "engine/render/camera.h"

#include <cmath>

namespace engine {

namespace {
float FocalLength(float fieldOfView) { return 1.0f / std::tan(fieldOfView * 0.017453292f / 2); }
}  // namespace

Vec3 Camera::forward() const { return rotation * Vec3{0, 0, 1}; }
Vec3 Camera::right() const { return rotation * Vec3{1, 0, 0}; }
Vec3 Camera::up() const { return rotation * Vec3{0, 1, 0}; }

Vec3 Camera::ToView(Vec3 world) const { return glm::inverse(rotation) * (world - position); }

std::optional<Vec3> Camera::Project(Vec3 world, Vec2 view) const {
    const Vec3 v = ToView(world);
    // The height is tested before the aspect divides by it; the far plane is not tested.
    if (v.z <= nearPlane || view.y <= 0) return std::nullopt;
    const float aspect = view.x / view.y;
    float x, y;
    if (orthographic) {
        x = v.x / (aspect * orthographicSize);
        y = v.y / orthographicSize;
    } else {
        const float f = FocalLength(fieldOfView);
        x = v.x * f / (aspect * v.z);
        y = v.y * f / v.z;
    }
    // Pixel y grows downward: with the default camera, (0, 5, 0) on 1920x1080 has y 0.866 and
    // lands near (960, 72).
    return Vec3{(x + 1) / 2 * view.x, (1 - y) / 2 * view.y, v.z};
}

Vec3 Camera::Unproject(Vec2 pixel, float depth, Vec2 view) const {
    const float aspect = view.x / view.y;
    const float x = pixel.x / view.x * 2 - 1;
    const float y = 1 - pixel.y / view.y * 2;
    Vec3 v;
    if (orthographic) {
        v = {x * aspect * orthographicSize, y * orthographicSize, depth};
    } else {
        const float f = FocalLength(fieldOfView);
        v = {x * aspect * depth / f, y * depth / f, depth};
    }
    return position + rotation * v;
}

float Camera::PixelsPerUnit(float depth, Vec2 view) const {
    if (orthographic) return view.y / 2 / orthographicSize;
    // The perspective size divides by depth, so a depth of zero or less gives 0.
    if (depth <= 0) return 0;
    return view.y / 2 * FocalLength(fieldOfView) / depth;
}

}  // namespace engine
