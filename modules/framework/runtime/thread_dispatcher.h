#pragma once

#include <functional>
#include <thread>

namespace modules::general {

// Remembers which thread is the main thread, and wraps calls into the platform's native side so that a call made
// from another thread is attached to the native runtime for its duration. The desktop has no virtual machine to
// attach to, so the call runs as it is; the main-thread test is what the modules use.
class ThreadDispatcher {
public:
    // Records the calling thread as the main thread; once, at application start. A second call changes nothing.
    static void Initialize();
    // True until Initialize has run, and afterwards for the recorded main thread only.
    static bool IsMainThread(std::thread::id thread = std::this_thread::get_id());
    static void CheckThreadAttach(const std::function<void()>& callback);
};

}  // namespace modules::general
