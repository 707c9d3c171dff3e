#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
template <class T>
class TypeBuilder;
namespace ui {
class Button;
}
}  // namespace engine

namespace modules::platform {

// The notifications module's demo screen: four buttons that register a notification in a minute, one in an hour and
// one in a minute repeated daily for a week, and clear them all, on the module's own manager.
class DemoNotificationController final : public engine::Script {
public:
    void SendMinuteNotification();
    void SendHourNotification();
    void SendRepeatableMinuteNotification();
    void ClearNotifications();

    static void Describe(engine::TypeBuilder<DemoNotificationController>& type);

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Handle<engine::ui::Button> sendMinuteNotificationButton_;
    engine::Handle<engine::ui::Button> sendHourNotificationButton_;
    engine::Handle<engine::ui::Button> sendRepeatableMinuteNotificationButton_;
    engine::Handle<engine::ui::Button> clearNotificationsButton_;
    std::vector<engine::Connection> clicks_;
};

}  // namespace modules::platform
