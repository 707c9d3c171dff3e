#include "modules/platform/kv_android_java_callback.h"

#include <mutex>

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/thread_dispatcher.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace modules::platform {
namespace {

// The owner of the scheduler tasks that callbacks queue: a scene object made by the first proxy, and again by a later
// one once it is gone. Without a scene (a test, or a proxy made off the main thread before there is one) a
// process-long owner stands in.
struct DummyOwner final : engine::Trackable {};

struct Dummy {
    std::mutex lock;
    engine::Handle<engine::Node> node;
    DummyOwner fallback;

    void Ensure() {
        std::lock_guard guard(lock);
        if (node) return;
        engine::World* world = general::SingletonWorld::Get();
        if (!world || !general::ThreadDispatcher::IsMainThread()) return;
        node = world->CreateNode(std::string(AndroidJavaProxyCallback::kDummyObjectName)).handle();
    }
    general::SchedulerTarget Target() {
        std::lock_guard guard(lock);
        if (auto* made = node.get()) return general::SchedulerTarget(made);
        return general::SchedulerTarget(&fallback);
    }
};

Dummy& TheDummy() {
    static Dummy dummy;
    return dummy;
}

}  // namespace

void KvAndroidCallback::Setup(Invoker callback, float t) {
    proxyCallback_ = std::move(callback);
    time_ = t;
}

void KvAndroidCallback::DynamicInvoke(NativeArgs args) const {
    if (!proxyCallback_) return;
    if (time_ >= 0) {
        auto scheduler = general::Scheduler::Instance();
        scheduler->CallMethodWithDelay(TheDummy().Target(),
                                       general::SchedulerAction(std::function<void()>(
                                           [call = proxyCallback_, args = std::move(args)] { call(args); })),
                                       time_, /*isNeedUnscaledDeltaTime=*/true);
        return;
    }
    proxyCallback_(args);
}

AndroidJavaProxyCallback::AndroidJavaProxyCallback(std::shared_ptr<KvAndroidCallback> callback,
                                                   std::string interfaceName)
    : proxyCallback_(std::move(callback)), interfaceName_(std::move(interfaceName)) {}

void AndroidJavaProxyCallback::OnCallback(NativeArgs args) const {
    if (proxyCallback_) proxyCallback_->DynamicInvoke(std::move(args));
}

NativeProxy KvAndroidJavaCallback::Make(KvAndroidCallback::Invoker invoker, float time, std::string interfaceName) {
    NativeProxy proxy;
    general::ThreadDispatcher::CheckThreadAttach([&] {
        TheDummy().Ensure();
        auto callback = std::make_shared<KvAndroidCallback>();
        callback->Setup(std::move(invoker), time);
        proxy = std::make_shared<AndroidJavaProxyCallback>(std::move(callback), std::move(interfaceName));
    });
    return proxy;
}

}  // namespace modules::platform
