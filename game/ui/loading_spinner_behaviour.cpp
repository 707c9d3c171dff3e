/*
 * Runs three waiting signs on endless tweens that turn, move or scale nodes. The spinner and the
 * wheel build their tweens each time they are enabled and kill them when disabled, while the clock
 * hand builds one sequence at creation and then just pauses and resumes it. The tween callbacks
 * hold handles and check them, since a node may go away while its tween still runs.
 */
#include "game/ui/loading_spinner_behaviour.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"

namespace game {

namespace {

// The node's turn about z in degrees, clockwise being negative.
float AngleOf(const engine::Node& node) {
    const engine::Quat rotation = node.localRotation();
    // Halves of the angle are what a quaternion stores, hence the factor 2. This holds for a node
    // turned about z alone: a quarter turn clockwise has z -0.707 and w 0.707, which gives -90.
    return glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
}

void SetAngle(engine::Node& node, float degrees) {
    // The whole local rotation is replaced, so a tilt about x or y would not survive.
    node.SetLocalRotation(glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 0, 1)));
}

}  // namespace

void LoadingSpinnerBehaviour::Describe(engine::TypeBuilder<LoadingSpinnerBehaviour>& type) {
    type.Name("LoadingSpinnerBehaviour").Base<engine::Script>();
    type.Field("spinnerRoot", &LoadingSpinnerBehaviour::spinnerRoot);
}

void LoadingSpinnerBehaviour::OnEnabled() {
    engine::Node* root = spinnerRoot.get();
    if (!root) return;
    engine::Handle<engine::Node> target = spinnerRoot;
    // The turn is added to the angle the node has now, so a spinner shown again goes on from where
    // it stopped. As -360 degrees ends where it began, and the ease is linear, the loop has no
    // visible seam.
    const float start = AngleOf(*root);
    spin_ = tweens_
                .Virtual(*root, 0, -360, kTurnSeconds,
                         [target, start](float turned) {
                             if (target) SetAngle(*target, start + turned);
                         })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1);
}

void LoadingSpinnerBehaviour::OnDisabled() { spin_.Kill(); }

void LoadingWheelBehaviour::Describe(engine::TypeBuilder<LoadingWheelBehaviour>& type) {
    type.Name("LoadingWheelBehaviour").Base<engine::Script>();
    type.Field("wheelScaleRoot", &LoadingWheelBehaviour::wheelScaleRoot)
        .Field("wheelMoveRoot", &LoadingWheelBehaviour::wheelMoveRoot)
        .Field("wheelRotateRoot", &LoadingWheelBehaviour::wheelRotateRoot)
        .Field("jumpHeight", &LoadingWheelBehaviour::jumpHeight);
}

void LoadingWheelBehaviour::OnEnabled() {
    engine::Node* rotate = wheelRotateRoot.get();
    engine::Node* move = wheelMoveRoot.get();
    engine::Node* scale = wheelScaleRoot.get();
    // The wheel needs all three nodes; with one missing it neither rolls nor hops.
    if (!rotate || !move || !scale) return;
    engine::Handle<engine::Node> rotating = wheelRotateRoot;
    const float start = AngleOf(*rotate);
    roll_ = tweens_
                .Virtual(*rotate, 0, -360, ROTATE_DURATION,
                         [rotating, start](float turned) {
                             if (rotating) SetAngle(*rotating, start + turned);
                         })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1);

    engine::Handle<engine::Node> moving = wheelMoveRoot;
    engine::Handle<engine::Node> scaling = wheelScaleRoot;
    // Moves the wheel between two fixed heights and leaves x and z as they are. The heights don't
    // depend on the node's present one, so a wheel hidden in mid-hop begins its next hop from 0.
    auto height = [this, moving](float from, float to, engine::Ease ease) {
        return tweens_
            .Virtual(*moving, from, to, JUMP_DURATION_HALF,
                     [moving](float y) {
                         if (!moving) return;
                         engine::Vec3 position = moving->localPosition();
                         moving->SetLocalPosition({position.x, y, position.z});
                     })
            .SetEase(ease);
    };
    // Goes from the node's present scale to the given one in 0.1 seconds. A hop lasts twice 0.4
    // seconds, so the squash below is inserted at 0.8 - 0.1 = 0.7 and reaches 0.9 of the height
    // just as the fall ends.
    auto squash = [this, scaling](engine::Vec3 to) {
        return tweens_.To<engine::Vec3>(
            *scaling, [scaling] { return scaling ? scaling->localScale() : engine::Vec3(1, 1, 1); },
            [scaling](engine::Vec3 value) {
                if (scaling) scaling->SetLocalScale(value);
            },
            to, JUMP_SCALE_DURATION_HALF);
    };
    // Rises and stretches back to round together, falls, and squashes one short step before it lands.
    jumps_ = tweens_.Sequence(*move)
                 .Append(height(0, jumpHeight, engine::Ease::OutCubic))
                 .Join(squash({1, 1, 1}))
                 .Append(height(jumpHeight, 0, engine::Ease::InCubic))
                 .Insert(2 * JUMP_DURATION_HALF - JUMP_SCALE_DURATION_HALF, squash({1, 0.9f, 1}))
                 .SetLoops(-1);
}

void LoadingWheelBehaviour::OnDisabled() {
    roll_.Kill();
    jumps_.Kill();
}

void ClockhandBehaviour::Describe(engine::TypeBuilder<ClockhandBehaviour>& type) {
    type.Name("ClockhandBehaviour").Base<engine::Script>();
    type.Field("clockhand", &ClockhandBehaviour::clockhand)
        .Field("clockhandDuration", &ClockhandBehaviour::clockhandDuration)
        .Field("clockhandDelay", &ClockhandBehaviour::clockhandDelay)
        .Field("easeFunction", &ClockhandBehaviour::easeFunction);
}

// The sequence is built once, so a hand that is hidden and shown again carries on in mid-tick
// instead of starting its round afresh.
void ClockhandBehaviour::OnCreated() {
    engine::Node* hand = clockhand.get();
    if (!hand) return;
    engine::Handle<engine::Node> target = clockhand;
    auto sequence = tweens_.Sequence(*hand);
    // The angles are absolute, and 0 points the same way as -360, so the fourth tick closes the
    // round where the loop begins again. With the default pause of 0.75 seconds and tick of 0.5, a
    // round takes 5 seconds.
    for (float angle : {-90.0f, -180.0f, -270.0f, 0.0f}) {
        sequence.AppendInterval(clockhandDelay);
        sequence.Append(tweens_
                            .ToAngle(
                                *hand, [target] { return target ? AngleOf(*target) : 0.0f; },
                                [target](float degrees) {
                                    if (target) SetAngle(*target, degrees);
                                },
                                angle, clockhandDuration)
                            .SetEase(easeFunction));
    }
    sequence.SetLoops(-1);
    ticks_ = sequence;
    // A new sequence runs by itself, so a hand created while hidden is held here until OnEnabled
    // plays it.
    if (!isActiveAndEnabled()) ticks_.Pause();
}

}  // namespace game
