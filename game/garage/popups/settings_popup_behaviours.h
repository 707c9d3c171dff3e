#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/meta.h"
#include "game/types/local_notification_type.h"
#include "game/types/settings_type.h"
#include "game/ui/font_material.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class ShopRestoreFlow;
class UiEntity;

// One button of the settings popup. The switches (sounds, music, vibration) turn their setting over and show it; the
// notification button shows whether reminders are on, follows the notification settings while the popup is open and
// opens them; the others open the player's name, restore the purchases or show the terms.
class SettingButtonBehaviour final : public engine::Script, public IAnyNotificationListener {
public:
    // How a button shows its on and off states.
    struct ParameterSelect {
        enum class ButtonType : int { None = 0, Text = 1, Image = 2 };

        bool isChangeButtonBackground = false;
        engine::Handle<engine::ui::Image> imageButton;
        std::string selectedSpriteButton;
        std::string unselectedSpriteButton;
        ButtonType buttonType = ButtonType::None;
        engine::Handle<engine::ui::Text> richText;
        std::string selectText;
        std::string unselectText;
        engine::Handle<engine::ui::Image> image;
        std::string selectedSprite;
        std::string unselectedSprite;

        void Select(bool isSelect) const;
        static void Describe(engine::TypeBuilder<ParameterSelect>& type);
    };

    static constexpr const char* RestorePlacement = "settings";

    static void Describe(engine::TypeBuilder<SettingButtonBehaviour>& type);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnAnyNotification(MetaEntity& entity, bool isSelected) override;
    void UpdateVisualButton(bool isSelect) { parameterSelectSetting.Select(isSelect); }
    void Button_OnClick();

    SettingsType settingsType = SettingsType::None;
    engine::Handle<engine::ui::Button> button;
    ParameterSelect parameterSelectSetting;

private:
    void Switch();
    void RestorePurchases();

    engine::ecs::ListenerHolder<MetaEntity> settingEntitySelectListener_;
    std::unique_ptr<ShopRestoreFlow> restore_;
};

// The prompt that asks once whether the game may send reminders: yes allows every kind, no none.
class AllowNotificationsButtonBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<AllowNotificationsButtonBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void YesButtonClick();
    void NoButtonClick();
    void ClosePopup();

private:
    engine::ecs::Ref<UiEntity> uiEntity_;
    Services* services_ = nullptr;
};

// A kind of reminder in the notification settings: its name, a check mark, and the look of its name for on and off.
class NotificationCell final : public engine::Script {
public:
    struct NotificationVisualInfo {
        engine::Color textColor{1, 1, 1, 1};
        FontMaterial fontMaterial;
        static void Describe(engine::TypeBuilder<NotificationVisualInfo>& type);
    };

    static void Describe(engine::TypeBuilder<NotificationCell>& type);

    LocalNotificationType NotificationType() const { return notificationType_; }
    void SetNotificationType(LocalNotificationType type);
    bool IsSelected() const { return isSelected_; }
    void SetIsSelected(bool value);

    void UpdateVisualByType();
    void UpdateVisualBySelected();
    void UpdateVisualByClick();

    engine::Handle<engine::ui::Text> text;
    NotificationVisualInfo notificationActiveVisual;
    NotificationVisualInfo notificationsInactiveVisual;
    std::map<LocalNotificationType, std::string> notificationTexts;
    engine::Handle<engine::Node> checkMark;

private:
    LocalNotificationType notificationType_ = LocalNotificationType::Daily;
    bool isSelected_ = false;
};

// The notification settings: a cell for each kind of reminder, checked as the player last chose, and an apply button
// that stores the choice, plans or cancels the reminders and closes the popup.
class AllowNotificationsFillBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<AllowNotificationsFillBehaviour>& type);

    void OnCreated() override;
    void OnEnabled() override;
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override {}
    void ButtonApply_OnClick();

    // {"daily":"True",…}: whether each kind is now allowed.
    static std::string GetAnalyticsEventParameter(const std::vector<LocalNotificationType>& allTypes,
                                                  const std::vector<LocalNotificationType>& enabledTypes);
    static std::string GetLocalNotificationName(LocalNotificationType type);

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Node> cellsRoot;
    std::string notificationCellPrefab;

private:
    std::vector<LocalNotificationType> cachedLocalNotificationTypes_;
    std::vector<engine::Handle<NotificationCell>> notificationCells_;
    engine::ecs::Ref<UiEntity> uiEntity_;
};

void Describe(engine::TypeBuilder<SettingButtonBehaviour::ParameterSelect::ButtonType>& type);

// Describes the settings popup's and the notification popups' scripts, so that templates can name them.
void RegisterSettingsPopupScripts(engine::TypeRegistry& types);

}  // namespace game
