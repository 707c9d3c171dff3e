// The reminders' worker thread: tasks run on it one at a time in their order; disposing it finishes the task under
// way, drops the rest and joins the thread, once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/progression/local_notifications/notification_local_service.h"

namespace game {
namespace {

class NumberTask final : public INotificationLocalTask {
public:
    NumberTask(int number, std::vector<int>& done, std::mutex& lock, std::thread::id& ranOn)
        : number_(number), done_(done), lock_(lock), ranOn_(ranOn) {}
    void Execute() override {
        std::lock_guard guard(lock_);
        done_.push_back(number_);
        ranOn_ = std::this_thread::get_id();
    }

private:
    int number_;
    std::vector<int>& done_;
    std::mutex& lock_;
    std::thread::id& ranOn_;
};

TEST(NotificationLocalSchedulerWorkerThreadTest, TasksRunInOrderOnTheWorkerUntilItIsDisposed) {
    std::vector<int> done;
    std::mutex lock;
    std::thread::id ranOn;
    NotificationLocalSchedulerWorkerThread worker;
    for (int i = 0; i < 100; ++i) worker.Enqueue(std::make_unique<NumberTask>(i, done, lock, ranOn));
    for (int wait = 0; wait < 2000; ++wait) {
        {
            std::lock_guard guard(lock);
            if (done.size() == 100) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.Dispose();
    worker.Dispose();
    worker.Enqueue(std::make_unique<NumberTask>(100, done, lock, ranOn));
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(done, expected) << "a task queued after disposing is dropped";
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

// A worker disposed at once, with tasks still waiting, ends without running them all and without hanging.
TEST(NotificationLocalSchedulerWorkerThreadTest, DisposingWithTasksWaitingEndsTheThread) {
    std::vector<int> done;
    std::mutex lock;
    std::thread::id ranOn;
    auto worker = std::make_unique<NotificationLocalSchedulerWorkerThread>();
    for (int i = 0; i < 1000; ++i) worker->Enqueue(std::make_unique<NumberTask>(i, done, lock, ranOn));
    worker.reset();
    std::lock_guard guard(lock);
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i], static_cast<int>(i));
}

}  // namespace
}  // namespace game
