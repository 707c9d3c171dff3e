// The reminders' planner hands its work to a worker thread: a hundred tasks, each scheduling or cancelling one
// reminder with the notifications module, from the first handed over to the last carried out.
#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <string>

#include "game/progression/local_notifications/notification_local_service.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/platform/notification_manager.h"

namespace {

constexpr int TasksPerRound = 100;

// The last task of a round: it tells the waiting main thread that the worker got through the round.
class RoundDone final : public game::INotificationLocalTask {
public:
    explicit RoundDone(std::promise<void>& done) : done_(done) {}
    void Execute() override { done_.set_value(); }

private:
    std::promise<void>& done_;
};

// Each reminder is scheduled and then cancelled, as a chest opened early takes its reminder back.
void BM_PlannerTasks(benchmark::State& state) {
    auto notifications = std::make_shared<modules::platform::NotificationManager>();
    game::NotificationLocalSchedulerWorkerThread worker;
    const auto fireDate = modules::general::DateTime::FromUnixMilliseconds(1767261600000);  // 10:00 UTC, 1 Jan 2026
    for (auto _ : state) {
        std::promise<void> done;
        for (int i = 0; i < TasksPerRound / 2; ++i) {
            const std::string key = "chest_" + std::to_string(i);
            worker.Enqueue(std::make_unique<game::NotificationLocalTaskSchedule>(
                notifications, key, key, "Your chest is ready", "Open it and see what you won!", fireDate, 1));
            worker.Enqueue(std::make_unique<game::NotificationLocalTaskCancel>(notifications, key));
        }
        worker.Enqueue(std::make_unique<RoundDone>(done));
        done.get_future().wait();
    }
    state.counters["per_task"] = benchmark::Counter(double(state.iterations()) * TasksPerRound,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlannerTasks)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
