/*
 * Carries a camera entity's blur over to the drawer by way of the script's own enabled state: the
 * listener callbacks only enable or disable the script, and OnEnabled and OnDisabled pass that on
 * to the drawer. CreateListeners binds the script to a camera, and DestroyListeners undoes it.
 */
#include "game/core/blur/blur_post_effect.h"

#include "engine/render/frame_drawer.h"
#include "engine/render/graphics.h"
#include "engine/types/type_builder.h"

namespace game {

void BlurPostEffect::Describe(engine::TypeBuilder<BlurPostEffect>& type) {
    type.Name("BlurPostEffect").Base<engine::Script>();
    type.Field("downsample", &BlurPostEffect::downsample);
}

// Off until a blur is asked for.
void BlurPostEffect::OnCreated() { SetEnabled(false); }

// The factor is handed over only on enabling, so a change to `downsample` while the blur is on
// waits for the next time.
void BlurPostEffect::OnEnabled() {
    graphics_.drawer().SetBlurDownsample(downsample);
    graphics_.drawer().SetBlur(true);
}

void BlurPostEffect::OnDisabled() { graphics_.drawer().SetBlur(false); }

void BlurPostEffect::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* camera = dynamic_cast<CameraEntity*>(&entity);
    if (camera == nullptr) return;
    thisCameraEntity_ = engine::ecs::Ref<CameraEntity>(camera);
    // BlurSwitchSystem finds its camera through this mark.
    camera->isPostEffect(true);
    const engine::Handle<BlurPostEffect> self(this);
    camera->AddCameraBlurListener(self);
    camera->AddCameraBlurRemovedListener(self);
    // A blur that began before the listeners were added would otherwise be missed.
    if (camera->isBlur()) SetEnabled(true);
}

void BlurPostEffect::DestroyListeners() {
    // The entity may have been disabled, or have lost a listener component, before this runs, so
    // both are checked before anything is removed.
    if (thisCameraEntity_ && thisCameraEntity_->entityEnabled()) {
        const engine::Handle<BlurPostEffect> self(this);
        if (thisCameraEntity_->hasCameraBlurListener()) thisCameraEntity_->RemoveCameraBlurListener(self);
        if (thisCameraEntity_->hasCameraBlurRemovedListener()) thisCameraEntity_->RemoveCameraBlurRemovedListener(self);
    }
    thisCameraEntity_.Reset();
    // Done even when no camera was bound, so that the drawer's blur doesn't outlast the binding.
    SetEnabled(false);
}

void BlurPostEffect::OnBlur(CameraEntity&) { SetEnabled(true); }
void BlurPostEffect::OnBlurRemoved(CameraEntity&) { SetEnabled(false); }

}  // namespace game
