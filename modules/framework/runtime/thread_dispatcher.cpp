/*
 * Keeps one process-wide record of the main thread and of the native attach and detach functions,
 * and runs callbacks between the two when called from another thread. The thread id is published
 * through an atomic flag; the functions are guarded by a mutex that is held only while they are
 * copied or replaced.
 */
#include "modules/framework/runtime/thread_dispatcher.h"

#include <atomic>
#include <mutex>

namespace modules::general {

namespace {

struct MainThread {
    std::once_flag once;
    std::atomic<bool> recorded{false};
    std::thread::id id;
    std::mutex nativeLock;
    NativeThreadAttachment native;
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
        // Set after id and with release order, so a thread that sees the flag in IsMainThread also
        // sees the finished id.
        main.recorded.store(true, std::memory_order_release);
    });
}

bool ThreadDispatcher::IsMainThread(std::thread::id thread) {
    const auto& main = Recorded();
    return !main.recorded.load(std::memory_order_acquire) || thread == main.id;
}

void ThreadDispatcher::CheckThreadAttach(const std::function<void()>& callback) {
    NativeThreadAttachment native;
    if (!IsMainThread()) {
        auto& main = Recorded();
        const std::lock_guard lock(main.nativeLock);
        // Copied so that the callback runs without the lock; on the main thread the copy stays
        // empty and neither function is called.
        native = main.native;
    }
    // Detached again however the call ends, so that a failed native call leaves no thread attached.
    struct Attached {
        const NativeThreadAttachment& native;
        explicit Attached(const NativeThreadAttachment& native) : native(native) {
            if (native.attachCurrentThread) native.attachCurrentThread();
        }
        ~Attached() {
            if (native.detachCurrentThread) native.detachCurrentThread();
        }
    } attached(native);
    if (callback) callback();
}

void ThreadDispatcher::UseNativeRuntime(NativeThreadAttachment attachment) {
    auto& main = Recorded();
    const std::lock_guard lock(main.nativeLock);
    main.native = std::move(attachment);
}

}  // namespace modules::general
