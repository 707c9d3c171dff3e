#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "engine/base/handle.h"
#include "engine/base/signal.h"

namespace modules::platform {

// Whether the application went to the background (true) or came back (false), for every module that must react:
// notifications, the server-time check, ads, analytics and the store. It is derived from the activity's visibility;
// any thread may subscribe. "Entered the background" arrives on the thread that brings it, "came back" on the main
// thread.
class KvApplicationStateRegister {
public:
    [[nodiscard]] static engine::Connection OnApplicationEnteredBackground(std::function<void(bool)> handler);
    static void ApplicationChangedState(bool isVisible);
    static bool isInitialized();
    // Forgets its handlers and its hook on the activity, as at the process's start (tests).
    static void Reset();
};

enum class NetworkStatus { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

// A source of network status: it calls the shared setter with each new status. The last source made sets it for all.
class Reachability {
public:
    using Setter = std::function<void(NetworkStatus)>;
    virtual ~Reachability() = default;
    virtual NetworkStatus GetNetworkStatus() = 0;

protected:
    static void SetNetworkStatusSetter(Setter setter);
    static void CallNetworkStatusSetter(NetworkStatus status);
};

// The native source, which the device's reachability class feeds through a callback.
class ReachabilityAndroid final : public Reachability {
public:
    explicit ReachabilityAndroid(Setter setter);
    NetworkStatus GetNetworkStatus() override;
    void NetworkReachabilityChanged(int status);
};

// A source for runs without the device's native library: it reads the game's own view of the network (whether the
// web client is cut off it) through a handler that looks once a second and reports each change.
class ReachabilityEditor final : public Reachability {
public:
    // The engine's reachability values: not reachable 0, carrier data network 1, local area network 2.
    static NetworkStatus ToNetworkStatus(int engineReachability);
    // The engine's present value.
    static int EngineReachability();

    explicit ReachabilityEditor(Setter setter);
    NetworkStatus GetNetworkStatus() override;
    void Report(NetworkStatus status) { CallNetworkStatusSetter(status); }
};

class ReachabilityEditorHandler final : public engine::Trackable {
public:
    static constexpr float NetworkReachabilityCheckFrequency = 1.0f;

    ~ReachabilityEditorHandler();
    void Initialize(ReachabilityEditor& source);
    void StopChecking();

private:
    void Check();

    ReachabilityEditor* reachability_ = nullptr;
    int applicationNetworkReachability_ = 0;
    bool checking_ = false;
};

// Whether and how the device reaches the network, and a signal when that changes. One per process, made on first
// use with the native source (or, without a native library, the game's own view of the network); changes are raised on
// the thread that delivers the native callback.
class ReachabilityHandler {
public:
    static ReachabilityHandler& Instance();

    NetworkStatus networkStatus() const;
    // An equal value changes nothing; another is stored and raised.
    void SetNetworkStatus(NetworkStatus status);
    // The handler list may change from any thread.
    [[nodiscard]] engine::Connection NetworkReachabilityStatusChanged(std::function<void(NetworkStatus)> handler);

    // Lets go of the source, so that the next use makes the handler anew over the device installed then (tests).
    static void Reset();

private:
    ReachabilityHandler() = default;
    void Start();

    mutable std::recursive_mutex lock_;
    NetworkStatus networkStatus_ = NetworkStatus::NotReachable;
    engine::Signal<NetworkStatus> changed_;
    std::unique_ptr<Reachability> source_;
    std::unique_ptr<ReachabilityEditorHandler> editorHandler_;
};

}  // namespace modules::platform
