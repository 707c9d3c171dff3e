/*
 * Keeps text labels in step with a heading or text component of the entity that a view is bound
 * to. Each behaviour finds out the entity's concrete type by dynamic_cast, keeps a reference to
 * it, registers as its listener and shows the value already there. Later changes arrive through
 * the overload for that entity type, and all of them end in SetLabel. DestroyListeners uses the
 * kept references to unregister.
 */
#include "game/ui/text_value_behaviour.h"

#include <typeinfo>

#include "engine/ui/text.h"

namespace game {

namespace {

// With an empty handle the value is simply dropped, so a behaviour without a label does no harm.
void SetLabel(const engine::Handle<engine::ui::Text>& label, std::string value) {
    if (auto* text = label.get()) text->SetText(std::move(value));
}

}  // namespace

void HeadingValueBehaviour::Describe(engine::TypeBuilder<HeadingValueBehaviour>& type) {
    type.Name("HeadingValueBehaviour").Base<engine::Script>();
    type.Field("headingLabel", &HeadingValueBehaviour::headingLabel);
}

void HeadingValueBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    engine::Handle<HeadingValueBehaviour> self(this);
    if (auto* ui = dynamic_cast<UiEntity*>(&entity)) {
        ui_ = engine::ecs::Ref<UiEntity>(ui);
        ui->AddUiHeadingListener(self);
        // The listener only hears of later changes, so a heading set before the binding is shown
        // here at once.
        if (ui->hasHeading()) OnHeading(*ui, ui->heading().value);
    } else if (auto* trophy = dynamic_cast<TrophyEntity*>(&entity)) {
        trophy_ = engine::ecs::Ref<TrophyEntity>(trophy);
        trophy->AddTrophyHeadingListener(self);
        if (trophy->hasHeading()) OnHeading(*trophy, trophy->heading().value);
    } else {
        // An entity of any other type is treated as a mistake in the setup and raises an exception
        // instead of leaving the label blank unnoticed.
        throw std::bad_cast();
    }
}

void HeadingValueBehaviour::DestroyListeners() {
    engine::Handle<HeadingValueBehaviour> self(this);
    // CreateListeners fills the reference for one entity type, so the other is empty and its line
    // is skipped. The listener check avoids a removal from an entity that has already lost the
    // component. Resetting both afterwards lets the view be bound again, even to the other type.
    if (ui_ && ui_->hasUiHeadingListener()) ui_->RemoveUiHeadingListener(self);
    if (trophy_ && trophy_->hasTrophyHeadingListener()) trophy_->RemoveTrophyHeadingListener(self);
    ui_.Reset();
    trophy_.Reset();
}

void HeadingValueBehaviour::OnHeading(UiEntity&, std::string value) { SetLabel(headingLabel, std::move(value)); }
void HeadingValueBehaviour::OnHeading(TrophyEntity&, std::string value) { SetLabel(headingLabel, std::move(value)); }

void TextValueBehaviour::Describe(engine::TypeBuilder<TextValueBehaviour>& type) {
    type.Name("TextValueBehaviour").Base<engine::Script>();
    type.Field("label", &TextValueBehaviour::label);
}

// Works as the heading does, with subscription entities as a third possible source.
void TextValueBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    engine::Handle<TextValueBehaviour> self(this);
    if (auto* ui = dynamic_cast<UiEntity*>(&entity)) {
        ui_ = engine::ecs::Ref<UiEntity>(ui);
        ui->AddUiTextListener(self);
        if (ui->hasText()) Show(ui->text().value);
    } else if (auto* trophy = dynamic_cast<TrophyEntity*>(&entity)) {
        trophy_ = engine::ecs::Ref<TrophyEntity>(trophy);
        trophy->AddTrophyTextListener(self);
        if (trophy->hasText()) Show(trophy->text().value);
    } else if (auto* subscription = dynamic_cast<SubscriptionEntity*>(&entity)) {
        subscription_ = engine::ecs::Ref<SubscriptionEntity>(subscription);
        subscription->AddSubscriptionTextListener(self);
        if (subscription->hasText()) Show(subscription->text().value);
    } else {
        throw std::bad_cast();
    }
}

void TextValueBehaviour::DestroyListeners() {
    engine::Handle<TextValueBehaviour> self(this);
    if (ui_ && ui_->hasUiTextListener()) ui_->RemoveUiTextListener(self);
    if (trophy_ && trophy_->hasTrophyTextListener()) trophy_->RemoveTrophyTextListener(self);
    if (subscription_ && subscription_->hasSubscriptionTextListener()) {
        subscription_->RemoveSubscriptionTextListener(self);
    }
    ui_.Reset();
    trophy_.Reset();
    subscription_.Reset();
}

// The shared end of the three OnText overloads and of the first display; the string is taken by
// value and moved on to the label.
void TextValueBehaviour::Show(std::string value) { SetLabel(label, std::move(value)); }
void TextValueBehaviour::OnText(UiEntity&, std::string value) { Show(std::move(value)); }
void TextValueBehaviour::OnText(TrophyEntity&, std::string value) { Show(std::move(value)); }
void TextValueBehaviour::OnText(SubscriptionEntity&, std::string value) { Show(std::move(value)); }

}  // namespace game
