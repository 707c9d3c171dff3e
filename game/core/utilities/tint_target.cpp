/*
 * Reads and writes a colour on an interface image or on a world renderer's own material, and fades
 * its alpha over time. PerRendererTint reaches its material through PropertyBlock(), which makes
 * the copy on demand, so even reading the tint can replace the renderer's material. TweenFade
 * works on either kind, since it uses just Tint and SetTint.
 */
#include "game/core/utilities/tint_target.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"

namespace game {

void ImageTintTarget::Describe(engine::TypeBuilder<ImageTintTarget>& type) {
    type.Name("ImageTintTarget").Base<engine::Script>();
}

void ImageTintTarget::OnCreated() { image_ = node().GetScript<engine::ui::Image>(); }

// Without an image the tint reads as opaque white, and SetTint does nothing.
engine::Color ImageTintTarget::Tint() const { return image_ ? image_->color() : engine::Color{1, 1, 1, 1}; }

void ImageTintTarget::SetTint(engine::Color tint) {
    if (image_) image_->SetColor(tint);
}

void PerRendererTint::Describe(engine::TypeBuilder<PerRendererTint>& type) {
    type.Name("PerRendererTint").Base<engine::Script>().Field("meshRenderer", &PerRendererTint::meshRenderer);
}

void PerRendererTint::OnCreated() { SetTint({1, 1, 1, 1}); }

engine::Material* PerRendererTint::PropertyBlock() const {
    if (!meshRenderer) return nullptr;
    // The second test catches a renderer that was given another material since: that one is copied
    // in turn, and the tint is then whatever the new copy holds.
    if (!propertyBlock_ || meshRenderer->material() != propertyBlock_) {
        const auto& shared = meshRenderer->material();
        propertyBlock_ = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
        meshRenderer->SetMaterial(propertyBlock_);
    }
    return propertyBlock_.get();
}

engine::Color PerRendererTint::Tint() const {
    const auto* block = PropertyBlock();
    // With no renderer the last tint set is remembered in editorTint_ and read back from there.
    if (block == nullptr) return editorTint_;
    return block->color(engine::material_param::kTint).value_or(engine::Color{1, 1, 1, 1});
}

void PerRendererTint::SetTint(engine::Color tint) {
    if (auto* block = PropertyBlock()) block->SetColor(engine::material_param::kTint, tint);
    editorTint_ = tint;
}

void PerRendererTint::SetEditorTint(engine::Color value) {
    if (!meshRenderer) {
        engine::log::Error("PerRendererTint", "[PerRendererTint] Mesh Renderer is null.");
        return;
    }
    SetTint(value);
}

engine::TweenHandle ITintTargetTweenExtensions::TweenFade(engine::TweenRunner& tweens, engine::Owner owner,
                                                          ITintTarget& tintTarget, float endValue, float duration) {
    auto tween = tweens.To<float>(
        std::move(owner), [&tintTarget] { return tintTarget.Tint().a; },
        [&tintTarget](float alpha) {
            // The tint is read anew at each step, so a change of its other channels during the
            // fade is kept. The target is captured by reference and must live as long as the tween
            // runs.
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
