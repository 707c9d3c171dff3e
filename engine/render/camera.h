#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {

// The camera that the world is seen through: it stands at a position, looks along +z (turned by its rotation, which
// shakes may use), and sees what lies between its near and far planes within its vertical field of view, or, when
// orthographic, within a box `orthographicSize` world units high on either side of its axis, whatever the depth.
// Screen positions are pixels from the top-left corner of the view.
struct Camera {
    Vec3 position{0, 0, -10};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units, when orthographic
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color background{0, 0, 0, 1};
    // How much nearer along its view than it stands now the camera may come (a race's camera framing its cars
    // closer): art made at the size shown is made once for its largest showing within that reach, not again at
    // each size that a zoom passes through.
    float approach = 0;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    // A world point in view space: x right, y up, z the depth along the view direction.
    Vec3 ToView(Vec3 world) const;
    // Pixels on a view of that size, and the depth; nothing for a point at or behind the near plane.
    std::optional<Vec3> Project(Vec3 world, Vec2 viewPixels) const;
    // The world point at `depth` that shows at `pixel`.
    Vec3 Unproject(Vec2 pixel, float depth, Vec2 viewPixels) const;
    // How many pixels one world unit spans at `depth`.
    float PixelsPerUnit(float depth, Vec2 viewPixels) const;
};

}  // namespace engine
