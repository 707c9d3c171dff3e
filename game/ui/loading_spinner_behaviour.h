#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine

namespace game {

// A waiting sign that turns clockwise, a full turn a second, for as long as it is shown.
class LoadingSpinnerBehaviour final : public engine::Script {
public:
    static constexpr float kTurnSeconds = 1.0f;

    explicit LoadingSpinnerBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<LoadingSpinnerBehaviour>& type);

    engine::Handle<engine::Node> spinnerRoot;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle spin_;
};

// A waiting sign of a wheel that rolls on the spot and hops, squashing a little just before each landing.
class LoadingWheelBehaviour final : public engine::Script {
public:
    static constexpr float JUMP_DURATION_HALF = 0.4f;
    static constexpr float ROTATE_DURATION = 1.0f;
    static constexpr float JUMP_SCALE_DURATION_HALF = 0.1f;

    explicit LoadingWheelBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<LoadingWheelBehaviour>& type);

    engine::Handle<engine::Node> wheelScaleRoot;
    engine::Handle<engine::Node> wheelMoveRoot;
    engine::Handle<engine::Node> wheelRotateRoot;
    float jumpHeight = 40;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle roll_;
    engine::TweenHandle jumps_;
};

// A clock hand that ticks a quarter turn clockwise after each pause, round and round, while it is shown.
class ClockhandBehaviour final : public engine::Script {
public:
    explicit ClockhandBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ClockhandBehaviour>& type);

    engine::Handle<engine::Node> clockhand;
    float clockhandDuration = 0.5f;
    float clockhandDelay = 0.75f;
    engine::Ease easeFunction = engine::Ease::OutBack;

protected:
    void OnCreated() override;
    void OnEnabled() override { ticks_.Play(); }
    void OnDisabled() override { ticks_.Pause(); }

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle ticks_;
};

}  // namespace game
