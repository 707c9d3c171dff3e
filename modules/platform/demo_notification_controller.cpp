/*
 * Lets four buttons try out NotificationManager with test notifications. OnEnabled connects each
 * click to a method; the three sending methods go through Register, which works out the fire time
 * and hands the notification to the manager, while the fourth clears them. OnStarted initializes
 * the manager.
 */
#include "modules/platform/demo_notification_controller.h"

#include <chrono>

#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/notification_manager.h"

namespace modules::platform {
namespace {

constexpr const char* kText = "Test notification text";

// The fire time is counted from DeviceClock, so it follows a clock given there. With a Unix time
// of 1,000,000 ms, one minute later is 1,060,000 ms.
void Register(const char* id, std::chrono::seconds after, int count) {
    const auto now = std::chrono::milliseconds(DeviceClock::UtcNow().ToUnixMilliseconds());
    const general::abstraction::DateTime fireDate(now + after);
    NotificationManager::Instance().RegisterLocalNotification({id, kText, fireDate, count, "", ""});
}

}  // namespace

void DemoNotificationController::SendMinuteNotification() { Register("testId0", std::chrono::minutes(1), 1); }

void DemoNotificationController::SendHourNotification() { Register("testId1", std::chrono::hours(1), 1); }

void DemoNotificationController::SendRepeatableMinuteNotification() { Register("testId2", std::chrono::minutes(1), 7); }

void DemoNotificationController::ClearNotifications() { NotificationManager::Instance().ClearAllNotifications(); }

void DemoNotificationController::OnStarted() { NotificationManager::Instance().Initialize(); }

void DemoNotificationController::OnEnabled() {
    const auto bind = [this](const engine::Handle<engine::ui::Button>& button,
                             void (DemoNotificationController::*handler)()) {
        // A handle that yields no button is skipped, so a screen with some buttons left out still
        // connects the others.
        if (auto* control = button.get())
            clicks_.push_back(control->clicked().Connect([this, handler] { (this->*handler)(); }));
    };
    bind(sendMinuteNotificationButton_, &DemoNotificationController::SendMinuteNotification);
    bind(sendHourNotificationButton_, &DemoNotificationController::SendHourNotification);
    bind(sendRepeatableMinuteNotificationButton_, &DemoNotificationController::SendRepeatableMinuteNotification);
    bind(clearNotificationsButton_, &DemoNotificationController::ClearNotifications);
}

// Drops the connections that OnEnabled adds; without this the list would grow each time the screen
// is enabled again.
void DemoNotificationController::OnDisabled() { clicks_.clear(); }

void DemoNotificationController::Describe(engine::TypeBuilder<DemoNotificationController>& type) {
    type.Name("Modules.General.DemoNotificationController").Base<engine::Script>();
    // A new button needs a field here as well as a bind in OnEnabled.
    type.Field("sendMinuteNotificationButton", &DemoNotificationController::sendMinuteNotificationButton_)
        .Field("sendHourNotificationButton", &DemoNotificationController::sendHourNotificationButton_)
        .Field("sendRepeatableMinuteNotificationButton",
               &DemoNotificationController::sendRepeatableMinuteNotificationButton_)
        .Field("clearNotificationsButton", &DemoNotificationController::clearNotificationsButton_);
}

}  // namespace modules::platform
