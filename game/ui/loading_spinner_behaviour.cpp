#include "game/ui/loading_spinner_behaviour.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"

namespace game {

namespace {

// The node's turn about z in degrees, clockwise being negative.
float AngleOf(const engine::Node& node) {
    const engine::Quat rotation = node.localRotation();
    return glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
}

void SetAngle(engine::Node& node, float degrees) {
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

void ClockhandBehaviour::Describe(engine::TypeBuilder<ClockhandBehaviour>& type) {
    type.Name("ClockhandBehaviour").Base<engine::Script>();
    type.Field("clockhand", &ClockhandBehaviour::clockhand)
        .Field("clockhandDuration", &ClockhandBehaviour::clockhandDuration)
        .Field("clockhandDelay", &ClockhandBehaviour::clockhandDelay);
}

void ClockhandBehaviour::OnCreated() {
    engine::Node* hand = clockhand.get();
    if (!hand) return;
    engine::Handle<engine::Node> target = clockhand;
    auto sequence = tweens_.Sequence(*hand);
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
    if (!isActiveAndEnabled()) ticks_.Pause();
}

}  // namespace game
