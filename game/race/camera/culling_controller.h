#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/math.h"

namespace game {

class CameraContext;

// Tells which race cars the rules' camera sees, the picture of the widest window at every window that the race's rules
// reckon with, so that a car any window shows counts as seen; and which the window's own camera shows, which is what
// the player hears and feels of them. Each car holds one bounding sphere of a fixed set; a sphere that no car holds is
// parked far below the world with no size, so that it is never seen. Visibility is tested against the camera as it
// stands when asked, where its last framing put it.
class CullingController {
public:
    static constexpr int GROUP_LIMIT = 500;

    explicit CullingController(CameraContext& cameras);

    // Hands out a free sphere at the position with the radius; nothing when all are taken.
    std::optional<int> Pop(engine::Vec3 position, float radius);
    // Takes the sphere back and parks it.
    void Push(int sphereIdx);
    void SetSpherePosition(int sphereIdx, engine::Vec3 position);
    // Whether the rules' camera sees any of the sphere.
    bool IsSphereVisible(int sphereIdx) const;
    // Whether the main camera, the window's own, shows any of the sphere.
    bool IsSphereShown(int sphereIdx) const;
    // Whether the main camera shows any of a sphere there that no car holds: where a wreck lies.
    bool IsShown(engine::Vec3 centre, float radius) const;
    // Lets go of the camera: from then on no sphere is visible.
    void Dispose();

private:
    struct Sphere {
        engine::Vec3 position;
        float radius = 0;
    };
    static constexpr Sphere kParked{{0, -10000, 0}, 0};

    static int Checked(int sphereIdx);

    CameraContext* cameras_;
    std::array<Sphere, GROUP_LIMIT> spheres_;
    // The free indices; the top is handed out next, so index 0 goes first.
    std::vector<int> free_;
};

}  // namespace game
