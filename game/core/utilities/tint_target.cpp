#include "game/core/utilities/tint_target.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"

namespace game {

void ImageTintTarget::Describe(engine::TypeBuilder<ImageTintTarget>& type) {
    type.Name("ImageTintTarget").Base<engine::Script>();
}

void ImageTintTarget::OnCreated() { image_ = node().GetScript<engine::ui::Image>(); }

engine::Color ImageTintTarget::Tint() const {
    return image_ ? image_->color() : engine::Color{1, 1, 1, 1};
}

void ImageTintTarget::SetTint(engine::Color tint) {
    if (image_) image_->SetColor(tint);
}

engine::TweenHandle ITintTargetTweenExtensions::TweenFade(engine::TweenRunner& tweens, engine::Owner owner,
                                                          ITintTarget& tintTarget, float endValue, float duration) {
    auto tween = tweens.To<float>(
        std::move(owner), [&tintTarget] { return tintTarget.Tint().a; },
        [&tintTarget](float alpha) {
            engine::Color tint = tintTarget.Tint();
            tint.a = alpha;
            tintTarget.SetTint(tint);
        },
        endValue, duration);
    // The whole object is the target, so that killing by the script or by its tint gives the same answer.
    tween.SetTarget(dynamic_cast<const void*>(&tintTarget));
    return tween;
}

}  // namespace game
