/*
 * Applies a settings flag to a part of the interface and keeps the part in step with it. Binding
 * supplies the context and enabling allows following, so Follow runs from both and acts once both
 * hold. From there each flag event comes back into SwitchChanged, which applies the state and
 * swaps the listener. A filled settings_ marks a view that is following; both unbinding and
 * disabling empty it.
 */
#include "game/devcontent/ua_views.h"

#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "game/model/contexts.h"

namespace game {

void UaSwitchView::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    ua_ = game.contexts.ua.get();
    Follow();
}

void UaSwitchView::DestroyListeners() {
    StopFollowing();
    ua_ = nullptr;
}

void UaSwitchView::Follow() {
    // A filled settings_ makes a second call do nothing, so binding and enabling may come in
    // either order without listening twice.
    if (!ua_ || !isActiveAndEnabled() || settings_) return;
    UaEntity* settings = ua_->uaSettingsEntity();
    if (!settings) return;
    settings_ = engine::ecs::Ref<UaEntity>(settings);
    SwitchChanged(IsOn(*settings));
}

void UaSwitchView::StopFollowing() {
    // An entity that is no longer enabled is left untouched; the reference is dropped either way,
    // so a later Follow can start afresh.
    if (settings_ && settings_->entityEnabled()) StopListening(*settings_);
    settings_.Reset();
}

void UaSwitchView::SwitchChanged(bool on) {
    if (!settings_) return;
    Hide(on);
    // The old listener goes before the new one is added, so one at most is held. Switch on: the
    // part hides and the view waits for the clearing; once cleared, it shows and waits for the
    // setting.
    StopListening(*settings_);
    ListenForChange(*settings_, on);
}

void UaAnnouncersDisableBehaviour::Describe(engine::TypeBuilder<UaAnnouncersDisableBehaviour>& type) {
    type.Name("UaAnnouncersDisableBehaviour").Base<engine::Script>();
    type.Field("root", &UaAnnouncersDisableBehaviour::root).Required();
}

void UaAnnouncersDisableBehaviour::Hide(bool hidden) {
    if (engine::Node* shown = root.get()) shown->SetActive(!hidden);
}

void UaCarUiDisableBehaviour::Describe(engine::TypeBuilder<UaCarUiDisableBehaviour>& type) {
    type.Name("UaCarUiDisableBehaviour").Base<engine::Script>();
    type.Field("root", &UaCarUiDisableBehaviour::root).Required();
}

void UaCarUiDisableBehaviour::Hide(bool hidden) {
    if (engine::Node* shown = root.get()) shown->SetActive(!hidden);
}

void UaHangarLeftUiDisableBehaviour::Describe(engine::TypeBuilder<UaHangarLeftUiDisableBehaviour>& type) {
    type.Name("UaHangarLeftUiDisableBehaviour").Base<engine::Script>();
    type.Field("canvasGroup", &UaHangarLeftUiDisableBehaviour::canvasGroup).Required();
}

void UaHangarLeftUiDisableBehaviour::Hide(bool hidden) {
    // Only the opacity changes here, and the node stays active, unlike the views that switch a
    // root node off.
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(hidden ? 0.0f : 1.0f);
}

void UaIngameUiDisableBehaviour::Describe(engine::TypeBuilder<UaIngameUiDisableBehaviour>& type) {
    type.Name("UaIngameUiDisableBehaviour").Base<engine::Script>();
    // Not marked required, unlike the other views' fields: an empty list just leaves Hide with
    // nothing to do.
    type.Field("canvasGroups", &UaIngameUiDisableBehaviour::canvasGroups);
}

void UaIngameUiDisableBehaviour::Hide(bool hidden) {
    for (const auto& group : canvasGroups) {
        if (engine::ui::CanvasGroup* shown = group.get()) shown->SetAlpha(hidden ? 0.0f : 1.0f);
    }
}

}  // namespace game
