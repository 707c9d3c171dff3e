#include "game/race/camera/camera_systems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/math/smooth_damp.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view.h"
#include "game/core/window_shapes.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/model/ability.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/views/car_rig.h"
#include "game/types/ability_result_type.h"
#include "game/types/card_type.h"
#include "game/types/game_state.h"
#include "game/types/shake_type.h"

namespace game {

namespace {

using engine::ecs::Ref;
using Mode = CameraTargetComponent::Mode;

constexpr const char* PathSpeedVfxPrefab = "VFX/Common/VFX_Common_Speed";

// The cars the camera keeps in the picture: a destroyed car is never framed.
const engine::ecs::Matcher& TargetsMatcher() {
    static const engine::ecs::Matcher matcher = CarMatcher::AllOf({CarMatcher::CameraTarget()})
                                                    .WithAnyOf({CarMatcher::RelativePosition(), CarMatcher::Position()})
                                                    .NoneOf({CarMatcher::Destroyed()});
    return matcher;
}

engine::ecs::Group<CarEntity>& LiveTargets(CarContext& cars) {
    return cars.GetGroup(CarMatcher::AllOf({CarMatcher::CameraTarget()}).NoneOf({CarMatcher::Destroyed()}));
}

// The one main camera with framing settings, or none.
CameraEntity* FramedCamera(engine::ecs::Group<CameraEntity>& cameras) { return cameras.GetSingleEntity(); }

// Moves the main camera so that every target fits the picture with the move info's margins, smoothing the centre in the
// plane and the depth apart; the smoothing's speeds live as long as the race controller. Along the road it frames the
// cars' bodies, where the player sees them, and it never lets the player's own car and its margins out of the picture,
// however its smoothing lags. The camera stands no nearer and no farther from the road than the camera data's
// distances: when the field is wider than the farthest picture, the picture keeps the player's car and the cars nearest
// it, nearest first, as many as fit with their margins, and lets the cars farthest from it go. The nearest are the cars
// that can hurt the player: a rocket flies at the car ahead of its own, and a mine lies in the way of the car behind.
// Every car shows whole while the farthest picture holds them all with the player's margins: the picture gives up the
// other margins before it cuts a car, so that the grid stands whole from the countdown through the start, when the
// margins would have let the last car go. A window too narrow to hold the grid at the farthest distance stands
// farther, as far as holds it, for the whole race, so that the camera never jumps in at the start (a window made
// wider or narrower during the race stands as far as holds the grid in its own shape). The road under the framed cars
// stands at a share of the picture's height above its bottom, so that the road keeps its place on the screen at every
// zoom and window shape, with the cars' wheels over the card row. The picture leans towards the cars it lets go only
// while the widest window's farthest picture could still show one of them beside the player's car and its margins: a
// car beyond that draws it no way, so that a leader far ahead of the field rides with road before it and behind, not
// at the picture's edge with its width of empty road behind. The main camera and the rules' camera are each framed so,
// each in its own shape, and lean alike: the window's picture, never wider than the rules', stays inside it.
class CameraMoveSystem final : public engine::ecs::System {
public:
    // Frames the camera flagged `kind`: the main camera or the rules' camera.
    CameraMoveSystem(Contexts& contexts, Services& services, const engine::ecs::Matcher& kind)
        : motion_(*contexts.motion),
          game_(*contexts.game),
          time_(RequiredService(services.timeService(), "the race camera's systems", "time service")),
          targets_(contexts.car->GetGroup(TargetsMatcher())),
          cameras_(contexts.camera->GetGroup(CameraMatcher::AllOf({kind}))),
          framed_(contexts.camera->GetGroup(CameraMatcher::AllOf({kind, CameraMatcher::MoveInfo()}))) {}

    void Initialize() override {
        data_ = Data::Camera();
        gridWidth_ = 0;
        CameraEntity* camera = cameras_.GetSingleEntity();
        if (camera && data_) camera->ReplaceMoveInfo(&data_->wholeSceneMoveInfo);
    }

    void TearDown() override {
        CameraEntity* camera = FramedCamera(framed_);
        if (!camera) return;
        // The screens after the race stand still: their art is made for the size shown.
        if (camera->hasCamera() && camera->camera().value) camera->camera().value->SetApproach(0);
        camera->RemoveMoveInfo();
    }

    void Execute() override {
        CameraEntity* camera = FramedCamera(framed_);
        if (!camera || !data_ || targets_.count() == 0 || !camera->hasCamera() || !camera->camera().value) return;
        const engine::CameraView& lens = *camera->camera().value;
        const CameraMoveInfo& move = *camera->moveInfo().value;
        const float dt = time_.DeltaTime();
        bool world = false;
        targets_.ForEach([&](CarEntity& car) { world = world || car.cameraTarget().mode == Mode::World; });

        const MotionEntity* motionWorld = motion_.carsMotionWorldEntity();
        const engine::Vec3 worldAt =
            motionWorld && motionWorld->hasPosition() ? motionWorld->position().value : engine::Vec3{};
        constexpr float kFar = 3.4028235e38f;
        float minX = kFar, maxX = -kFar, minY = kFar;
        std::optional<float> playerX;
        float wholeLow = kFar, wholeHigh = -kFar;
        shown_.clear();
        targets_.ForEach([&](CarEntity& car) {
            const bool hasPoint = world ? car.hasPosition() : car.hasRelativePosition();
            if (!hasPoint) return;
            const engine::Vec3 p = world ? car.position().value : car.relativePosition().value;
            // The bodies that the player sees, rather than their places in the row; a car whose view has not told
            // where its body is yet by its place, in the row or in the world as the mode frames it.
            const float x =
                car.hasBodyPosition() ? CarEntityExtension::ShownPosition(car).x - (world ? 0 : worldAt.x) : p.x;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, p.y);
            const auto [rear, front] = Reach(car, data_->carHalfLengthMeters);
            wholeLow = std::min(wholeLow, x - rear), wholeHigh = std::max(wholeHigh, x + front);
            if (car.isPlayer()) playerX = x;
            shown_.push_back({x, rear, front});
        });
        float left = minX - move.leftEdgeOffsetMeters;
        float right = maxX + move.rightEdgeOffsetMeters;
        const float tanHalfWidth = std::tan(CameraService::GetRadianFOV(lens, true) / 2);
        // The stretch of road that holds every car whole, and the player's with its margins.
        const bool onGrid = game_.hasGameState() && game_.gameState().state == GameState::Start;
        if (playerX) {
            wholeLow = std::min(wholeLow, *playerX - move.leftEdgeOffsetMeters);
            wholeHigh = std::max(wholeHigh, *playerX + move.rightEdgeOffsetMeters);
        }
        if (onGrid) gridWidth_ = std::max(gridWidth_, wholeHigh - wholeLow);
        const float nearest = data_->distanceToRoad.x;
        const float farthest = std::max(data_->distanceToRoad.y, gridWidth_ / (2 * tanHalfWidth));
        const float currentZ = camera->hasPosition() ? camera->position().value.z : 0;
        const float distance = std::clamp(worldAt.z - currentZ, nearest, farthest);
        const float tanHalfHeight = std::tan(CameraService::GetRadianFOV(lens, false) / 2);
        engine::Vec2 goal{(left + right) / 2, minY + (1 - 2 * data_->roadAboveBottom) * distance * tanHalfHeight};
        const float halfWidest = farthest * tanHalfWidth;
        // On the grid the farthest picture always holds every car whole; after the start, until the field spreads.
        const bool wholeFits = onGrid || wholeHigh - wholeLow <= 2 * halfWidest;
        if (playerX) {
            const auto [low, high] =
                AroundPlayer(*playerX, 2 * halfWidest - move.leftEdgeOffsetMeters - move.rightEdgeOffsetMeters);
            // The width of the widest window's farthest picture, the rules' picture, in which a rival may still show.
            const float tanWidest = tanHalfHeight * WidestWindowAspect;
            const float widestWindow = 2 * std::max(data_->distanceToRoad.y, gridWidth_ / (2 * tanWidest)) * tanWidest;
            goal.x = std::max(
                high + move.rightEdgeOffsetMeters - halfWidest,
                std::min(MiddleInSight(*playerX, move, widestWindow), low - move.leftEdgeOffsetMeters + halfWidest));
        }
        if (wholeFits) goal.x = std::max(wholeHigh - halfWidest, std::min(goal.x, wholeLow + halfWidest));
        const engine::Vec3 from = world ? RawPosition(*camera) : RelativeCentre(*camera);
        engine::Vec2 centre = engine::SmoothDamp(engine::Vec2{from.x, from.y}, goal, smoothPosition_,
                                                 move.positionSmoothTime, move.positionMaxSpeed, dt);
        if (right - left < move.minMetersWidth) {
            const float widen = (move.minMetersWidth - (right - left)) / 2;
            left -= widen;
            right += widen;
        }
        const float fit = -CameraService::GetEdgeBoundZDepth(
            {left, centre.y, 0}, {right, centre.y, 0}, {centre.x, centre.y - move.bottomEdgeOffsetMeters / 2, 0},
            {centre.x, centre.y + move.topEdgeOffsetMeters / 2, 0}, {centre.x, centre.y, 0}, lens);
        // On the grid the camera stands at once as far as holds every car that has joined, however its depth lags.
        const float least =
            onGrid ? std::clamp((wholeHigh - wholeLow) / (2 * tanHalfWidth), nearest, farthest) : nearest;
        const float z = std::clamp(engine::SmoothDamp(currentZ, worldAt.z - std::clamp(fit, least, farthest), smoothZ_,
                                                      move.zSmoothTime, move.zMaxSpeed, dt),
                                   worldAt.z - farthest, worldAt.z - least);
        if (playerX || onGrid) {
            // However the smoothing lags, the player's car keeps its margins inside the picture shown now, and every
            // car shows whole where that picture holds them all (on the grid it does): the camera carries them at the
            // edge rather than let them out, and goes on from there at the speed it took.
            const float halfShown = (worldAt.z - z) * tanHalfWidth;
            const bool allShown = onGrid || wholeHigh - wholeLow <= 2 * halfShown;
            const float lowest = (allShown ? wholeHigh : *playerX + move.rightEdgeOffsetMeters) - halfShown;
            const float highest = (allShown ? wholeLow : *playerX - move.leftEdgeOffsetMeters) + halfShown;
            const float kept = lowest > highest ? (lowest + highest) / 2 : std::clamp(centre.x, lowest, highest);
            if (kept != centre.x && dt > 0) smoothPosition_.x = (kept - from.x) / dt;
            centre.x = kept;
        }
        engine::Vec3 at{centre.x, centre.y, z};
        if (!world) {
            camera->ReplaceRelativePosition({centre.x, centre.y, 0});
            at.x += worldAt.x;
            at.y += worldAt.y;
        }
        camera->ReplaceRawPosition(at);
        camera->ReplacePosition(at);
        // The landscape's art is made once for the nearest the camera may come, not again at each step of a zoom in.
        camera->camera().value->SetApproach(worldAt.z - nearest - z);
    }

private:
    // The span of the player's x and the targets' nearest to it, nearest first, that fits in `room` metres: a car that
    // no longer fits is left out, and a farther one on the player's other side may still come in.
    std::pair<float, float> AroundPlayer(float playerX, float room) {
        std::ranges::sort(shown_, {}, [playerX](const Shown& car) { return std::abs(car.x - playerX); });
        float low = playerX, high = playerX;
        for (const Shown& car : shown_) {
            if (std::max(high, car.x) - std::min(low, car.x) > room) continue;
            low = std::min(low, car.x);
            high = std::max(high, car.x);
        }
        return {low, high};
    }

    // The middle, with the margins, of the targets that a picture `width` metres wide could show a part of while it
    // holds the player's car and its margins.
    float MiddleInSight(float playerX, const CameraMoveInfo& move, float width) const {
        const float from = playerX + move.rightEdgeOffsetMeters - width;
        const float to = playerX - move.leftEdgeOffsetMeters + width;
        float low = playerX, high = playerX;
        for (const Shown& car : shown_) {
            if (car.x + car.front < from || car.x - car.rear > to) continue;
            low = std::min(low, car.x);
            high = std::max(high, car.x);
        }
        return (low - move.leftEdgeOffsetMeters + high + move.rightEdgeOffsetMeters) / 2;
    }

    // How far the car's picture reaches behind and before its body's centre along the road, in metres, and at least
    // `least` each way (the cars' plates, and a car whose view is not yet there).
    static std::pair<float, float> Reach(const CarEntity& car, float least) {
        const CarRigBehaviour* rig =
            car.hasView() && car.view().value ? car.view().value->gameObject().GetScript<CarRigBehaviour>() : nullptr;
        if (rig == nullptr || rig->rig == nullptr) return {least, least};
        const CarRig::Car& entry = rig->Entry();
        const float metres = rig->rig->unit * (car.hasScale() ? car.scale().value.x : 1);  // a boss stands larger
        return {std::max(least, entry.body.x * metres), std::max(least, (entry.size.x - entry.body.x) * metres)};
    }

    static engine::Vec3 RawPosition(const CameraEntity& camera) {
        return camera.hasRawPosition() ? camera.rawPosition().value : engine::Vec3{};
    }
    static engine::Vec3 RelativeCentre(const CameraEntity& camera) {
        return camera.hasRelativePosition() ? camera.relativePosition().value : engine::Vec3{};
    }

    MotionContext& motion_;
    GameContext& game_;
    ITimeService& time_;
    engine::ecs::Group<CarEntity>& targets_;
    engine::ecs::Group<CameraEntity>& cameras_;
    engine::ecs::Group<CameraEntity>& framed_;
    const CameraData* data_ = nullptr;
    // A target as the player sees it along the road: its body's x, and how far its picture reaches behind and before.
    struct Shown {
        float x, rear, front;
    };
    std::vector<Shown> shown_;  // the targets this frame, kept to be reused
    float gridWidth_ = 0;       // the road that this race's grid took to show whole, 0 before its grid
    engine::Vec2 smoothPosition_{0, 0};
    float smoothZ_ = 0;
};

// A hit on the player that is not yet over the line shakes the camera by the kind of hit.
class ShakeCameraByAbilitySystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    ShakeCameraByAbilitySystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::AbilityResult().Added()})),
          camera_(RequiredService(services.cameraService(), "the race camera's systems", "camera service")) {}

    // The shake of a hit, or None; a shield that takes a flame or a drone's sting does not shake.
    static ShakeType ShakeOf(AbilityResultType result, CardType card) {
        if (result == AbilityResultType::Blocked) {
            return card == CardType::Flamethrower || card == CardType::Drone ? ShakeType::None
                                                                             : ShakeType::ShieldedPlayerHit;
        }
        switch (card) {
            case CardType::Rocket:
            case CardType::SmartRocket: return ShakeType::Rocket;
            case CardType::RocketSwarm: return ShakeType::RocketSwarm;
            case CardType::Mine: return ShakeType::Mine;
            default: return ShakeType::None;
        }
    }

protected:
    bool Filter(AbilityEntity& entity) override {
        if (!entity.hasAbilityResult() || !entity.hasTarget() || !entity.hasCard()) return false;
        const Ref<CarEntity>& target = entity.target().value;
        return target && target->isPlayer() && !target->isFinished();
    }

    void Execute(std::span<const Ref<AbilityEntity>> entities) override {
        for (const auto& ability : entities) {
            const ShakeType shake = ShakeOf(ability->abilityResult().type, ability->card().type);
            if (shake != ShakeType::None) camera_.CreateShake(shake);
        }
    }

private:
    CameraService& camera_;
};

// A car destroyed where the window shows it shakes the camera, the player's own car hardest. The window's own picture
// tells, as the culling last found it, and not the rules' wider one: a 4:3 window feels no car wrecked beside it. The
// car has let its culling sphere go by the time the camera hears of it, so the shake cannot ask for the sphere.
class ShakeCameraByDestroyedCarsSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    ShakeCameraByDestroyedCarsSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::Destroyed().Added()})),
          camera_(RequiredService(services.cameraService(), "the race camera's systems", "camera service")) {}

protected:
    bool Filter(CarEntity& entity) override { return entity.hasCar() && entity.isDestroyed() && entity.isOnScreen(); }

    void Execute(std::span<const Ref<CarEntity>> entities) override {
        for (const auto& car : entities) {
            camera_.CreateShake(car->isPlayer() ? ShakeType::PlayerDestroyed : ShakeType::EnemyDestroyed);
        }
    }

private:
    CameraService& camera_;
};

// The camera shows the framed position with every running shake's offset on it.
class CameraShakeSystem final : public engine::ecs::System {
public:
    explicit CameraShakeSystem(Contexts& contexts)
        : main_(contexts.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Main(), CameraMatcher::RawPosition()}))),
          shakes_(contexts.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Shake(), CameraMatcher::Tweener()}))) {
    }

    void Execute() override {
        CameraEntity* camera = main_.GetSingleEntity();
        if (!camera) return;
        engine::Vec3 at = camera->rawPosition().value;
        shakes_.ForEach([&](CameraEntity& shake) {
            if (shake.hasPosition()) at += shake.position().value;
        });
        camera->ReplacePosition(at);
    }

private:
    engine::ecs::Group<CameraEntity>& main_;
    engine::ecs::Group<CameraEntity>& shakes_;
};

// A shake goes, with its offset, when its tween completes.
class DestroyShakesSystem final : public engine::ecs::ReactiveSystem<CameraEntity> {
public:
    explicit DestroyShakesSystem(Contexts& contexts)
        : ReactiveSystem(contexts.camera->CreateCollector({CameraMatcher::Tweener().Added()})) {}

protected:
    bool Filter(CameraEntity& entity) override { return entity.hasTweener() && !entity.isDestroyed(); }

    void Execute(std::span<const Ref<CameraEntity>> entities) override {
        for (const auto& shake : entities) {
            engine::TweenHandle tween = shake->tweener().value;
            tween.OnComplete([shake] {
                if (shake->entityEnabled()) shake->isDestroyed(true);
            });
        }
    }
};

// Back in the garage, every running shake stops where it is and goes.
class ShakesCleanupSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ShakesCleanupSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})),
          tweened_(contexts.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Tweener()}))) {}

protected:
    bool Filter(GameEntity& entity) override {
        return entity.hasGameState() && entity.gameState().state == GameState::HangarMain;
    }

    void Execute(std::span<const Ref<GameEntity>>) override {
        for (const auto& shake : tweened_.GetEntities(buffer_)) {
            engine::TweenHandle tween = shake->tweener().value;
            tween.Kill();
            shake->isDestroyed(true);
        }
    }

private:
    engine::ecs::Group<CameraEntity>& tweened_;
    std::vector<Ref<CameraEntity>> buffer_;
};

// Flags every camera entity that stands for a camera (the UI camera too, where asked) as seeing the world move.
void SetCameraMoving(engine::ecs::Group<CameraEntity>& cameras, bool moving) {
    cameras.ForEach([moving](CameraEntity& camera) { camera.isCameraMoving(moving); });
}

// The main camera shows the speed lines while the world scrolls forward at some speed.
class CheckCameraMotionSystem final : public engine::ecs::ReactiveSystem<MotionEntity> {
public:
    explicit CheckCameraMotionSystem(Contexts& contexts)
        : ReactiveSystem(contexts.motion->CreateCollector(
              {MotionMatcher::CarsMotionWorld().Added(), MotionMatcher::TimeScale().AddedOrRemoved()})),
          mainCameras_(
              contexts.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Main(), CameraMatcher::Camera()}))) {}

protected:
    bool Filter(MotionEntity& entity) override { return entity.hasCarsMotionWorld(); }

    void Execute(std::span<const Ref<MotionEntity>> entities) override {
        const MotionEntity& world = *entities.front();
        const float speed = world.carsMotionWorld().speed * (world.hasTimeScale() ? world.timeScale().value : 1.0f);
        SetCameraMoving(mainCameras_, speed > 0);
    }

private:
    engine::ecs::Group<CameraEntity>& mainCameras_;
};

// The speed lines go when the camera follows the player alone, and come back on every camera when nothing is left
// to follow.
class CheckRemovedCameraTargetSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit CheckRemovedCameraTargetSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::CameraTarget().Removed()})),
          targets_(LiveTargets(*contexts.car)),
          cameras_(contexts.camera->GetGroup(
              CameraMatcher::AllOf({CameraMatcher::Camera()}).NoneOf({CameraMatcher::RulesCamera()}))) {}

protected:
    bool Filter(CarEntity& entity) override { return !entity.hasCameraTarget(); }

    void Execute(std::span<const Ref<CarEntity>>) override { SetCameraMoving(cameras_, targets_.count() == 0); }

private:
    engine::ecs::Group<CarEntity>& targets_;
    engine::ecs::Group<CameraEntity>& cameras_;
};

// Hangs the speed lines on a camera while it is flagged moving, one effect a camera, and takes them off again.
class SpeedVfxSystem final : public engine::ecs::ReactiveSystem<CameraEntity> {
public:
    explicit SpeedVfxSystem(Contexts& contexts)
        : ReactiveSystem(contexts.camera->CreateCollector({CameraMatcher::CameraMoving().AddedOrRemoved()})),
          cameras_(*contexts.camera),
          // An effect already on its way out no longer counts: the camera gets a new one.
          effects_(contexts.camera->GetGroup(
              CameraMatcher::AllOf({CameraMatcher::SpeedVfx(), CameraMatcher::CameraHandler()})
                  .NoneOf({CameraMatcher::Destroyed()}))) {}

    void TearDown() override {
        for (const auto& effect : effects_.GetEntities(buffer_)) effect->isDestroyed(true);
    }

protected:
    bool Filter(CameraEntity& entity) override { return entity.hasCamera(); }

    void Execute(std::span<const Ref<CameraEntity>> entities) override {
        for (const auto& camera : entities) {
            bool shown = false;
            for (const auto& effect : effects_.GetEntities(buffer_)) {
                if (effect->cameraHandler().value != camera) continue;
                shown = true;
                if (!camera->isCameraMoving()) effect->isDestroyed(true);
            }
            if (!camera->isCameraMoving() || shown || !camera->camera().value) continue;
            CameraEntity& effect = cameras_.CreateEntity();
            effect.isSpeedVfx(true);
            effect.AddParent(engine::Handle<engine::Node>(&camera->camera().value->node()), false);
            effect.AddAsset(PathSpeedVfxPrefab);
            effect.AddCameraHandler(camera);
        }
    }

private:
    CameraContext& cameras_;
    engine::ecs::Group<CameraEntity>& effects_;
    std::vector<Ref<CameraEntity>> buffer_;
};

}  // namespace

CameraSystems::CameraSystems(Contexts& contexts, Services& services) : Feature("CameraSystems") {
    Add<CameraMoveSystem>(contexts, services, CameraMatcher::Main());
    Add<CameraMoveSystem>(contexts, services, CameraMatcher::RulesCamera());
    Add<ShakeSystems>(contexts, services);
    Add<CheckCameraMotionSystem>(contexts);
    Add<CheckRemovedCameraTargetSystem>(contexts);
    Add<SpeedVfxSystem>(contexts);
}

ShakeSystems::ShakeSystems(Contexts& contexts, Services& services) : Feature("ShakeSystems") {
    Add<ShakeCameraByAbilitySystem>(contexts, services);
    Add<ShakeCameraByDestroyedCarsSystem>(contexts, services);
    Add<CameraShakeSystem>(contexts);
    Add<DestroyShakesSystem>(contexts);
    Add<ShakesCleanupSystem>(contexts);
}

CameraTargetOnPlayerSystem::CameraTargetOnPlayerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::CarKilled().Added(), CarMatcher::Finished().Added()})),
      cars_(*contexts.car),
      framed_(contexts.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::MoveInfo()}))),
      targets_(LiveTargets(*contexts.car)) {}

bool CameraTargetOnPlayerSystem::Filter(CarEntity& entity) {
    return entity.isPlayer() && (entity.isCarKilled() || entity.isFinished());
}

void CameraTargetOnPlayerSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    const Ref<CarEntity>& player = entities.front();
    for (const auto& target : targets_.GetEntities(buffer_)) target->RemoveCameraTarget();
    player->ReplaceCameraTarget(player->isCarKilled() ? Mode::World : Mode::Relative);
    const CameraData* data = Data::Camera();
    if (!data) return;
    // The main camera and the rules' camera alike.
    for (const auto& camera : framed_.GetEntities(cameraBuffer_)) {
        camera->ReplaceMoveInfo(player->isFinished() ? &data->playerTargetMoveInfo : &data->killedTargetMoveInfo);
    }
}

}  // namespace game
