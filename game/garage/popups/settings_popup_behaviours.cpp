/*
 * Runs the settings popup's buttons, the prompt about reminders, and the list in which the player
 * picks kinds of reminder. The three switches keep their state in components of the meta context,
 * while the reminder choice belongs to NotificationLocalService and comes back to the settings
 * button as a notification event. The list builds its cells once in OnCreated, checks them afresh
 * in OnEnabled and hands the choice to the service only on apply. The scripts look up the running
 * game at the moment they need it, so a press with no game running changes no setting.
 */
#include "game/garage/popups/settings_popup_behaviours.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/privacy/gdpr_service.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/economy/account/account_service.h"
#include "game/economy/subscription/shop_restore_flow.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/ui.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/framework/json/json.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

namespace json = modules::general::compact_json;

// An image left unset in the template is passed over, so a button needs only the images that its
// look uses.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

// Null both when no game runs and when the game has no such service, so callers make one test for
// the two cases.
NotificationLocalService* Notifications() {
    const ViewServices* game = GameController::RunningGame();
    return game ? game->services.notificationLocalService() : nullptr;
}

}  // namespace

// The strings are the spellings by which data names these values. Renaming one here means renaming
// it in the templates that use it.
void Describe(engine::TypeBuilder<SettingButtonBehaviour::ParameterSelect::ButtonType>& type) {
    using ButtonType = SettingButtonBehaviour::ParameterSelect::ButtonType;
    type.Name("SettingButtonBehaviour.ParameterSelect.ButtonType")
        .Value("None", ButtonType::None)
        .Value("Text", ButtonType::Text)
        .Value("Image", ButtonType::Image);
}

void SettingButtonBehaviour::ParameterSelect::Describe(engine::TypeBuilder<ParameterSelect>& type) {
    type.Name("SettingButtonBehaviour.ParameterSelect")
        .Field("isChangeButtonBackground", &ParameterSelect::isChangeButtonBackground)
        .Field("imageButton", &ParameterSelect::imageButton)
        .Field("selectedSpriteButton", &ParameterSelect::selectedSpriteButton)
        .Field("unselectedSpriteButton", &ParameterSelect::unselectedSpriteButton)
        .Field("buttonType", &ParameterSelect::buttonType)
        .Field("richText", &ParameterSelect::richText)
        .Field("selectText", &ParameterSelect::selectText)
        .Field("unselectText", &ParameterSelect::unselectText)
        .Field("image", &ParameterSelect::image)
        .Field("selectedSprite", &ParameterSelect::selectedSprite)
        .Field("unselectedSprite", &ParameterSelect::unselectedSprite);
}

// The background and the content change independently. With isChangeButtonBackground set and
// buttonType Text, Select(false) puts unselectedSpriteButton on the background and unselectText in
// the label; with None, only the background can change.
void SettingButtonBehaviour::ParameterSelect::Select(bool isSelect) const {
    if (isChangeButtonBackground) SetSprite(imageButton, isSelect ? selectedSpriteButton : unselectedSpriteButton);
    switch (buttonType) {
        case ButtonType::Image: SetSprite(image, isSelect ? selectedSprite : unselectedSprite); break;
        case ButtonType::Text:
            if (richText) richText->SetText(isSelect ? selectText : unselectText);
            break;
        case ButtonType::None: break;
    }
}

void SettingButtonBehaviour::Describe(engine::TypeBuilder<SettingButtonBehaviour>& type) {
    type.Name("SettingButtonBehaviour").Base<engine::Script>();
    type.Field("settingsType", &SettingButtonBehaviour::settingsType)
        .Field("button", &SettingButtonBehaviour::button)
        .Required()
        .Field("parameterSelectSetting", &SettingButtonBehaviour::parameterSelectSetting);
    type.Handler("Button_OnClick", &SettingButtonBehaviour::Button_OnClick);
}

// Subscribes first, then shows the present state, since the listener tells only of later changes.
// A setting whose component is absent from the meta context is shown as off.
void SettingButtonBehaviour::OnEnabled() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) return;
    MetaContext& meta = *game->contexts.meta;
    settingEntitySelectListener_.Create(meta).AddAnyNotificationListener(engine::Handle<SettingButtonBehaviour>(this));
    switch (settingsType) {
        case SettingsType::Sounds: UpdateVisualButton(meta.hasSounds() && meta.sounds().isSelected); return;
        case SettingsType::Music: UpdateVisualButton(meta.hasMusic() && meta.music().isSelected); return;
        case SettingsType::Vibration: UpdateVisualButton(meta.hasVibration() && meta.vibration().isSelected); return;
        case SettingsType::Notification:
            UpdateVisualButton(meta.hasNotification() && meta.notification().isSelected);
            return;
        // The button hides its own node unless the privacy service exists and says that the button
        // is available. It has no on state, so it takes the unselected look.
        case SettingsType::TermsAndPrivacy: {
            const GdprService* gdpr = game->services.gdprService();
            node().SetActive(gdpr && gdpr->IsPrivacyButtonAvailable());
            UpdateVisualButton(false);
            return;
        }
        default: UpdateVisualButton(false); return;
    }
}

// A disabled button hears of no changes, which is why OnEnabled reads the state again instead of
// relying on what was last shown.
void SettingButtonBehaviour::OnDisabled() { settingEntitySelectListener_.Destroy(); }

// The listener is attached for every type of button, so the type has to be tested here; otherwise
// a change of the reminders would also repaint the sound or music switch.
void SettingButtonBehaviour::OnAnyNotification(MetaEntity&, bool isSelected) {
    if (settingsType == SettingsType::Notification) UpdateVisualButton(isSelected);
}

// Only the three switches change their setting in this call. The others hand over to a service, a
// popup or the restore flow and leave the button's look alone.
void SettingButtonBehaviour::Button_OnClick() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) return;
    Services& services = game->services;
    switch (settingsType) {
        case SettingsType::Sounds:
        case SettingsType::Music:
        case SettingsType::Vibration: Switch(); return;
        // Nothing is repainted here: the choice is made in the popup that opens, and the result
        // reaches this button through OnAnyNotification.
        case SettingsType::Notification:
            if (NotificationLocalService* notifications = services.notificationLocalService()) {
                notifications->CreateNotificationSettingsPopup();
            }
            return;
        case SettingsType::ChangeName: ShowChangeNamePopup(game->contexts); return;
        case SettingsType::RestorePurchases: RestorePurchases(); return;
        case SettingsType::TermsAndPrivacy:
            modules::firebase::FirebaseManager::LogEvent("settings_popup_terms_of_use_click");
            if (GdprService* gdpr = services.gdprService()) gdpr->OpenTermsAndPrivacy();
            return;
        case SettingsType::None: return;
    }
}

// Turns the button's switch over, shows it, and reports it; switching vibration on gives one light tap.
void SettingButtonBehaviour::Switch() {
    // Used without a null test, because Button_OnClick, which calls this, has already returned if
    // no game runs. A new caller must make the same check.
    const ViewServices* game = GameController::RunningGame();
    MetaContext& meta = *game->contexts.meta;
    bool now = false;
    const char* name = "";
    switch (settingsType) {
        case SettingsType::Sounds:
            // An absent component counts as off, so the first press creates it as on: hasSounds()
            // false gives now = true. With the component present and selected, the press gives
            // false.
            now = !(meta.hasSounds() && meta.sounds().isSelected);
            meta.ReplaceSounds(now);
            name = "sound";
            break;
        case SettingsType::Music:
            now = !(meta.hasMusic() && meta.music().isSelected);
            meta.ReplaceMusic(now);
            name = "music";
            break;
        case SettingsType::Vibration:
            now = !(meta.hasVibration() && meta.vibration().isSelected);
            meta.ReplaceVibration(now);
            name = "vibration";
            // The setting is replaced before the tap is requested, so vibration already counts as
            // on when the tap's entity is created.
            if (now) {
                if (VibrationService* vibration = game->services.vibrationService()) {
                    vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
                }
            }
            break;
        default: return;
    }
    // The switches have to repaint themselves, because the only event this script listens to is
    // the one for reminders.
    UpdateVisualButton(now);
    if (AnalyticsService* analytics = game->services.analyticsService()) {
        // The state goes out as text. Turning music off sends setting_name "music" with
        // setting_state "false".
        analytics->CreateFirebaseEvent(
            "settings_change", {{"setting_name", std::string(name)}, {"setting_state", now ? "true" : "false"}});
    }
}

void SettingButtonBehaviour::RestorePurchases() {
    const ViewServices* game = GameController::RunningGame();
    // restore_ owns the running flow and also marks the button as busy: while it is set, further
    // presses return at once, so two restores never run from one button. The callback given to the
    // flow clears it at the end.
    if (!game || restore_) return;
    restore_ = RestorePurchasesFromView(game->contexts, game->services, RestorePlacement, [this] { restore_.reset(); });
}

void AllowNotificationsButtonBehaviour::Describe(engine::TypeBuilder<AllowNotificationsButtonBehaviour>& type) {
    type.Name("AllowNotificationsButtonBehaviour").Base<engine::Script>();
    type.Handler("YesButtonClick", &AllowNotificationsButtonBehaviour::YesButtonClick)
        .Handler("NoButtonClick", &AllowNotificationsButtonBehaviour::NoButtonClick);
}

// The entity must be a UiEntity, or the cast to a reference throws std::bad_cast. It is kept so
// that the popup can close itself later.
void AllowNotificationsButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    uiEntity_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    services_ = &game.services;
}

// The answer is stored before the popup closes. With no service to take it, the popup still
// closes, so the player is not left stuck in front of it.
void AllowNotificationsButtonBehaviour::YesButtonClick() {
    if (NotificationLocalService* notifications = Notifications()) notifications->SetAllCheckMarksInSettings(true);
    ClosePopup();
}

void AllowNotificationsButtonBehaviour::NoButtonClick() {
    if (NotificationLocalService* notifications = Notifications()) notifications->SetAllCheckMarksInSettings(false);
    ClosePopup();
}

// Closing only marks the popup's entity as destroyed. The tests let a press pass without effect
// when no entity was bound or it is no longer enabled.
void AllowNotificationsButtonBehaviour::ClosePopup() {
    if (uiEntity_ && uiEntity_->entityEnabled()) uiEntity_->isDestroyed(true);
}

void NotificationCell::NotificationVisualInfo::Describe(engine::TypeBuilder<NotificationVisualInfo>& type) {
    type.Name("NotificationCell.NotificationVisualInfo")
        .Field("textColor", &NotificationVisualInfo::textColor)
        .Field("fontMaterial", &NotificationVisualInfo::fontMaterial);
}

void NotificationCell::Describe(engine::TypeBuilder<NotificationCell>& type) {
    type.Name("NotificationCell").Base<engine::Script>();
    type.Field("text", &NotificationCell::text)
        .Required()
        .Field("notificationActiveVisual", &NotificationCell::notificationActiveVisual)
        .Field("notificationsInactiveVisual", &NotificationCell::notificationsInactiveVisual)
        .Field("notificationTexts", &NotificationCell::notificationTexts)
        .Field("checkMark", &NotificationCell::checkMark)
        .Required();
    type.Handler("UpdateVisualByClick", &NotificationCell::UpdateVisualByClick);
}

// The kind decides the label alone; the check mark and the colours follow SetIsSelected.
void NotificationCell::SetNotificationType(LocalNotificationType type) {
    notificationType_ = type;
    UpdateVisualByType();
}

// isSelected_ changes nowhere else, so the stored value and the look stay in step as long as
// callers go through here.
void NotificationCell::SetIsSelected(bool value) {
    isSelected_ = value;
    UpdateVisualBySelected();
}

// A kind with no entry in notificationTexts gets an empty label, which also clears any sample text
// left in the prefab.
void NotificationCell::UpdateVisualByType() {
    const auto label = notificationTexts.find(notificationType_);
    if (text) text->SetText(label != notificationTexts.end() ? label->second : std::string());
}

// The check mark and the label are handled separately, so a cell lacking one of them still updates
// the other. Colour and material come from the same look and change together.
void NotificationCell::UpdateVisualBySelected() {
    if (checkMark) checkMark->SetActive(isSelected_);
    if (auto* label = text.get()) {
        const NotificationVisualInfo& look = isSelected_ ? notificationActiveVisual : notificationsInactiveVisual;
        label->SetColor(look.textColor);
        look.fontMaterial.ApplyTo(*label);
    }
}

// A click changes this cell alone. The service learns nothing of it until the apply button
// collects the cells.
void NotificationCell::UpdateVisualByClick() { SetIsSelected(!isSelected_); }

void AllowNotificationsFillBehaviour::Describe(engine::TypeBuilder<AllowNotificationsFillBehaviour>& type) {
    type.Name("AllowNotificationsFillBehaviour").Base<engine::Script>();
    type.Field("button", &AllowNotificationsFillBehaviour::button)
        .Required()
        .Field("cellsRoot", &AllowNotificationsFillBehaviour::cellsRoot)
        .Required()
        .Field("notificationCellPrefab", &AllowNotificationsFillBehaviour::notificationCellPrefab)
        .Required();
    type.Handler("ButtonApply_OnClick", &AllowNotificationsFillBehaviour::ButtonApply_OnClick);
}

// Makes one copy of the prefab for each kind, in the order of AllTypes(). The list of kinds is
// stored before the early return, so the analytics event can still name every kind when no cells
// could be built.
void AllowNotificationsFillBehaviour::OnCreated() {
    cachedLocalNotificationTypes_ = NotificationLocalService::AllTypes();
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>(notificationCellPrefab);
    if (!prefab || !cellsRoot) return;
    for (const LocalNotificationType type : cachedLocalNotificationTypes_) {
        engine::Node* copy = prefab->Instantiate(world(), cellsRoot.get());
        NotificationCell* cell = copy ? copy->GetScript<NotificationCell>() : nullptr;
        // A copy without a NotificationCell script cannot carry a choice, so it is left out of the
        // list that OnEnabled and apply go through.
        if (!cell) continue;
        cell->SetNotificationType(type);
        notificationCells_.emplace_back(cell);
    }
}

// The marks are taken from the service each time the list is enabled, so clicks that were never
// applied are dropped. If Daily and Fuel are allowed, those two cells are checked and Chest, Shop
// and DailyMissions are not. With no service every cell is unchecked.
void AllowNotificationsFillBehaviour::OnEnabled() {
    NotificationLocalService* notifications = Notifications();
    const std::vector<LocalNotificationType> allowed =
        notifications ? notifications->AllowedNotificationTypes() : std::vector<LocalNotificationType>{};
    for (const auto& handle : notificationCells_) {
        if (NotificationCell* cell = handle.get()) {
            cell->SetIsSelected(std::ranges::find(allowed, cell->NotificationType()) != allowed.end());
        }
    }
}

void AllowNotificationsFillBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    uiEntity_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
}

void AllowNotificationsFillBehaviour::ButtonApply_OnClick() {
    std::vector<LocalNotificationType> selected;
    for (const auto& handle : notificationCells_) {
        // A cell that no longer exists yields null and counts as not chosen.
        if (const NotificationCell* cell = handle.get(); cell && cell->IsSelected()) {
            selected.push_back(cell->NotificationType());
        }
    }
    // The new list must be stored before UpdateNotifications, so that the reminders are worked out
    // from this choice and not the previous one.
    if (NotificationLocalService* notifications = Notifications()) {
        notifications->SetAllowedNotificationTypes(selected);
        notifications->UpdateNotifications();
    }
    if (uiEntity_ && uiEntity_->entityEnabled()) uiEntity_->isDestroyed(true);
    const ViewServices* game = GameController::RunningGame();
    if (AnalyticsService* analytics = game ? game->services.analyticsService() : nullptr) {
        analytics->CreateFirebaseEvent(
            "notification_change",
            {{"notif_details", GetAnalyticsEventParameter(cachedLocalNotificationTypes_, selected)}});
    }
}

std::string AllowNotificationsFillBehaviour::GetAnalyticsEventParameter(
    const std::vector<LocalNotificationType>& allTypes, const std::vector<LocalNotificationType>& enabledTypes) {
    // Goes through allTypes rather than enabledTypes, so refused kinds are reported too. With
    // allTypes {Daily, Chest} and enabledTypes {Chest}, daily is "False" and chest is "True".
    json::Value details = json::Value::Dictionary();
    for (const LocalNotificationType type : allTypes) {
        const bool on = std::ranges::find(enabledTypes, type) != enabledTypes.end();
        // The values are strings with a capital letter, not JSON booleans, and differ from the
        // lower-case "true" and "false" of the settings_change event.
        details.Set(json::Value(GetLocalNotificationName(type)), json::Value(std::string(on ? "True" : "False")));
    }
    return json::Json::Serialize(details);
}

// These names are the keys of the analytics event, so changing one splits its statistics. A new
// kind needs a case here: without one, apply would throw while building the event, after the
// choice has been stored.
std::string AllowNotificationsFillBehaviour::GetLocalNotificationName(LocalNotificationType type) {
    switch (type) {
        case LocalNotificationType::Daily: return "daily";
        case LocalNotificationType::Chest: return "chest";
        case LocalNotificationType::Shop: return "shop";
        case LocalNotificationType::DailyMissions: return "missions";
        case LocalNotificationType::Fuel: return "fuel";
    }
    throw std::out_of_range("notificationType");
}

// The enum and the two structs are field types and go in through Add, the scripts through
// AddScriptType. A script added to these popups needs its own line here before a template can name
// it.
void RegisterSettingsPopupScripts(engine::TypeRegistry& types) {
    types.Add<SettingButtonBehaviour::ParameterSelect::ButtonType>();
    types.Add<SettingButtonBehaviour::ParameterSelect>();
    types.Add<NotificationCell::NotificationVisualInfo>();
    engine::AddScriptType<SettingButtonBehaviour>(types);
    engine::AddScriptType<AllowNotificationsButtonBehaviour>(types);
    engine::AddScriptType<NotificationCell>(types);
    engine::AddScriptType<AllowNotificationsFillBehaviour>(types);
}

}  // namespace game
