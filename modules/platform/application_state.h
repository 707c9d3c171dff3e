#pragma once

#include <functional>
#include <memory>
#include <mutex>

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

// Whether and how the device reaches the network, and a signal when that changes. One per process, made on first
// use with the native source; changes are raised on the thread that delivers the native callback.
class ReachabilityHandler {
public:
    static ReachabilityHandler& Instance();

    NetworkStatus networkStatus() const;
    // An equal value changes nothing; another is stored and raised.
    void SetNetworkStatus(NetworkStatus status);
    // The handler list may change from any thread.
    [[nodiscard]] engine::Connection NetworkReachabilityStatusChanged(std::function<void(NetworkStatus)> handler);

private:
    ReachabilityHandler() = default;

    mutable std::recursive_mutex lock_;
    NetworkStatus networkStatus_ = NetworkStatus::NotReachable;
    engine::Signal<NetworkStatus> changed_;
    std::unique_ptr<Reachability> source_;
};

}  // namespace modules::platform
