#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/progression/local_notifications/notification_local_service.h"

namespace testsupport {

// A reminders' worker that only writes down what reached it: "schedule KEY" or "cancel KEY", in order.
class RecordingScheduler final : public game::INotificationLocalScheduler {
public:
    explicit RecordingScheduler(std::vector<std::string>& log) : log_(log) {}
    void Enqueue(std::unique_ptr<game::INotificationLocalTask> task) override {
        if (const auto* schedule = dynamic_cast<const game::NotificationLocalTaskSchedule*>(task.get())) {
            log_.push_back("schedule " + schedule->key);
        } else if (const auto* cancel = dynamic_cast<const game::NotificationLocalTaskCancel*>(task.get())) {
            log_.push_back("cancel " + cancel->key);
        }
    }
    void Dispose() override {}

private:
    std::vector<std::string>& log_;
};

}  // namespace testsupport
