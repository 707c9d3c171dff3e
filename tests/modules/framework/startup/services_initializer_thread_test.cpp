/*
 * Checks on which threads the initializer does its work when a real pool is installed. A worker
 * back end and a plain one note the thread of each step, and the test plays the main loop until
 * the report arrives. Preparation belongs on the calling thread; the start itself moves to the
 * pool for the worker back end alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/main_thread.h"
#include "engine/base/scoped_install.h"
#include "engine/base/thread_pool.h"
#include "engine/types/type_registry.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/startup/services_initializer.h"

namespace modules::general::services_initialization {
namespace {

class BackEnd : public IInitializable {
public:
    explicit BackEnd(bool async) : async_(async) {}
    engine::Signal<IInitializable&, InitializationStatus>& onServiceInitialized() override { return initialized_; }
    bool isAsyncInitializationEnabled() const override { return async_; }
    void PreInitialize() override { preparedOn = std::this_thread::get_id(); }
    void SetUserConsent(bool) override {}
    void Initialize() override {
        // Stored before the answer is emitted, so the thread is known by the time a report can
        // follow.
        startedOn = std::this_thread::get_id();
        initialized_.Emit(*this, InitializationStatus::Success);
    }
    static void Describe(engine::TypeBuilder<BackEnd>& type) {
        type.Name("Tests.ThreadedBackEnd").Base<IInitializable>();
    }

    // Atomic because a pool thread may write them while the test thread reads.
    std::atomic<std::thread::id> preparedOn, startedOn;

private:
    bool async_;
    engine::Signal<IInitializable&, InitializationStatus> initialized_;
};

TEST(ServicesInitializerThreads, WorkerBackEndStartsOffTheMainThreadAndTheLoopResumesOnIt) {
    ioc::RegisterIocTypes(engine::Types());
    engine::Types().Add<IInitializable>();
    engine::Types().Add<BackEnd>();
    engine::MainThreadQueue queue;
    engine::ThreadPool pool(2);
    // Installed after the pool is built, so the installation ends before the pool is destroyed.
    const engine::ScopedInstall poolInstalled(&ServicesInitializer::UseThreadPool, &pool);
    ServicesInitializer initializer;
    std::atomic<int> reports{0};
    auto heard = initializer.OnInitialized([&](InitializationStatus status) {
        EXPECT_EQ(status, InitializationStatus::Success);
        ++reports;
    });
    auto worker = std::make_shared<BackEnd>(true);
    auto plain = std::make_shared<BackEnd>(false);
    initializer.Initialize(std::vector<std::shared_ptr<IInitializable>>{worker, plain});
    const auto main = std::this_thread::get_id();
    // Checked before the loop turns: preparation must be done, on this thread, when Initialize
    // returns.
    EXPECT_EQ(worker->preparedOn.load(), main);

    const auto scheduler = std::dynamic_pointer_cast<Scheduler>(Scheduler::Instance());
    // Bounds the loop, so a lost answer fails the count below and does not hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reports == 0 && std::chrono::steady_clock::now() < deadline) {
        // Both the main-thread queue and the scheduler are run here, since no engine loop does it
        // in this test. The short sleep leaves the worker time to answer.
        queue.Drain();
        scheduler->FrameStep(0.016f, 0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Two back ends on two threads still give a single report.
    EXPECT_EQ(reports.load(), 1);
    EXPECT_NE(worker->startedOn.load(), main);
    EXPECT_EQ(plain->startedOn.load(), main);
}

}  // namespace
}  // namespace modules::general::services_initialization
