/*
 * Computes one frame of flight for each kind of path. EvaluatePosition returns the next world
 * position and fills in the rotation but does not store the position; the caller must do that
 * before IsArrivedOnPoint, because several paths measure arrival from the stored position. Most
 * paths first carry the element along with the road and then add their own movement, while the
 * projectile works wholly in road-relative coordinates. Some keep timers, progress or an arrival
 * flag in their own fields, so one instance shared by two elements would mix up their flights.
 */
#include "game/abilities/trajectories/trajectories.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"
#include "game/core/time/countdown.h"
#include "game/model/ability.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"

namespace game {

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kDirectionEpsilon = 0.00001f;
const Vec3 kWorldUp{0, 1, 0};
const Quat kIdentity{1, 0, 0, 0};

// With a step of zero or more the result never passes the goal: from 2 to 5, a step of 1 gives 3
// and a step of 4 gives 5.
float StepToward(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + step * (to - from >= 0 ? 1.0f : -1.0f);
}

Vec3 NormalizedOrZero(Vec3 v) {
    const float length = glm::length(v);
    // Vectors too short to have a dependable direction become zero, which also avoids dividing by
    // zero.
    return length > kDirectionEpsilon ? v / length : Vec3{0, 0, 0};
}

// Equal within the float rounding of a value of that size, as a standing-still test needs.
bool IsApproximatelyZero(float value) {
    // The relative term is always smaller than the value itself, so only the fixed term can let a
    // value pass: it must lie below eight times the smallest normal float.
    return std::abs(value) < std::max(0.000001f * std::abs(value), std::numeric_limits<float>::min() * 8);
}

}  // namespace

Quat UpAlong(Vec3 up) {
    // Without this check a zero vector would give atan2(0, 0) = 0 and turn the element by -90
    // degrees. For a real direction, (1, 0) gives 0 - 90 = -90 degrees, which swings local up onto
    // +X; z plays no part.
    if (up.x == 0 && up.y == 0) return kIdentity;
    return glm::angleAxis(std::atan2(up.y, up.x) - glm::half_pi<float>(), Vec3{0, 0, 1});
}

BaseTrajectory::BaseTrajectory(MotionContext& motion) : motionContext_(motion) {}

Quat BaseTrajectory::GetQuaternion(Vec3 fromPos, Vec3 toPos) const { return UpAlong(toPos - fromPos); }

Vec3 BaseTrajectory::GetPositionFromAbility(const AbilityEntity& abilityEntity) const {
    return abilityEntity.position().value;
}

void BaseTrajectory::CalculatePosWithMotionWorld(bool isSynchWithWorldSpeed, bool isUseAbilitySpeed, Vec3& position,
                                                 float speed, float dt) const {
    const MotionEntity* world = motionContext_.carsMotionWorldEntity();
    // The road's speed takes precedence, and the element's own speed is only a fallback for when
    // the road is not asked for or does not exist. At road speed 20, scale 0.5 and dt 0.02, x
    // grows by 0.2.
    if (isSynchWithWorldSpeed && world != nullptr) {
        const float scale = TimeScaleOf(*world);
        position.x += world->carsMotionWorld().speed * dt * scale;
    } else if (isUseAbilitySpeed) {
        position.x += speed * dt;
    }
}

// --- horizontal

HorizontalMoveTrajectory::HorizontalMoveTrajectory(MotionContext& motion, bool isCanRotateToTarget)
    : BaseTrajectory(motion), isCanRotateToTarget_(isCanRotateToTarget) {}

Vec3 HorizontalMoveTrajectory::EvaluatePosition(const engine::Node&, AbilityEntity& fromAbilityEntity, Vec3 toPosition,
                                                float speed, float deltaTime, Quat& rotation) {
    Vec3 from = GetPositionFromAbility(fromAbilityEntity);
    CalculatePosWithMotionWorld(true, true, from, speed, deltaTime);
    // The step starts from the carried position, so the element closes in on the target on top of
    // the road's motion. The heading below compares these same two points and so leaves the carry
    // out.
    const Vec3 next{StepToward(from.x, toPosition.x, speed * deltaTime), from.y, from.z};
    rotation = isCanRotateToTarget_ ? GetQuaternion(from, next) : kIdentity;
    return next;
}

bool HorizontalMoveTrajectory::IsArrivedOnPoint(const AbilityEntity& ability, Vec3 toPoint) {
    return std::abs(toPoint.x - GetPositionFromAbility(ability).x) < minDistance_;
}

// --- linear

LinearTrajectory::LinearTrajectory(MotionContext& motion, bool isCheckWorldSpeed)
    : BaseTrajectory(motion), isCheckWorldSpeed_(isCheckWorldSpeed) {}

Vec3 LinearTrajectory::EvaluatePosition(const engine::Node&, AbilityEntity& fromAbilityEntity, Vec3 toPosition,
                                        float speed, float deltaTime, Quat& rotation) {
    Vec3 from = GetPositionFromAbility(fromAbilityEntity);
    CalculatePosWithMotionWorld(isCheckWorldSpeed_, isCheckWorldSpeed_, from, speed, deltaTime);
    rotation = GetQuaternion(from, toPosition);
    const float step = speed * deltaTime;
    const Vec3 toward = toPosition - from;
    const float squared = glm::dot(toward, toward);
    // Comparing squares saves a root, and the sign check keeps a negative step from looking long
    // enough once squared. With the target (3, 4, 0) away, a step of 5 lands on it and a step of
    // 2.5 moves by (1.5, 2, 0). The zero test guards the division below.
    if (squared == 0 || (step >= 0 && squared <= step * step)) return toPosition;
    return from + toward / std::sqrt(squared) * step;
}

bool LinearTrajectory::IsArrivedOnPoint(const AbilityEntity& ability, Vec3 toPoint) {
    const Vec3 toward = toPoint - GetPositionFromAbility(ability);
    // The limit is held against the squared distance, so a limit of 0.25 would mean closer than
    // 0.5.
    return glm::dot(toward, toward) < minDistance_;
}

// --- projectile

ProjectileTrajectory::ProjectileTrajectory(float peakHeight, Vec3 startRelativePosition, engine::Ease raiseEase,
                                           const CarsMotionService& carsMotionService)
    : peakHeight_(peakHeight),
      startRelativePosition_(startRelativePosition),
      raiseEase_(raiseEase),
      carsMotionService_(carsMotionService) {}

// The climb is measured from the start's height and the descent runs the same ease backwards to
// the end's height. With a linear ease, start 0, peak 4 and end 1, t = 0.25 gives y = 2 and t =
// 0.75 gives 1 + 3 * 0.5 = 2.5.
Vec3 ProjectileTrajectory::ArcPoint(float t, Vec3 start, Vec3 end) const {
    const float u = std::clamp(t, 0.0f, 1.0f);
    Vec3 point{start.x + (end.x - start.x) * u, 0, start.z + (end.z - start.z) * u};
    if (t <= 0.5f) {
        point.y = start.y + peakHeight_ * engine::EaseValue(raiseEase_, 2 * t, 0, 0);
    } else {
        const float peak = start.y + peakHeight_;
        point.y = end.y + (peak - end.y) * engine::EaseValue(raiseEase_, 2 * (1 - t), 0, 0);
    }
    return point;
}

Vec3 ProjectileTrajectory::EvaluatePosition(const engine::Node&, AbilityEntity& fromAbilityEntity, Vec3 toPosition,
                                            float speed, float deltaTime, Quat& rotation) {
    const Vec3 end = carsMotionService_.GetRelativePositionFromWorldPosition(toPosition);
    const Vec3 start = startRelativePosition_;
    const Vec3 previous = ArcPoint(progress_, start, end);
    const float span = end.x - start.x;
    if (span == 0) {
        // A lob onto the point it left from has no way to cover: it is there.
        progress_ = 1;
    } else {
        // Speed is spent along x alone, whatever the arc's slope. From 10 to 0 at progress 0.4, x
        // is 6; a step of 1 leads to 5, and (5 - 10) / -10 = 0.5. The end is converted afresh each
        // frame, so a moving target reshapes the arc while progress carries on.
        const float direction = end.x - previous.x >= 0 ? 1.0f : -1.0f;
        progress_ = std::clamp((previous.x + direction * speed * deltaTime - start.x) / span, 0.0f, 1.0f);
    }
    // Collisions stay off while the projectile climbs and come on from the top of the arc.
    fromAbilityEntity.isCollisionDisabled(progress_ < 0.5f);
    const Vec3 current = ArcPoint(progress_, start, end);
    rotation = UpAlong(current - previous);
    return carsMotionService_.GetWorldPositionFromRelativePosition(current);
}

bool ProjectileTrajectory::IsArrivedOnPoint(const AbilityEntity&, Vec3) { return progress_ >= 1; }

// --- rocket

RocketTrajectory::RocketTrajectory(MotionContext& motion, float rotateTime, float accelerateTime)
    : BaseTrajectory(motion), rotateTime_(rotateTime), accelerateTime_(accelerateTime) {}

Vec3 RocketTrajectory::EvaluatePosition(const engine::Node& transformFrom, AbilityEntity& fromAbilityEntity,
                                        Vec3 toPosition, float speed, float deltaTime, Quat& rotation) {
    Vec3 from = GetPositionFromAbility(fromAbilityEntity);
    const Vec3 direction = NormalizedOrZero(toPosition - from);
    const float targetAngle = glm::degrees(std::atan2(direction.y, direction.x)) - 90;
    const float currentAngle = glm::degrees(glm::eulerAngles(transformFrom.rotation()).z);
    // The share applies to the angle still left this frame, not to the whole turn, and reaches 1
    // when the turning time is up, so the nose then points straight at the target. Both durations
    // are divisors and must be above zero.
    const float turnShare = std::clamp(currentTimeRotate_ / rotateTime_, 0.0f, 1.0f);
    const float difference = targetAngle - currentAngle;
    // Wrapping picks the shorter way round: from 170 to -170 degrees the difference is -340, which
    // becomes 20 rather than almost a full turn back.
    float delta = std::clamp(difference - std::floor(difference / 360) * 360, 0.0f, 360.0f);
    if (delta > 180) delta -= 360;
    rotation = glm::angleAxis(glm::radians(currentAngle + delta * turnShare), Vec3{0, 0, 1});

    if (currentTimeAccelerate_ < accelerateTime_)
        currentTimeAccelerate_ = std::min(currentTimeAccelerate_ + deltaTime, accelerateTime_);
    if (currentTimeRotate_ < rotateTime_) currentTimeRotate_ = std::min(currentTimeRotate_ + deltaTime, rotateTime_);

    CalculatePosWithMotionWorld(true, true, from, speed, deltaTime);
    // Thrust grows linearly up to full speed: 0.5 seconds into a 2-second acceleration, a speed of
    // 40 gives 10.
    const float flightSpeed = speed * currentTimeAccelerate_ / accelerateTime_;
    // The nose of last frame leads: the new heading goes onto the view after this move.
    const Vec3 nose = transformFrom.rotation() * kWorldUp;
    return from + nose * flightSpeed * deltaTime;
}

bool RocketTrajectory::IsArrivedOnPoint(const AbilityEntity& ability, Vec3 toPoint) {
    const Vec3 toward = toPoint - GetPositionFromAbility(ability);
    // The rocket has to be practically on the point; a gap of 0.001 still counts as not arrived.
    return IsApproximatelyZero(glm::dot(toward, toward));
}

// --- a point on the road

TargetRelativePositionMoveTrajectory::TargetRelativePositionMoveTrajectory(MotionContext& motion,
                                                                           Vec3 targetRelativePosition,
                                                                           const CarsMotionService& carsMotionService)
    : BaseTrajectory(motion), targetRelativePosition_(targetRelativePosition), carsMotionService_(carsMotionService) {}

Vec3 TargetRelativePositionMoveTrajectory::EvaluatePosition(const engine::Node&, AbilityEntity& fromAbilityEntity, Vec3,
                                                            float speed, float deltaTime, Quat& rotation) {
    Vec3 from = GetPositionFromAbility(fromAbilityEntity);
    CalculatePosWithMotionWorld(true, true, from, speed, deltaTime);
    const Vec3 relative = carsMotionService_.GetRelativePositionFromWorldPosition(from);
    const Vec3 direction = NormalizedOrZero(targetRelativePosition_ - relative);
    Vec3 next = relative + direction * speed * deltaTime;
    // A dot product of zero or less means the step reached or passed the point: from 9 towards 10
    // with a step of 2, next is 11 and the product is -1, so it snaps to 10. Starting on the point
    // gives a zero direction and counts as arrival too.
    if (glm::dot(direction, targetRelativePosition_ - next) <= 0) {
        isArrived_ = true;
        next = targetRelativePosition_;
    }
    rotation = GetQuaternion(from, carsMotionService_.GetWorldPositionFromRelativePosition(targetRelativePosition_));
    return carsMotionService_.GetWorldPositionFromRelativePosition(next);
}

bool TargetRelativePositionMoveTrajectory::IsArrivedOnPoint(const AbilityEntity&, Vec3) { return isArrived_; }

// --- vertical

VerticalMoveTrajectory::VerticalMoveTrajectory(MotionContext& motion, bool isStayOnPositionTargetX)
    : BaseTrajectory(motion), isStayOnPositionTargetX_(isStayOnPositionTargetX) {}

Vec3 VerticalMoveTrajectory::EvaluatePosition(const engine::Node&, AbilityEntity& fromAbilityEntity, Vec3 toPosition,
                                              float speed, float deltaTime, Quat& rotation) {
    Vec3 from = GetPositionFromAbility(fromAbilityEntity);
    // After arrival the height follows the target's, while x and z stay as stored, without the
    // road's carry.
    if (isArrived_) {
        rotation = kIdentity;
        return {from.x, toPosition.y, from.z};
    }
    if (isStayOnPositionTargetX_) {
        from.x = toPosition.x;
    } else {
        CalculatePosWithMotionWorld(true, true, from, speed, deltaTime);
    }
    const Vec3 next{from.x, StepToward(from.y, toPosition.y, speed * deltaTime), from.z};
    rotation = UpAlong(next - from);
    // The product stays positive while both heights are on the same side of the target: from 5 to
    // 2, a step of 1 gives 3 * 2 = 6, while a step of 4 stops at 2 and gives 0.
    if ((from.y - toPosition.y) * (next.y - toPosition.y) <= 0) isArrived_ = true;
    return next;
}

bool VerticalMoveTrajectory::IsArrivedOnPoint(const AbilityEntity&, Vec3) { return isArrived_; }

}  // namespace game
