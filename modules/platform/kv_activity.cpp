/*
 * Forwards the application's requests to a native Android activity by calling its static methods
 * by name, and brings the activity's visibility changes back to handlers here. The handlers live
 * in one process-wide signal, which native code reaches through a single callback. A change to
 * hidden is emitted directly, while a change to visible passes through the scheduler, under an
 * owner object by which Reset can cancel it.
 */
#include "modules/platform/kv_activity.h"

#include <array>
#include <memory>

#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/kv_android_java_callback.h"
#include "modules/platform/kv_android_java_singletone.h"

namespace modules::platform {
namespace {

using NativeActivity = KvAndroidJavaSingletone<KvActivity>;

engine::Signal<bool>& VisibleStateHandlers() {
    static engine::Signal<bool> handlers;
    return handlers;
}

// Owns the main-thread relay of "visible", so that a scheduled relay never outlives the list it calls.
struct VisibilityRelayOwner final : engine::Trackable {};
VisibilityRelayOwner& RelayOwner() {
    static VisibilityRelayOwner owner;
    return owner;
}

}  // namespace

void KvActivity::SetDebugEnable(bool value) { NativeActivity::CallStatic(std::string(METHOD_DEBUG_ENABLE), value); }

void KvActivity::ShowToast(const std::string& text) {
    NativeActivity::CallStatic(std::string(METHOD_SHOW_TOAST), text);
}

void KvActivity::ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                           const std::optional<std::vector<KvAndroidButtonOnPopup>>& buttons, bool isBoldAcceptButton) {
    general::CustomDebug::Log("ShowPopup " + title + ": " + message);
    // Slots that no button fills keep their default label and proxy, and are still passed on,
    // since the native method takes a fixed list of arguments.
    NativeTextArray labels(3);
    std::array<NativeValue, 3> proxies{};
    if (buttons) {
        for (const auto& button : *buttons) {
            const auto slot = static_cast<std::size_t>(button.index);
            // A negative index becomes a huge unsigned value in the cast, so this one test drops
            // indices on both sides of 0 to 2.
            if (slot >= labels.size()) continue;
            labels[slot] = button.label;
            proxies[slot] = KvAndroidJavaCallback::ProxyCallback(std::function<void()>(button.clickCallback), -1);
        }
    }
    NativeActivity::CallStatic(std::string(METHOD_SHOW_POPUP), title, message, isCancelable, std::move(labels),
                               proxies[0], proxies[1], proxies[2], isBoldAcceptButton);
}

engine::Connection KvActivity::OnChangeVisibleState(std::function<void(bool)> handler) {
    // The test has to come before Connect, which would make the list non-empty and leave the
    // native callback unhooked. The hooked function is static, so it refers to no object that
    // could go away.
    if (VisibleStateHandlers().empty()) {
        NativeActivity::CallStatic(
            std::string(METHOD_CALLBACK_CHANGE_VISIBLE_STATE),
            KvAndroidJavaCallback::ProxyCallback(std::function<void(bool)>(&InvokeOnChangeVisibleState), -1));
    }
    return VisibleStateHandlers().Connect(std::move(handler));
}

void KvActivity::Reset() {
    // With no scheduler there can be no pending relay, so there is nothing to cancel.
    if (const auto scheduler = general::Scheduler::InstanceIfExist()) {
        scheduler->UnscheduleAllMethodForTarget(general::SchedulerTarget(&RelayOwner()));
    }
    VisibleStateHandlers() = {};
}

void KvActivity::InvokeOnChangeVisibleState(bool isVisible) {
    // The native side may still call after Reset has emptied the list; nothing is then scheduled.
    if (VisibleStateHandlers().empty()) return;
    if (!isVisible) {
        VisibleStateHandlers().Emit(false);
        return;
    }
    // The relay captures nothing and looks at the list when it runs, so it reaches the handlers
    // connected at that moment, not those present when it was scheduled.
    general::Scheduler::Instance()->CallMethodWithDelay(
        general::SchedulerTarget(&RelayOwner()),
        general::SchedulerAction(std::function<void()>([] { VisibleStateHandlers().Emit(true); })), 0,
        /*isNeedUnscaledDeltaTime=*/false);
}

bool KvActivity::IsNeedUpdate() { return NativeActivity::CallStatic<bool>(std::string(METHOD_IS_NEED_TO_UPDATE)); }

void KvActivity::ProcessReferrer() { NativeActivity::CallStatic(std::string(METHOD_PROCESS_REFERRER)); }

// This and the getters below ask the native class on each call; no answer is kept here.
bool KvActivity::IsReferrerInfoValid() {
    return NativeActivity::CallStatic<bool>(std::string(METHOD_IS_REFERRER_INFO_VALID));
}

std::string KvActivity::ReferrerScheme() {
    return NativeActivity::CallStatic<std::string>(std::string(METHOD_GET_REFERRER_SCHEME));
}

std::string KvActivity::ReferrerInfo() {
    return NativeActivity::CallStatic<std::string>(std::string(METHOD_GET_REFERRER_INFO));
}

std::string KvActivity::ReferrerString() {
    return NativeActivity::CallStatic<std::string>(std::string(METHOD_GET_REFERRER_STRING));
}

}  // namespace modules::platform
