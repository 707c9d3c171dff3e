/*
 * Describes the tween settings that data can carry and applies the shared part of them to a
 * running tween. The four derived kinds add a target to the common fields, and
 * RegisterTweenParamsTypes adds them all to a registry.
 */
#include "game/data/other/tween_params.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"

namespace game {

void TweenParams::Describe(engine::TypeBuilder<TweenParams>& type) {
    type.Name("TweenParams")
        .Field("duration", &TweenParams::duration)
        .Field("delay", &TweenParams::delay)
        .Field("ease", &TweenParams::ease)
        .Field("curve", &TweenParams::curve);
}

// Sets neither the duration nor a derived type's target, so the code that starts the tween has to
// pass those itself.
void TweenParams::ApplyTo(engine::TweenHandle& tween) const {
    // The curve counts only under Ease::Custom; with OutQuad, the default, a filled-in curve is
    // ignored.
    if (ease == engine::Ease::Custom) {
        tween.SetEase(curve);
    } else {
        tween.SetEase(ease);
    }
    tween.SetDelay(delay);
}

void FadeParams::Describe(engine::TypeBuilder<FadeParams>& type) {
    type.Name("FadeParams").Base<TweenParams>().Field("target", &FadeParams::target);
}
void MoveParams::Describe(engine::TypeBuilder<MoveParams>& type) {
    type.Name("MoveParams").Base<TweenParams>().Field("target", &MoveParams::target);
}
void PreferredSizeParams::Describe(engine::TypeBuilder<PreferredSizeParams>& type) {
    type.Name("PreferredSizeParams").Base<TweenParams>().Field("target", &PreferredSizeParams::target);
}
void ScaleParams::Describe(engine::TypeBuilder<ScaleParams>& type) {
    type.Name("ScaleParams").Base<TweenParams>().Field("target", &ScaleParams::target);
}

void RegisterTweenParamsTypes(engine::TypeRegistry& types) {
    types.Add<TweenParams>();
    types.Add<FadeParams>();
    types.Add<MoveParams>();
    types.Add<PreferredSizeParams>();
    types.Add<ScaleParams>();
}

}  // namespace game
