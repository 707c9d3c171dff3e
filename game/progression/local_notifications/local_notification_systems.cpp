/*
 * Keeps the local reminders in step with the game by turning entity changes into calls on one
 * shared NotificationLocalService. Registration happens at initialization, a chest or fuel change
 * updates its own kind of reminder, and regained focus updates them all. The systems hold no
 * reminder state themselves, so what gets planned is decided in the service.
 */
#include "game/progression/local_notifications/local_notification_systems.h"

#include <stdexcept>

#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/progression/local_notifications/notification_local_service.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Registers with the service once, at initialization, and does nothing when reminders are disabled
// at that moment.
class NotificationInitSystem final : public engine::ecs::System {
public:
    explicit NotificationInitSystem(NotificationLocalService& notifications) : notifications_(notifications) {}
    void Initialize() override {
        if (notifications_.IsEnabled()) notifications_.Register();
    }

private:
    NotificationLocalService& notifications_;
};

// A chest that starts, stops or finishes counting moves its reminder, while chests are among the kinds allowed.
class NotificationChestUpdateSystem final : public engine::ecs::ReactiveSystem<ChestEntity> {
public:
    NotificationChestUpdateSystem(Contexts& contexts, NotificationLocalService& notifications)
        : ReactiveSystem(contexts.chest->CreateCollector({ChestMatcher::ChestHangarState().Added()})),
          notifications_(notifications) {}

protected:
    bool Filter(ChestEntity& entity) override { return entity.hasChestHangarState(); }
    // The changed chests are not passed on: one call per batch covers the whole kind, however many
    // chests changed.
    void Execute(std::span<const Ref<ChestEntity>>) override {
        notifications_.UpdateNotification(LocalNotificationType::Chest);
    }

private:
    NotificationLocalService& notifications_;
};

// The tank's fill moves its reminder: taken fuel plans it at the time the tank will be full, a full tank takes it back.
class FuelFillNotificationSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    FuelFillNotificationSystem(Contexts& contexts, NotificationLocalService& notifications)
        : ReactiveSystem(
              contexts.meta->CreateCollector({MetaMatcher::FuelWhole().Added(), MetaMatcher::Integer().Added()})),
          notifications_(notifications) {}

protected:
    // The Integer trigger fires for any meta entity that gets such a value, so the filter keeps
    // only the one marked as whole fuel. Both triggers are needed because the mark and the amount
    // may be set in either order.
    bool Filter(MetaEntity& entity) override { return entity.isFuelWhole() && entity.hasInteger(); }
    void Execute(std::span<const Ref<MetaEntity>>) override {
        notifications_.UpdateNotification(LocalNotificationType::Fuel);
    }

private:
    NotificationLocalService& notifications_;
};

// Updates every kind of reminder when the game gains focus, which covers changes that no single
// chest or fuel event reported.
class UpdateNotificationsSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UpdateNotificationsSystem(Contexts& contexts, NotificationLocalService& notifications)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameFocus().Added()})),
          notifications_(notifications) {}

protected:
    // Focus may be gone again by the time the batch is handled; such an entity is dropped.
    bool Filter(GameEntity& entity) override { return entity.isGameFocus(); }
    void Execute(std::span<const Ref<GameEntity>>) override { notifications_.UpdateNotifications(); }

private:
    NotificationLocalService& notifications_;
};

// Fails at construction with a clear message, so the systems can hold a plain reference and need
// no null checks. The service must outlive them.
NotificationLocalService& Required(Services& services) {
    if (!services.notificationLocalService()) {
        throw std::logic_error("The reminders' systems need the local notification service");
    }
    return *services.notificationLocalService();
}

}  // namespace

// The service is resolved before the delegated constructor runs, so when it is missing the
// exception comes before any system is added.
LocalNotificationSystems::LocalNotificationSystems(Contexts& contexts, Services& services)
    : LocalNotificationSystems(contexts, Required(services)) {}

LocalNotificationSystems::LocalNotificationSystems(Contexts& contexts, NotificationLocalService& notifications)
    : Feature("LocalNotificationSystems") {
    // The fuel system is not added here; it is obtained separately through
    // MakeFuelFillNotificationSystem.
    Add<NotificationInitSystem>(notifications);
    Add<NotificationChestUpdateSystem>(contexts, notifications);
    Add<UpdateNotificationsSystem>(contexts, notifications);
}

// Hands ownership of the fuel system to the caller, who decides where it runs among the other
// systems. It must be given a service that outlives it.
std::unique_ptr<engine::ecs::System> MakeFuelFillNotificationSystem(Contexts& contexts,
                                                                    NotificationLocalService& notifications) {
    return std::make_unique<FuelFillNotificationSystem>(contexts, notifications);
}

}  // namespace game
