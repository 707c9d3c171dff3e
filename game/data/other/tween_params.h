#pragma once

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// How an element moves to a new place: how long, after what pause, and along which ease (or, for the custom ease,
// along the curve).
struct TweenParams {
    float duration = 0.3f;
    float delay = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::AnimationCurve curve;

    static void Describe(engine::TypeBuilder<TweenParams>& type);
    // Applies the ease or the curve, and the pause, to a tween.
    void ApplyTo(engine::TweenHandle& tween) const;
};

struct FadeParams : TweenParams {
    float target = 1;
    static void Describe(engine::TypeBuilder<FadeParams>& type);
};

struct MoveParams : TweenParams {
    engine::Vec2 target{0, 0};
    static void Describe(engine::TypeBuilder<MoveParams>& type);
};

// The preferred width and height that a layout gives an element.
struct PreferredSizeParams : TweenParams {
    engine::Vec2 target{0, 0};
    static void Describe(engine::TypeBuilder<PreferredSizeParams>& type);
};

struct ScaleParams : TweenParams {
    float target = 1;
    static void Describe(engine::TypeBuilder<ScaleParams>& type);
};

// Registers the tween settings that screens and assets carry.
void RegisterTweenParamsTypes(engine::TypeRegistry& types);

}  // namespace game
