#pragma once

#include <optional>

#include "engine/math/math.h"
#include "game/core/service.h"
#include "game/race/camera/culling_controller.h"

namespace engine {
class CameraView;
}  // namespace engine

namespace game {

enum class ShakeType : int;

// The race camera as the rest of the race sees it: where the picture's edges lie at a given depth, how far back the
// camera must stand to see a span of the driving plane, which cars it sees (its culling controller), and its shakes.
class CameraService final : public Service {
public:
    // World points where the middle of each side of the picture meets the plane at some depth.
    struct CameraEdges {
        engine::Vec3 leftEdge{};
        engine::Vec3 rightEdge{};
        engine::Vec3 upEdge{};
        engine::Vec3 downEdge{};
    };

    // How far short of the far plane the farthest scenery stands, so that it is never clipped.
    static constexpr float SafeFarPlaneDelta = 1.0f;

    explicit CameraService(Contexts& contexts);
    // Disposes the culling controller.
    ~CameraService() override;

    const CullingController& cullingController() const { return cullingController_; }
    CullingController& cullingController() { return cullingController_; }

    // The picture's edges at `zDepth` along the camera's forward axis.
    static CameraEdges GetFrustumEdges(const engine::CameraView& camera, float zDepth);
    // The signed depth from the driving plane at which the camera sees the four points around the plane's centre:
    // negative, since the camera stands in front of the plane. Only x of the side points and y of the others count.
    static float GetEdgeBoundZDepth(engine::Vec3 leftEdge, engine::Vec3 rightEdge, engine::Vec3 bottomEdge,
                                    engine::Vec3 topEdge, engine::Vec3 planePosition,
                                    const engine::CameraView& perspectiveCamera);
    static float GetRadianFOV(const engine::CameraView& camera, bool isHorizontal);
    // The field of view of the part of the screen that nothing covers: the whole screen on this platform.
    static float GetSafeAreaRadianFOV(const engine::CameraView& camera, bool isHorizontal);
    // The width and height of the picture at `zDepth`.
    static engine::Vec2 GetSizePlaneByZDepth(const engine::CameraView& camera, float zDepth);
    static float GetCameraSafeFarDistance(const engine::CameraView& camera);
    // The edges of the rules' picture where it meets the driving plane, in the world: the widest window's picture
    // whatever the window's, that the race's rules reckon with. None before the rules' camera and the motion world.
    static std::optional<CameraEdges> GetRulesEdgesOnRoad(Contexts& contexts);

    // Starts a shake of the kind's strength and length on a camera entity of its own; nothing for a kind without
    // settings.
    void CreateShake(ShakeType shakeType);

private:
    CullingController cullingController_;
};

}  // namespace game
