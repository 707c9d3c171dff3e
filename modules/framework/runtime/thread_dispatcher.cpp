#include "modules/framework/runtime/thread_dispatcher.h"

#include <atomic>
#include <mutex>

namespace modules::general {

namespace {

struct MainThread {
    std::once_flag once;
    std::atomic<bool> recorded{false};
    std::thread::id id;
};

MainThread& Recorded() {
    static MainThread main;
    return main;
}

}  // namespace

void ThreadDispatcher::Initialize() {
    auto& main = Recorded();
    std::call_once(main.once, [&main] {
        main.id = std::this_thread::get_id();
        main.recorded.store(true, std::memory_order_release);
    });
}

bool ThreadDispatcher::IsMainThread(std::thread::id thread) {
    const auto& main = Recorded();
    return !main.recorded.load(std::memory_order_acquire) || thread == main.id;
}

void ThreadDispatcher::CheckThreadAttach(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace modules::general
