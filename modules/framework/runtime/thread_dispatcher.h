#pragma once

#include <functional>
#include <thread>

namespace modules::general {

// How the platform's native runtime takes in a thread that is not its own: attaching makes native calls possible on
// the calling thread, detaching releases it again. The platform layer that wraps the native library supplies it.
struct NativeThreadAttachment {
    std::function<void()> attachCurrentThread;
    std::function<void()> detachCurrentThread;
};

// Remembers which thread is the main thread, and wraps calls into the platform's native side so that a call made
// from another thread is attached to the native runtime for its duration.
class ThreadDispatcher {
public:
    // Records the calling thread as the main thread; once, at application start. A second call changes nothing.
    static void Initialize();
    // True until Initialize has run, and afterwards for the recorded main thread only.
    static bool IsMainThread(std::thread::id thread = std::this_thread::get_id());
    // Runs the callback; off the main thread, between attaching the thread to the native runtime and detaching it
    // (also when the callback throws). Without a native runtime the callback simply runs.
    static void CheckThreadAttach(const std::function<void()>& callback);
    // The native runtime's attachment; set once at start by the platform layer, before other threads call in.
    static void UseNativeRuntime(NativeThreadAttachment attachment);
};

}  // namespace modules::general
