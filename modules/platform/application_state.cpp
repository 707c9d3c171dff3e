/*
 * Turns two device signals into process-wide ones: the activity's visibility becomes background or
 * foreground events, and a network source's reports become a stored status with a change signal. A
 * source passes each status to one shared setter, which leads to SetNetworkStatus on the single
 * handler. That handler picks its source on first use, by whether a native library is present;
 * without one, a scheduled poll takes the place of the native callback. Function-local statics
 * hold the shared state, each with its own mutex.
 */
#include "modules/platform/application_state.h"

#include <atomic>

#include "engine/net/http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/kv_android_java_callback.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {
namespace {

struct BackgroundRelay {
    // Recursive, because the handlers are raised with the lock held, and one of them may itself
    // subscribe on the same thread.
    std::recursive_mutex eventSubscriberLock;
    engine::Signal<bool> handlers;
    engine::Connection visibility;
    std::atomic<bool> isInitialized{false};
};

BackgroundRelay& Relay() {
    static BackgroundRelay relay;
    return relay;
}

struct StatusSetter {
    std::mutex lock;
    Reachability::Setter setter;
};
StatusSetter& NetworkStatusSetter() {
    static StatusSetter setter;
    return setter;
}

using NativeReachability = KvAndroidJavaSingletone<ReachabilityAndroid>;
constexpr const char* kReachabilityClass = "KvNetworkReachability";

}  // namespace

engine::Connection KvApplicationStateRegister::OnApplicationEnteredBackground(std::function<void(bool)> handler) {
    auto& relay = Relay();
    std::lock_guard guard(relay.eventSubscriberLock);
    // The activity is hooked once, on the first subscription; a second hook would raise each
    // change twice.
    if (!relay.isInitialized) {
        relay.visibility = KvActivity::OnChangeVisibleState(&ApplicationChangedState);
        relay.isInitialized = true;
    }
    return relay.handlers.Connect(std::move(handler));
}

void KvApplicationStateRegister::ApplicationChangedState(bool isVisible) {
    auto& relay = Relay();
    std::lock_guard guard(relay.eventSubscriberLock);
    // Visibility is the opposite of background: isVisible false reaches the handlers as true.
    relay.handlers.Emit(!isVisible);
}

bool KvApplicationStateRegister::isInitialized() { return Relay().isInitialized; }

void KvApplicationStateRegister::Reset() {
    auto& relay = Relay();
    std::lock_guard guard(relay.eventSubscriberLock);
    relay.visibility.Disconnect();
    relay.handlers = {};
    relay.isInitialized = false;
}

void Reachability::SetNetworkStatusSetter(Setter setter) {
    std::lock_guard guard(NetworkStatusSetter().lock);
    NetworkStatusSetter().setter = std::move(setter);
}

void Reachability::CallNetworkStatusSetter(NetworkStatus status) {
    Setter setter;
    {
        std::lock_guard guard(NetworkStatusSetter().lock);
        // Copied under the lock and called after its release: the mutex is not recursive, so a
        // setter that installs another or reports again would otherwise block itself.
        setter = NetworkStatusSetter().setter;
    }
    if (setter) setter(status);
}

ReachabilityAndroid::ReachabilityAndroid(Setter setter) {
    // The setter goes in before the native side starts, so that a callback during the call below
    // already finds it.
    SetNetworkStatusSetter(std::move(setter));
    NativeReachability::RegisterClassName(kReachabilityClass);
    NativeReachability::CallStatic(
        "KvNetworkReachabilityInit",
        KvAndroidJavaCallback::ProxyCallback(
            std::function<void(int)>([this](int status) { NetworkReachabilityChanged(status); }), -1));
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    return static_cast<NetworkStatus>(
        NativeReachability::CallStatic<std::int32_t>("KvNetworkReachabilityNetworkStatus"));
}

// The cast checks nothing, so the device class must use NetworkStatus's own numbers: 0, 1 and 2.
void ReachabilityAndroid::NetworkReachabilityChanged(int status) {
    CallNetworkStatusSetter(static_cast<NetworkStatus>(status));
}

NetworkStatus ReachabilityEditor::ToNetworkStatus(int engineReachability) {
    switch (engineReachability) {
        case 1: return NetworkStatus::ReachableViaWwan;
        case 2: return NetworkStatus::ReachableViaWiFi;
        default: break;
    }
    return NetworkStatus::NotReachable;
}

// Gives only 0 or 2, so a value read here never becomes ReachableViaWwan.
int ReachabilityEditor::EngineReachability() {
    try {
        return http::HttpEnvironment::client().networkCut() ? 0 : 2;
    } catch (const general::InvalidOperationError&) {
        return 2;  // no web client yet: nothing says the network is gone
    }
}

ReachabilityEditor::ReachabilityEditor(Setter setter) { SetNetworkStatusSetter(std::move(setter)); }

NetworkStatus ReachabilityEditor::GetNetworkStatus() { return ToNetworkStatus(EngineReachability()); }

ReachabilityEditorHandler::~ReachabilityEditorHandler() { StopChecking(); }

void ReachabilityEditorHandler::Initialize(ReachabilityEditor& source) {
    reachability_ = &source;
    // Taken as the baseline, so Check reports only later changes: from 2 to 0 it reports
    // NotReachable once, and further looks that find 0 do nothing.
    applicationNetworkReachability_ = ReachabilityEditor::EngineReachability();
    checking_ = true;
    general::Scheduler::Instance()->ScheduleMethod(general::SchedulerTarget(this),
                                                   general::SchedulerAction(this, &ReachabilityEditorHandler::Check),
                                                   NetworkReachabilityCheckFrequency, /*isNeedUnscaledDeltaTime=*/true);
}

void ReachabilityEditorHandler::StopChecking() {
    if (!checking_) return;
    checking_ = false;
    if (auto scheduler = general::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(general::SchedulerTarget(this));
}

void ReachabilityEditorHandler::Check() {
    const int now = ReachabilityEditor::EngineReachability();
    if (now == applicationNetworkReachability_ || !reachability_) return;
    applicationNetworkReachability_ = now;
    reachability_->Report(ReachabilityEditor::ToNetworkStatus(now));
}

namespace {

struct HandlerSlot {
    std::mutex lock;
    std::unique_ptr<ReachabilityHandler> instance;
};
HandlerSlot& Handler() {
    static HandlerSlot slot;
    return slot;
}

}  // namespace

ReachabilityHandler& ReachabilityHandler::Instance() {
    auto& slot = Handler();
    // Held through Start, so two first callers cannot make two handlers. The mutex is not
    // recursive: nothing that Start runs on this thread may call Instance.
    std::lock_guard guard(slot.lock);
    if (!slot.instance) {
        slot.instance.reset(new ReachabilityHandler());
        slot.instance->Start();
    }
    return *slot.instance;
}

void ReachabilityHandler::Reset() {
    auto& slot = Handler();
    std::lock_guard guard(slot.lock);
    slot.instance.reset();
}

void ReachabilityHandler::Start() {
    auto setter = [this](NetworkStatus status) { SetNetworkStatus(status); };
    if (NativeLibrary::Current()) {
        source_ = std::make_unique<ReachabilityAndroid>(setter);
    } else {
        auto editor = std::make_unique<ReachabilityEditor>(setter);
        // The handler keeps a plain pointer to the editor. Moving the unique_ptr into source_
        // leaves the object where it is, and editorHandler_, declared after source_, is destroyed
        // first, so its checks stop before the editor goes.
        editorHandler_ = std::make_unique<ReachabilityEditorHandler>();
        editorHandler_->Initialize(*editor);
        source_ = std::move(editor);
    }
    const NetworkStatus status = source_->GetNetworkStatus();
    {
        // The first status is stored without a signal, since nobody can have subscribed before
        // Instance returns.
        std::lock_guard guard(lock_);
        networkStatus_ = status;
    }
    // The modules' web requests wait for the network by what the device says of it.
    http::HttpEnvironment::UseReachability([] { return Instance().networkStatus() != NetworkStatus::NotReachable; });
}

NetworkStatus ReachabilityHandler::networkStatus() const {
    std::lock_guard guard(lock_);
    return networkStatus_;
}

// The handlers are raised inside the lock. It is recursive, so on this thread they can read
// networkStatus() or subscribe, while other threads wait until the lock is released.
void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    std::lock_guard guard(lock_);
    if (status == networkStatus_) return;
    networkStatus_ = status;
    changed_.Emit(status);
}

engine::Connection ReachabilityHandler::NetworkReachabilityStatusChanged(std::function<void(NetworkStatus)> handler) {
    std::lock_guard guard(lock_);
    return changed_.Connect(std::move(handler));
}

}  // namespace modules::platform
