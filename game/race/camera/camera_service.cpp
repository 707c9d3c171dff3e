/*
 * Converts between the lens's angles and distances in the world: the picture's edges and size at a
 * given depth, and in reverse the depth that shows a given span. These static methods keep no
 * state and rest on GetRadianFOV. CreateShake works apart from them: it makes an entity whose
 * position a tween drives, and CameraShakeSystem adds that offset to the framed position.
 */
#include "game/race/camera/camera_service.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_view.h"
#include "engine/tween/tween_runner.h"
#include "game/core/utilities/game_tweens.h"
#include "game/data/data.h"
#include "game/data/other/shakes_data.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/types/shake_type.h"

namespace game {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

CameraService::CameraService(Contexts& contexts) : Service(contexts), cullingController_(*contexts.camera) {}

CameraService::~CameraService() { cullingController_.Dispose(); }

float CameraService::GetRadianFOV(const engine::CameraView& camera, bool isHorizontal) {
    const float aspect = isHorizontal ? camera.aspect() : 1.0f;
    // The aspect scales the tangent of the half angle, not the angle: 90 degrees at aspect 2 gives
    // 2 * atan(2), about 127 degrees and not 180.
    return 2 * std::atan(std::tan(camera.fieldOfView() * kDegreesToRadians / 2) * aspect);
}

float CameraService::GetSafeAreaRadianFOV(const engine::CameraView& camera, bool isHorizontal) {
    // The share of the screen that the safe area spans along that axis.
    constexpr float kSafeShare = 1.0f;
    // The inner quotient is the distance at which the picture is one unit across; at a share of 1
    // the result is the full field of view again.
    return 2 * std::atan(kSafeShare * 0.5f / (0.5f / std::tan(GetRadianFOV(camera, isHorizontal) / 2)));
}

CameraService::CameraEdges CameraService::GetFrustumEdges(const engine::CameraView& camera, float zDepth) {
    const engine::Camera lens = camera.camera();
    const engine::Vec3 centre = lens.position + lens.forward() * zDepth;
    // An orthographic camera sees a box of one size at every depth.
    const float halfHeight =
        lens.orthographic ? lens.orthographicSize : zDepth * std::tan(GetRadianFOV(camera, false) / 2);
    const float halfWidth =
        lens.orthographic ? lens.orthographicSize * camera.aspect() : zDepth * std::tan(GetRadianFOV(camera, true) / 2);
    const engine::Vec3 across = lens.right() * halfWidth;
    const engine::Vec3 upward = lens.up() * halfHeight;
    // The offsets follow the camera's own axes, so the edges turn with it. At depth 10, with 90
    // degrees and aspect 2, they lie 20 to the sides and 10 up and down.
    return {centre - across, centre + across, centre + upward, centre - upward};
}

float CameraService::GetEdgeBoundZDepth(engine::Vec3 leftEdge, engine::Vec3 rightEdge, engine::Vec3 bottomEdge,
                                        engine::Vec3 topEdge, engine::Vec3 planePosition,
                                        const engine::CameraView& perspectiveCamera) {
    // The camera is centred on the plane's position, so the farther side decides: edges at -4 and
    // 6 around 0 need a half width of 6.
    const float halfWidth = std::max(planePosition.x - leftEdge.x, rightEdge.x - planePosition.x);
    const float halfHeight = std::max(planePosition.y - bottomEdge.y, topEdge.y - planePosition.y);
    const float forWidth = halfWidth / std::tan(GetSafeAreaRadianFOV(perspectiveCamera, true) / 2);
    const float forHeight = halfHeight / std::tan(perspectiveCamera.fieldOfView() * kDegreesToRadians / 2);
    // The larger distance satisfies both axes: 3 for the width and 2 for the height give -3.
    // CameraMoveSystem negates the result to get a distance.
    return -std::max(forWidth, forHeight);
}

engine::Vec2 CameraService::GetSizePlaneByZDepth(const engine::CameraView& camera, float zDepth) {
    const CameraEdges edges = GetFrustumEdges(camera, zDepth);
    // Measured along the world's x and y, so this is the picture's true size only while the
    // camera's right and up lie along them.
    return {edges.rightEdge.x - edges.leftEdge.x, edges.upEdge.y - edges.downEdge.y};
}

float CameraService::GetCameraSafeFarDistance(const engine::CameraView& camera) {
    return camera.farPlane() - SafeFarPlaneDelta;
}

std::optional<CameraService::CameraEdges> CameraService::GetRulesEdgesOnRoad(Contexts& contexts) {
    const CameraEntity* camera = contexts.camera->rulesCameraEntity();
    const MotionEntity* world = contexts.motion->carsMotionWorldEntity();
    if (camera == nullptr || world == nullptr || !camera->hasCamera() || !camera->camera().value) return std::nullopt;
    // The depth is the gap in z, which suits a camera looking along +z: a camera at -20 and a
    // world at 0 give 20.
    return GetFrustumEdges(*camera->camera().value, world->position().value.z - camera->position().value.z);
}

void CameraService::CreateShake(ShakeType shakeType) {
    const ShakesData* data = Data::Shakes();
    if (!data) return;
    const auto found = data->shakes.find(shakeType);
    if (found == data->shakes.end()) return;
    engine::TweenRunner& tweens = GameTweens::Get();
    const ShakesData::ShakeInfo& info = found->second;
    CameraEntity& shake = contexts_.camera->CreateEntity();
    // The tween's setter moves only an entity that has a position, so it is added before the tween
    // starts.
    shake.AddPosition({0, 0, 0});
    const Ref<CameraEntity> entity(shake);
    // The offset lives on the entity; once the entity is gone the tween has nothing left to move.
    engine::TweenHandle tween =
        tweens
            .Shake<engine::Vec3>(
                {}, [entity] { return entity->hasPosition() ? entity->position().value : engine::Vec3{}; },
                [entity](engine::Vec3 offset) {
                    if (entity->hasPosition()) entity->ReplacePosition(offset);
                },
                info.duration, {info.strength, info.strength, 0}, info.vibrato, info.randomness)
            .SetUpdate(engine::TweenTime::Fixed);
    shake.isShake(true);
    // CameraShakeSystem counts an entity only with both the flag and the tweener, and adding the
    // tweener wakes DestroyShakesSystem, which ties the entity's end to the tween's completion.
    shake.AddTweener(tween);
}

}  // namespace game
