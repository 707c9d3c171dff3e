/*
 * Runs a mini event from its on-screen button to the start of its race. The button view shows the
 * event's name, icons and time left, and a tap on either face claims the event and creates a popup
 * entity carrying the same event type. The popup view fills in its texts from that type through
 * the shared record lookup. The race button raises a time validation request on its entity and
 * waits for the status to come back on that same entity; only a success goes on to start the
 * online race. Views attach listeners when bound and drop them when unbound, touching the entity
 * only while it is still enabled.
 */
#include "game/progression/mini_events/mini_event_popup_behaviours.h"

#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/contexts.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/types/popup_type.h"
#include "game/types/time_validation_status.h"

namespace game {

namespace {

// The event's name, texts and icons, as the designers wrote them.
const MiniEventsData::MiniEvent* EventRecord(MiniEventType type) {
    // Gives null both when the data is missing and when the type has no entry, so callers have one
    // case to check. The pointer leads into the data's own map, so nobody may free it.
    const MiniEventsData* data = Data::MiniEventsData();
    if (data == nullptr) return nullptr;
    const auto found = data->miniEventsDescription.find(type);
    return found == data->miniEventsDescription.end() ? nullptr : &found->second;
}

// An empty address leaves the image with the sprite it already has.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const std::string& address) {
    if (image && !address.empty()) image->SetSprite(address);
}

}  // namespace

void MiniEventVisualButtonBehaviour::Describe(engine::TypeBuilder<MiniEventVisualButtonBehaviour>& type) {
    // Required() marks the field named just before it, so nameLabels and the two background
    // colours may be left out while the rest must be set.
    type.Name("MiniEventVisualButtonBehaviour").Base<engine::Script>();
    type.Field("activeIcon", &MiniEventVisualButtonBehaviour::activeIcon)
        .Required()
        .Field("claimIcon", &MiniEventVisualButtonBehaviour::claimIcon)
        .Required()
        .Field("nameLabels", &MiniEventVisualButtonBehaviour::nameLabels)
        .Field("timeLabel", &MiniEventVisualButtonBehaviour::timeLabel)
        .Required()
        .Field("timerBackground", &MiniEventVisualButtonBehaviour::timerBackground)
        .Required()
        .Field("activeTimerBackgroundColor", &MiniEventVisualButtonBehaviour::activeTimerBackgroundColor)
        .Field("claimTimerBackgroundColor", &MiniEventVisualButtonBehaviour::claimTimerBackgroundColor)
        .Field("activeButtonRoot", &MiniEventVisualButtonBehaviour::activeButtonRoot)
        .Required()
        .Field("claimButtonRoot", &MiniEventVisualButtonBehaviour::claimButtonRoot)
        .Required();
}

// The claimed face opens the popup again, for its race button.
void MiniEventVisualButtonBehaviour::OnEnabled() {
    // The lambda holds a bare pointer to this script, so the connection must be cut before the
    // script goes away.
    if (engine::ui::Button* button = activeButtonRoot.get()) {
        activeClicks_ = button->clicked().Connect([this] { MiniEventFirstButton_OnClick(); });
    }
    if (engine::ui::Button* button = claimButtonRoot.get()) {
        claimClicks_ = button->clicked().Connect([this] { MiniEventFirstButton_OnClick(); });
    }
}

void MiniEventVisualButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Casting to a reference throws std::bad_cast if the view is bound to an entity of another
    // kind, so this view belongs on UI entities only.
    auto& button = dynamic_cast<UiEntity&>(entity);
    miniEventEntity_ = engine::ecs::Ref<UiEntity>(&button);
    uiContext_ = game.contexts.ui.get();
    miniEventsService_ = game.services.miniEventsService();
    engine::Handle<MiniEventVisualButtonBehaviour> self(this);
    button.AddUiTimeRemainingListener(self);
    button.AddUiMiniEventTypeListener(self);
    // Values that the entity already carries are shown at once; the listeners serve the later
    // changes.
    if (button.hasMiniEventType()) SetMiniEventType(button.miniEventType().value);
    if (button.hasTimeRemaining()) OnTimeRemaining(button, button.timeRemaining().value);
}

void MiniEventVisualButtonBehaviour::DestroyListeners() {
    // An entity that is no longer enabled is not touched; only the reference to it is let go.
    if (miniEventEntity_ && miniEventEntity_->entityEnabled()) {
        engine::Handle<MiniEventVisualButtonBehaviour> self(this);
        miniEventEntity_->RemoveUiTimeRemainingListener(self);
        miniEventEntity_->RemoveUiMiniEventTypeListener(self);
    }
    miniEventEntity_.Reset();
}

void MiniEventVisualButtonBehaviour::SetMiniEventType(MiniEventType type) {
    if (const MiniEventsData::MiniEvent* event = EventRecord(type)) {
        for (const auto& label : nameLabels) SetText(label, event->name);
        SetSprite(activeIcon, event->activeIcon);
        SetSprite(claimIcon, event->claimIcon);
    }
    // The face is chosen even when the event has no record. Without the service the event counts
    // as unclaimed.
    ShowClaimed(miniEventsService_ != nullptr && miniEventsService_->IsEventClaimed(type));
}

// Exactly one of the two buttons is active afterwards, and the timer's background takes the colour
// of the same state.
void MiniEventVisualButtonBehaviour::ShowClaimed(bool claimed) {
    if (timerBackground) timerBackground->SetColor(claimed ? claimTimerBackgroundColor : activeTimerBackgroundColor);
    if (activeButtonRoot) activeButtonRoot->node().SetActive(!claimed);
    if (claimButtonRoot) claimButtonRoot->node().SetActive(claimed);
}

// Whole hours, however many, then minutes and seconds.
void MiniEventVisualButtonBehaviour::OnTimeRemaining(UiEntity&, float value) {
    SetText(timeLabel, FormatHoursMinutesSeconds(TimeFormat, value));
}

void MiniEventVisualButtonBehaviour::MiniEventFirstButton_OnClick() {
    // A tap that comes before the view is bound, or after it is unbound, does nothing.
    if (!miniEventEntity_ || !miniEventEntity_->hasMiniEventType() || uiContext_ == nullptr) return;
    const MiniEventType type = miniEventEntity_->miniEventType().value;
    if (miniEventsService_ != nullptr) miniEventsService_->ClaimEvent(type);
    // The entity's event type stays the same after a claim, so no type change would bring the new
    // face; it is switched here directly.
    ShowClaimed(true);
    UiEntity& popup = uiContext_->CreateEntity();
    popup.AddPopup(PopupType::MiniEvent);
    popup.AddMiniEventType(type);
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::MiniEvent).popup);
    popup.AddParent(GameController::UiRootNode(), /*worldPositionStays=*/false);
}

void MiniEventRaceButtonBehaviour::Describe(engine::TypeBuilder<MiniEventRaceButtonBehaviour>& type) {
    type.Name("MiniEventRaceButtonBehaviour").Base<engine::Script>();
    type.Field("buttonMiniEvent", &MiniEventRaceButtonBehaviour::buttonMiniEvent).Required();
}

void MiniEventRaceButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = buttonMiniEvent.get()) {
        clicks_ = button->clicked().Connect([this] { MiniEventButton_OnClick(); });
    }
}

// An answer that came while no view was bound belongs to nobody any more.
void MiniEventRaceButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto& popup = dynamic_cast<UiEntity&>(entity);
    miniEventEntity_ = engine::ecs::Ref<UiEntity>(&popup);
    contexts_ = &game.contexts;
    services_ = &game.services;
    if (popup.hasTimeValidationStatus()) {
        popup.isTimeValidationRequested(false);
        popup.RemoveTimeValidationStatus();
    }
}

void MiniEventRaceButtonBehaviour::DestroyListeners() {
    // This has to come before the reference is reset, as the listeners are removed through it.
    StopWaiting();
    miniEventEntity_.Reset();
}

void MiniEventRaceButtonBehaviour::StopWaiting() {
    if (isWaiting_ && miniEventEntity_ && miniEventEntity_->entityEnabled()) {
        engine::Handle<MiniEventRaceButtonBehaviour> self(this);
        miniEventEntity_->RemoveUiTimeValidationStatusListener(self);
        miniEventEntity_->RemoveUiTimeValidationRequestedRemovedListener(self);
    }
    // Cleared even when the entity is gone, or the button would ignore taps after being bound
    // again.
    isWaiting_ = false;
}

void MiniEventRaceButtonBehaviour::MiniEventButton_OnClick() {
    // A second tap during a wait is dropped, so the listeners are not added twice and one request
    // is out at a time.
    if (isWaiting_ || !miniEventEntity_ || !miniEventEntity_->hasMiniEventType()) return;
    UiEntity& popup = *miniEventEntity_;
    // The old flag and status go first, so the flag's rise below is a real change from false to
    // true and the new listener starts with no earlier answer on the entity.
    popup.isTimeValidationRequested(false);
    if (popup.hasTimeValidationStatus()) popup.RemoveTimeValidationStatus();
    engine::Handle<MiniEventRaceButtonBehaviour> self(this);
    popup.AddUiTimeValidationStatusListener(self);
    popup.isTimeValidationRequested(true);
    // Added only once the flag is up, so the lowering above is not taken for the end of this
    // request.
    popup.AddUiTimeValidationRequestedRemovedListener(self);
    isWaiting_ = true;
    if (AnalyticsService* analytics = services_->analyticsService()) {
        // Sent for each accepted tap, whatever the validation then answers.
        analytics->CreateFirebaseEvent(
            "mini_event_info_tap", {{"mini_event_type", std::string(GetMiniEventName(popup.miniEventType().value))}});
    }
}

void MiniEventRaceButtonBehaviour::OnTimeValidationStatus(UiEntity& entity, TimeValidationStatus value) {
    entity.isTimeValidationRequested(false);
    // Detaches before the status is removed, so the script is no longer listening when that
    // component changes, and frees the button for another tap.
    StopWaiting();
    entity.RemoveTimeValidationStatus();
    // Every status but success ends here with the no-internet popup; the event's popup stays open,
    // so the player can tap again.
    if (value != TimeValidationStatus::Success) {
        if (InternetService* internet = services_->internetService()) internet->ShowNoInternetPopup();
        return;
    }
    engine::Resources* resources = engine::Resources::Current();
    const auto* race = resources ? resources->Load<RaceData>(RaceDataStorage::OnlineRacePath) : nullptr;
    // If the race data does not load or the race does not start, the popup stays. Only a started
    // race closes the mini event popups, all of them and not just this button's own.
    if (race == nullptr || !StartOnlineRace(*contexts_, *services_, *race, entity.miniEventType().value)) return;
    for (UiEntity* popup : ContextsExtensions::GetEntitiesWithPopup(*contexts_->ui, PopupType::MiniEvent)) {
        popup->isDestroyed(true);
    }
}

std::string_view MiniEventRaceButtonBehaviour::GetMiniEventName(MiniEventType type) {
    // These strings are what analytics receives, so changing one splits that event's records. None
    // gives an empty name. The views point at literals, which live as long as the program.
    switch (type) {
        case MiniEventType::EnergyRush: return "energy_rush";
        case MiniEventType::MysteryRace: return "mystery_race";
        case MiniEventType::RoadGiants: return "road_giants";
        case MiniEventType::Doppelgangers: return "doppelgangers";
        case MiniEventType::DangerSpace: return "danger_space";
        case MiniEventType::Sorrelwind: return "sorrelwind";
        case MiniEventType::HyperCharge: return "hyper_charge";
        case MiniEventType::None: break;
    }
    return "";
}

void MiniEventPopupBehaviour::Describe(engine::TypeBuilder<MiniEventPopupBehaviour>& type) {
    type.Name("MiniEventPopupBehaviour").Base<engine::Script>();
    type.Field("headingLabel", &MiniEventPopupBehaviour::headingLabel)
        .Required()
        .Field("descriptionLabel", &MiniEventPopupBehaviour::descriptionLabel)
        .Required()
        .Field("icon", &MiniEventPopupBehaviour::icon)
        .Required();
}

void MiniEventPopupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto& popup = dynamic_cast<UiEntity&>(entity);
    uiEntity_ = engine::ecs::Ref<UiEntity>(&popup);
    popup.AddUiMiniEventTypeListener(engine::Handle<MiniEventPopupBehaviour>(this));
    // Fills the popup at once, since its creator sets the event type on the entity before any view
    // is bound.
    if (popup.hasMiniEventType()) OnMiniEventType(popup, popup.miniEventType().value);
}

void MiniEventPopupBehaviour::DestroyListeners() {
    if (uiEntity_ && uiEntity_->entityEnabled()) {
        uiEntity_->RemoveUiMiniEventTypeListener(engine::Handle<MiniEventPopupBehaviour>(this));
    }
    uiEntity_.Reset();
}

void MiniEventPopupBehaviour::OnMiniEventType(UiEntity&, MiniEventType value) {
    const MiniEventsData::MiniEvent* event = EventRecord(value);
    // A type without a record leaves the texts and icon as they were.
    if (event == nullptr) return;
    SetText(headingLabel, event->name);
    SetText(descriptionLabel, event->description);
    // The popup shows the claimed icon, matching the button, which has turned to its claimed face
    // by the time it opens the popup.
    SetSprite(icon, event->claimIcon);
}

// A script added to this group needs its line here as well, or the registry will not know its
// type.
void RegisterMiniEventScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<MiniEventVisualButtonBehaviour>(types);
    engine::AddScriptType<MiniEventRaceButtonBehaviour>(types);
    engine::AddScriptType<MiniEventPopupBehaviour>(types);
}

}  // namespace game
