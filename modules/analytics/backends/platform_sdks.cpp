/*
 * Holds the process-wide SDKs, worker pool and quit action that the application installs and the
 * back ends fetch. The SDK pointers and the quit action are guarded by one mutex, while the pool
 * pointer is atomic and read without it.
 */
#include "modules/analytics/backends/platform_sdks.h"

#include <atomic>
#include <mutex>

#include "engine/base/thread_pool.h"

namespace modules::analytics {
namespace {

struct Sdks {
    std::mutex lock;
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IAttributionSdk> attribution;
    std::function<void()> quit;
    std::atomic<engine::ThreadPool*> pool{nullptr};
};

Sdks& SdksState() {
    static Sdks sdks;
    return sdks;
}

}  // namespace

void PlatformSdks::Use(std::shared_ptr<IAnalyticsSdk> analytics, std::shared_ptr<IAttributionSdk> attribution) {
    std::lock_guard lock(SdksState().lock);
    SdksState().analytics = std::move(analytics);
    SdksState().attribution = std::move(attribution);
}

// The pool is not owned, so it must outlive its use here; null makes RunInBackground work on the
// calling thread.
void PlatformSdks::UseThreadPool(engine::ThreadPool* pool) { SdksState().pool = pool; }

void PlatformSdks::UseQuit(std::function<void()> quit) {
    std::lock_guard lock(SdksState().lock);
    SdksState().quit = std::move(quit);
}

std::shared_ptr<IAnalyticsSdk> PlatformSdks::analytics() {
    std::lock_guard lock(SdksState().lock);
    return SdksState().analytics;
}

std::shared_ptr<IAttributionSdk> PlatformSdks::attribution() {
    std::lock_guard lock(SdksState().lock);
    // The caller gets its own shared pointer, so the SDK stays alive through the call even if Use
    // replaces it meanwhile.
    return SdksState().attribution;
}

void PlatformSdks::RunInBackground(std::function<void()> work) {
    // What goes wrong in the SDK while sending is not reported back to the sender.
    auto guarded = [work = std::move(work)] {
        try {
            work();
        } catch (...) {
        }
    };
    if (engine::ThreadPool* pool = SdksState().pool) {
        pool->Run(std::move(guarded));
    } else {
        guarded();
    }
}

void PlatformSdks::Quit() {
    std::function<void()> quit;
    {
        std::lock_guard lock(SdksState().lock);
        // Copied so that the action runs with the mutex released; it may then call back into
        // PlatformSdks without deadlocking.
        quit = SdksState().quit;
    }
    if (quit) quit();
}

}  // namespace modules::analytics
