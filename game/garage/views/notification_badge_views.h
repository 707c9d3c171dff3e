#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/types/game_notification_type.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class GameNotificationService;
class ITimeService;
class MetaEntity;

// The badges of one button or tab: per kind of count a small alert with its number. The alerts that bounce take
// turns, one every few seconds, to draw the eye to what waits behind the button. It follows the counts while its
// object is shown.
class GameNotificationBehaviour final : public engine::Script, public IAnyGameNotificationListener {
public:
    struct GameNotification {
        engine::Handle<engine::Node> alert;
        engine::Handle<engine::ui::Text> countNotifications;
        bool isBounce = false;
        engine::Handle<engine::Node> scaleRoot;
        static void Describe(engine::TypeBuilder<GameNotification>& type);
    };

    explicit GameNotificationBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<GameNotificationBehaviour>& type);

    void OnAnyGameNotification(GameEntity& entity, GameNotificationType type) override;
    void SetNotificationQuantity(GameNotificationType type, int quantity);

    std::map<GameNotificationType, GameNotification> gameNotifications;

protected:
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void CheckGameNotificationsToScale(GameNotificationType type, bool hasAlert);

    engine::ui::UiSystem& ui_;
    std::vector<GameNotificationType> gameNotificationScales_;
    engine::ecs::ListenerHolder<GameEntity> gameNotificationListener_;
    float secondsToBounce_ = 0;
};

// The base of the badges that show one count on a view bound to an entity: each hears the recounts of its kinds
// through a holder of its own while bound.
class CountBadgeBehaviour : public engine::Script, public IEventListener, public IAnyGameNotificationListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { gameNotificationListener_.Destroy(); }
    void OnAnyGameNotification(GameEntity& entity, GameNotificationType type) override;
    virtual void SetNotificationQuantity(GameNotificationType type, int quantity) = 0;

protected:
    // The kind shown at binding, with its count of that moment; None shows nothing and hears nothing.
    virtual GameNotificationType BoundType(engine::ecs::Entity& entity) = 0;
    GameNotificationService* notifications_ = nullptr;

private:
    engine::ecs::ListenerHolder<GameEntity> gameNotificationListener_;
};

// The daily missions button's face: lit with the number of missions to claim, plain when there is none.
class GameMissionNotificationBehaviour final : public CountBadgeBehaviour {
public:
    static void Describe(engine::TypeBuilder<GameMissionNotificationBehaviour>& type);
    void SetNotificationQuantity(GameNotificationType type, int quantity) override;

    engine::Handle<engine::Node> activeMission;
    engine::Handle<engine::Node> inactiveMission;
    engine::Handle<engine::ui::Text> missionQuantityText;

protected:
    GameNotificationType BoundType(engine::ecs::Entity&) override { return GameNotificationType::Missions; }
};

// The quests button: the missions to claim and the trophies finished and not claimed, added up.
class GameQuestNotificationBehaviour final : public CountBadgeBehaviour {
public:
    static void Describe(engine::TypeBuilder<GameQuestNotificationBehaviour>& type);
    void SetNotificationQuantity(GameNotificationType type, int quantity) override;

    engine::Handle<engine::Node> activeQuest;
    engine::Handle<engine::Node> inactiveQuest;
    engine::Handle<engine::ui::Text> questQuantityText;

protected:
    GameNotificationType BoundType(engine::ecs::Entity&) override { return GameNotificationType::Missions; }
};

// A button of one configured kind whose face changes while something waits behind it.
class GameOpenQuestNotificationBehaviour final : public CountBadgeBehaviour {
public:
    static void Describe(engine::TypeBuilder<GameOpenQuestNotificationBehaviour>& type);
    void SetNotificationQuantity(GameNotificationType type, int quantity) override;

    GameNotificationType gameNotificationType = GameNotificationType::None;
    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::Node> notification;
    std::string finishedButtonBackground;
    std::string defaultButtonBackground;
    engine::Handle<engine::ui::Text> quantityText;

protected:
    GameNotificationType BoundType(engine::ecs::Entity&) override { return gameNotificationType; }
};

// A shop tab's button: the badge of its tab's free or video-paid cell, or of the timed offers.
class ShopButtonGameNotificationBehaviour final : public CountBadgeBehaviour {
public:
    static void Describe(engine::TypeBuilder<ShopButtonGameNotificationBehaviour>& type);
    void SetNotificationQuantity(GameNotificationType type, int quantity) override;
    void DestroyListeners() override;

    GameNotificationBehaviour::GameNotification gameNotification;
    // For a tab outside the mapped shop kinds only.
    GameNotificationType gameNotificationType = GameNotificationType::None;

protected:
    GameNotificationType BoundType(engine::ecs::Entity& entity) override;
};

// The base of the marks that the gears at hand pay for a car's next level: each looks again as its own entity changes
// and whenever the garage recounts what its cars' upgrades wait for.
class CarUpgradeAlertBehaviour : public engine::Script, public IEventListener, public IAnyGameNotificationListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyGameNotification(GameEntity& entity, GameNotificationType type) override;

    engine::Handle<engine::Node> upgradeAlert;

protected:
    // Hears the changes of the bound entity, and lets go of it.
    virtual void ListenToCar(engine::ecs::Entity& entity) = 0;
    virtual void StopListeningToCar() = 0;
    // The car that the mark is for; none leaves the mark as it is.
    virtual const Shell* AlertedCar() const = 0;
    void UpdateUpgradeAlert();

private:
    engine::ecs::Ref<MetaEntity> gears_;
    engine::ecs::ListenerHolder<GameEntity> gameNotificationListener_;
};

// A slot tile's mark that the gears at hand pay for its car's next level; an empty slot keeps its mark as it was.
class GameNotificationSlotCarUpgradeBehaviour final : public CarUpgradeAlertBehaviour, public IAnySlotListener {
public:
    static void Describe(engine::TypeBuilder<GameNotificationSlotCarUpgradeBehaviour>& type);

    void OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType type, std::shared_ptr<Slot> slot) override;

protected:
    void ListenToCar(engine::ecs::Entity& entity) override;
    void StopListeningToCar() override;
    const Shell* AlertedCar() const override;

private:
    engine::ecs::Ref<SlotEntity> slot_;
};

// A car cell's gear mark, on while the gears at hand pay for the car's next level: looked at again as the car's level
// changes too.
class ShellUpgradeIconBehaviour final : public CarUpgradeAlertBehaviour, public IShellLevelListener {
public:
    static void Describe(engine::TypeBuilder<ShellUpgradeIconBehaviour>& type);

    void OnLevel(ShellEntity& entity, std::int32_t value) override { UpdateUpgradeAlert(); }

protected:
    void ListenToCar(engine::ecs::Entity& entity) override;
    void StopListeningToCar() override;
    const Shell* AlertedCar() const override;

private:
    engine::ecs::Ref<ShellEntity> shell_;
};

void RegisterNotificationBadgeScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
