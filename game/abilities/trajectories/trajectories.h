#pragma once

#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Node;
}

namespace game {

class AbilityEntity;
class CarsMotionService;
class MotionContext;

// The path a flying element follows: each frame it is asked where the element goes next and how it is turned, and
// whether it has reached its point. One object belongs to one element and keeps that flight's state.
class ITrajectory {
public:
    virtual ~ITrajectory() = default;

    // The element's next world position; its next world rotation goes into `rotation`. `deltaTime` is already scaled
    // by the element's own time scale.
    virtual engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                          engine::Vec3 toPosition, float speed, float deltaTime,
                                          engine::Quat& rotation) = 0;
    virtual bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) = 0;
};

// What most paths share: they are carried along by the race world, which scrolls toward +x, and they point their
// element's nose (its local up) along where it flies.
class BaseTrajectory : public ITrajectory {
public:
    explicit BaseTrajectory(MotionContext& motion);

protected:
    // A rotation about the depth axis that turns the element's up axis toward `toPos` from `fromPos`.
    virtual engine::Quat GetQuaternion(engine::Vec3 fromPos, engine::Vec3 toPos) const;
    virtual engine::Vec3 GetPositionFromAbility(const AbilityEntity& abilityEntity) const;
    // Moves the point with the world's scroll when asked and there is a world, else by the element's own speed
    // when asked; only ever along +x.
    void CalculatePosWithMotionWorld(bool isSynchWithWorldSpeed, bool isUseAbilitySpeed, engine::Vec3& position,
                                     float speed, float dt) const;

private:
    MotionContext& motionContext_;
};

// Slides along x after its target at its own speed, riding the world's scroll; the atomic rocket's ground marker.
class HorizontalMoveTrajectory final : public BaseTrajectory {
public:
    HorizontalMoveTrajectory(MotionContext& motion, bool isCanRotateToTarget);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

private:
    bool isCanRotateToTarget_;
    float minDistance_ = 0.1f;
};

// Flies straight at its point, with or without the world's scroll; shock bullets and chain-strike bolts.
class LinearTrajectory final : public BaseTrajectory {
public:
    LinearTrajectory(MotionContext& motion, bool isCheckWorldSpeed);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    // Compared with the squared distance, so the element counts as arrived within about 0.7 units.
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

private:
    bool isCheckWorldSpeed_;
    float minDistance_ = 0.5f;
};

// A lob over a ground point: it rises to its peak over the first half of the way and falls onto the point over the
// second, eased, in the world's own frame so that it keeps pace with the race. While it rises it touches nothing.
class ProjectileTrajectory final : public ITrajectory {
public:
    ProjectileTrajectory(float peakHeight, engine::Vec3 startRelativePosition, engine::Ease raiseEase,
                         const CarsMotionService& carsMotionService);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

    float progress() const { return progress_; }

private:
    engine::Vec3 ArcPoint(float t, engine::Vec3 start, engine::Vec3 end) const;

    float peakHeight_;
    engine::Vec3 startRelativePosition_;
    engine::Ease raiseEase_;
    const CarsMotionService& carsMotionService_;
    float progress_ = 0;
};

// A homing missile: it turns toward its target over `rotateTime`, speeds up over `accelerateTime` and always flies
// along its own nose, so it swings round in a curve rather than snapping onto its target.
class RocketTrajectory final : public BaseTrajectory {
public:
    RocketTrajectory(MotionContext& motion, float rotateTime, float accelerateTime);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    // Only a rocket standing exactly on its point: rockets end by their hits.
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

private:
    float rotateTime_;
    float accelerateTime_;
    float currentTimeAccelerate_ = 0;
    float currentTimeRotate_ = 0;
};

// Flies to a point fixed on the scrolling road and stays on it; the air-strike rockets.
class TargetRelativePositionMoveTrajectory final : public BaseTrajectory {
public:
    TargetRelativePositionMoveTrajectory(MotionContext& motion, engine::Vec3 targetRelativePosition,
                                         const CarsMotionService& carsMotionService);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

private:
    engine::Vec3 targetRelativePosition_;
    const CarsMotionService& carsMotionService_;
    bool isArrived_ = false;
};

// Climbs or drops straight to its target's height: above the screen with the world's scroll, or down onto the x of
// its target. Once there it keeps to the target's height and no longer moves along x.
class VerticalMoveTrajectory final : public BaseTrajectory {
public:
    VerticalMoveTrajectory(MotionContext& motion, bool isStayOnPositionTargetX);

    engine::Vec3 EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                  engine::Vec3 toPosition, float speed, float deltaTime,
                                  engine::Quat& rotation) override;
    bool IsArrivedOnPoint(const AbilityEntity& ability, engine::Vec3 toPoint) override;

private:
    bool isStayOnPositionTargetX_;
    bool isArrived_ = false;
};

// The rotation about the depth axis that points a flat element's local up along `up`; none for a zero vector.
engine::Quat UpAlong(engine::Vec3 up);

}  // namespace game
