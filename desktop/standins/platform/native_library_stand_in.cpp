/*
 * Keeps a table from class and method names to callable bodies and answers native calls out of it.
 * The constructor fills the table through Define, and other code may add, replace or remove
 * entries later. CallStatic looks an entry up, copies it and runs the copy; each body defined here
 * first passes its arguments through the checker below, whose error goes back to the caller. Some
 * bodies store callbacks that SetVisible and SetNetworkStatus call later. One lock guards the
 * table and this stored state, and it is released before a table entry or stored callback runs.
 */
#include "desktop/standins/platform/native_library_stand_in.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/log.h"
#include "modules/platform/kv_android_java_callback.h"

namespace desktop::standins {
namespace {

using modules::platform::NativeArgs;
using modules::platform::NativeCallError;
using modules::platform::NativeProxy;
using modules::platform::NativeTextArray;
using modules::platform::NativeValue;

constexpr const char* kNoAdvertisingId = "00000000-0000-0000-0000-000000000000";

std::string Key(const std::string& className, const std::string& methodName) { return className + "." + methodName; }

// The arguments of one call, checked as the device checks them: a wrong count or kind fails the call.
class Arguments {
public:
    // Checking the count here is what lets At and ProxyAt index without a bounds check, as long as
    // they ask for an index below count. The arguments are held by reference, so this object must
    // not outlive the call.
    Arguments(const NativeArgs& args, std::string method, std::size_t count) : args_(args), method_(std::move(method)) {
        if (args.size() != count) {
            throw NativeCallError(fmt::format("{} takes {} arguments, not {}", method_, count, args.size()));
        }
    }
    template <class T>
    const T& At(std::size_t index) const {
        // The kind must match exactly, with no conversion: a 32-bit integer does not pass where a
        // 64-bit one is asked for. The message counts from one, so index 0 is reported as argument
        // 1.
        if (const T* value = std::get_if<T>(&args_[index])) return *value;
        throw NativeCallError(fmt::format("{}: argument {} cannot be a {}", method_, index + 1,
                                          modules::platform::NativeKindName(args_[index])));
    }
    // A proxy, or none for the native null.
    NativeProxy ProxyAt(std::size_t index) const {
        if (std::holds_alternative<std::monostate>(args_[index])) return nullptr;
        return At<NativeProxy>(index);
    }

private:
    const NativeArgs& args_;
    std::string method_;
};

}  // namespace

// Several bodies capture this object's address, so they must not be run after it is gone.
NativeLibraryStandIn::NativeLibraryStandIn(DialogLayer* dialogs) : dialogs_(dialogs) {
    DefineActivity();
    DefineDevice();
    DefineAppHost();
}

void NativeLibraryStandIn::UseDialogs(DialogLayer* dialogs) {
    std::lock_guard guard(lock_);
    dialogs_ = dialogs;
}

// Returns a copy of the pointer, so the lock is not held while a caller draws with the layer. The
// layer is not owned here.
DialogLayer* NativeLibraryStandIn::dialogs() const {
    std::lock_guard guard(lock_);
    return dialogs_;
}

void NativeLibraryStandIn::DefineActivity() {
    const std::string activity = kActivityClass;
    Define(activity, "KvActivitySetDebugEnable", [](const NativeArgs& args) {
        Arguments call(args, "KvActivitySetDebugEnable", 1);
        engine::log::Info(kDeviceLogSource, call.At<bool>(0) ? "native debug output on" : "native debug output off");
        return NativeValue{};
    });
    Define(activity, "KvActivityShowToast", [this](const NativeArgs& args) {
        Arguments call(args, "KvActivityShowToast", 1);
        const std::string& text = call.At<std::string>(0);
        if (DialogLayer* layer = dialogs()) {
            layer->ShowToast(text);
        } else {
            engine::log::Info(kDeviceLogSource, "toast: " + text);
        }
        return NativeValue{};
    });
    Define(activity, "KvActivityShowPopup", [this](const NativeArgs& args) {
        Arguments call(args, "KvActivityShowPopup", 8);
        DialogRequest request{
            .title = call.At<std::string>(0), .message = call.At<std::string>(1), .cancelable = call.At<bool>(2)};
        const NativeTextArray& labels = call.At<NativeTextArray>(3);
        const bool boldAccept = call.At<bool>(7);
        // The device lays the neutral button out first, then the negative, then the positive one.
        constexpr std::array<std::size_t, 3> kOrder = {2, 1, 0};
        // Slot 0 is the accept button, and a slot's callback is argument 4 + slot. With the labels
        // "Yes" and "No", slot 2 is past the end and skipped, then "No" is added with argument 5
        // and "Yes" with argument 4.
        for (const std::size_t slot : kOrder) {
            if (slot >= labels.size() || !labels[slot]) continue;
            // Read only for a button that is shown, so the callback argument of a skipped slot is
            // not checked.
            NativeProxy proxy = call.ProxyAt(4 + slot);
            const bool accept = slot == 0;
            request.buttons.push_back(DialogButton{
                .label = *labels[slot],
                .onClick =
                    [proxy] {
                        // The proxy is captured by value because the click comes after this call
                        // has returned and its arguments may be gone. A button with a null proxy
                        // is still shown, and its click calls nothing.
                        if (proxy) proxy->OnCallback();
                    },
                .style = accept && boldAccept ? DialogButtonStyle::Primary : DialogButtonStyle::Secondary});
        }
        if (DialogLayer* layer = dialogs()) {
            layer->Show(std::move(request));
        } else {
            // With no layer there is nothing to click, so none of the button callbacks runs.
            engine::log::Info(kDeviceLogSource, "popup: " + request.title + ": " + request.message);
        }
        return NativeValue{};
    });
    Define(activity, "KvActivitySetCallbackChangeVisibleState", [this](const NativeArgs& args) {
        Arguments call(args, "KvActivitySetCallbackChangeVisibleState", 1);
        std::lock_guard guard(lock_);
        // There is one callback at a time: a new one replaces the last, and null stops the
        // reports.
        visibilityCallback_ = call.ProxyAt(0);
        return NativeValue{};
    });
    // The desktop build is the newest there is, and was not installed from a store link.
    Define(activity, "KvActivityIsNeedToUpdate", [](const NativeArgs& args) {
        Arguments call(args, "KvActivityIsNeedToUpdate", 0);
        return NativeValue{false};
    });
    Define(activity, "KvActivityProcessReferrer", [](const NativeArgs& args) {
        Arguments call(args, "KvActivityProcessReferrer", 0);
        return NativeValue{};
    });
    Define(activity, "KvActivityGetIsReferrerInfoValid", [](const NativeArgs& args) {
        Arguments call(args, "KvActivityGetIsReferrerInfoValid", 0);
        return NativeValue{false};
    });
    for (const char* method :
         {"KvActivityGetReferrerScheme", "KvActivityGetReferrerInfo", "KvActivityGetReferrerString"}) {
        Define(activity, method, [method](const NativeArgs& args) {
            Arguments call(args, method, 0);
            return NativeValue{std::string()};
        });
    }
}

void NativeLibraryStandIn::DefineDevice() {
    Define(kReachabilityClass, "KvNetworkReachabilityInit", [this](const NativeArgs& args) {
        Arguments call(args, "KvNetworkReachabilityInit", 1);
        std::lock_guard guard(lock_);
        // Registering reports nothing by itself. The callback first hears a status at the next
        // SetNetworkStatus; until then the current one has to be asked for.
        reachabilityCallback_ = call.ProxyAt(0);
        return NativeValue{};
    });
    Define(kReachabilityClass, "KvNetworkReachabilityNetworkStatus", [this](const NativeArgs& args) {
        Arguments call(args, "KvNetworkReachabilityNetworkStatus", 0);
        return NativeValue{static_cast<std::int32_t>(networkStatus())};
    });
    Define(kVibrationClass, "KvVibrationManagerPlayVibration", [](const NativeArgs& args) {
        Arguments call(args, "KvVibrationManagerPlayVibration", 3);
        engine::log::Info(kDeviceLogSource,
                          fmt::format("vibration of {} ms at amplitude {}{}", call.At<std::int64_t>(0),
                                      call.At<std::int32_t>(1), call.At<bool>(2) ? " (low)" : ""));
        return NativeValue{};
    });
    Define(kUtilitiesClass, "UtilitiesGetMetaDataInt", [](const NativeArgs& args) {
        Arguments call(args, "UtilitiesGetMetaDataInt", 1);
        (void)call.At<std::string>(0);
        // The argument is only checked to be text; whatever it names, the answer is 0.
        return NativeValue{std::int32_t{0}};
    });
    // A desktop has no advertising identifier: it answers as a device on which the player limited ad tracking.
    for (const char* method : {"UtilitiesGetGooglePlayAdvertisingId", "UtilitiesGetAmazonAdvertisingId"}) {
        Define(kUtilitiesClass, method, [method](const NativeArgs& args) {
            Arguments call(args, method, 0);
            return NativeValue{std::string(kNoAdvertisingId)};
        });
    }
    Define(kUtilitiesClass, "UtilitiesGetAndroidId", [](const NativeArgs& args) {
        Arguments call(args, "UtilitiesGetAndroidId", 0);
        return NativeValue{std::string()};
    });
    // The window turns with nobody's wrist: the setting reads as "auto-rotate on", which changes nothing.
    Define(kSystemSettingsClass, "getInt", [](const NativeArgs& args) {
        Arguments call(args, "getInt", 1);
        return NativeValue{std::int32_t{call.At<std::string>(0) == "accelerometer_rotation" ? 1 : 0}};
    });
}

void NativeLibraryStandIn::DefineAppHost() {
    // The older notification module's notifications are logged, as the current module's are.
    Define(kLegacyNotificationClass, "KvNotificationInit", [](const NativeArgs& args) {
        Arguments call(args, "KvNotificationInit", 0);
        engine::log::Info(kDeviceLogSource, "legacy notifications ready");
        return NativeValue{};
    });
    Define(kLegacyNotificationClass, "KvNotificationScheduleLocalNotification", [](const NativeArgs& args) {
        Arguments call(args, "KvNotificationScheduleLocalNotification", 12);
        // Reads a null text as empty, so optional texts may be left out, while another kind still
        // fails the call. Only the arguments that are logged are checked for their kind; the rest
        // just count towards the twelve.
        const auto text = [&](std::size_t index) {
            return std::holds_alternative<std::monostate>(args[index]) ? std::string() : call.At<std::string>(index);
        };
        engine::log::Info(kDeviceLogSource,
                          fmt::format("legacy notification {} \"{}\" at {}, every {} days: {}: {}", text(0), text(1),
                                      text(9), call.At<std::int32_t>(10), text(5), text(7)));
        return NativeValue{};
    });
    Define(kLegacyNotificationClass, "KvNotificationCancelAllLocalNotificationWithKey", [](const NativeArgs& args) {
        Arguments call(args, "KvNotificationCancelAllLocalNotificationWithKey", 1);
        engine::log::Info(kDeviceLogSource, "legacy notifications " + call.At<std::string>(0) + " cancelled");
        return NativeValue{};
    });
    Define(kAppHostClass, "run", [this](const NativeArgs& args) {
        Arguments call(args, "run", 0);
        std::lock_guard guard(lock_);
        ++hostRuns_;
        return NativeValue{};
    });
    for (const auto& [method, folderName] :
         {std::pair{"getInternalStoragePath", "internal"}, std::pair{"getCacheStoragePath", "cache"}}) {
        Define(kStorageServiceClass, method, [this, method, folderName](const NativeArgs& args) {
            Arguments call(args, method, 0);
            std::lock_guard guard(lock_);
            // Fails rather than joining onto an empty path, which would give the relative folder
            // "internal" or "cache". The folder is read at each call, so it may be set after
            // construction: "/data" then gives "/data/cache". The path is only put together here,
            // not created on disk.
            if (storageFolder_.empty()) throw NativeCallError(std::string(method) + ": the device has no storage");
            return NativeValue{(storageFolder_ / folderName).string()};
        });
    }
}

void NativeLibraryStandIn::UseStorageFolder(const std::filesystem::path& folder) {
    std::lock_guard guard(lock_);
    storageFolder_ = folder;
}

int NativeLibraryStandIn::hostRuns() const {
    std::lock_guard guard(lock_);
    return hostRuns_;
}

NativeValue NativeLibraryStandIn::CallStatic(const std::string& className, const std::string& methodName,
                                             const NativeArgs& args) {
    Method method;
    {
        std::lock_guard guard(lock_);
        if (Method* found = Find(className, methodName)) {
            // Copied so that the body can run after the lock is released, even if another thread
            // replaces or removes the entry meanwhile.
            method = *found;
        } else {
            const std::string key = Key(className, methodName);
            // The insert succeeds only for a name not seen before, so the warning appears once
            // while the error below is thrown at each call. Names are never taken out of this set,
            // so a method defined later and then removed again fails without a second warning.
            if (reportedMissing_.insert(key).second) {
                engine::log::Warning(kDeviceLogSource, "the native method " + key + " is not available on this device");
            }
            throw NativeCallError("no method " + methodName + " in class " + className);
        }
    }
    // Runs unlocked, so a slow body does not hold up other threads' calls, and a body may itself
    // define, remove or call methods.
    return method(args);
}

void NativeLibraryStandIn::Define(const std::string& className, const std::string& methodName, Method method) {
    std::lock_guard guard(lock_);
    // Assigning replaces an existing entry, which is how a built-in answer can be overridden. A
    // call already under way finishes with its own copy of the old one.
    methods_[Key(className, methodName)] = std::move(method);
}

void NativeLibraryStandIn::Remove(const std::string& className, const std::string& methodName) {
    std::lock_guard guard(lock_);
    // Removing a name that the table lacks does nothing.
    methods_.erase(Key(className, methodName));
}

// The caller must hold the lock and use the pointer before letting it go, since removing the entry
// would leave it dangling. Null means that there is no such method.
NativeLibraryStandIn::Method* NativeLibraryStandIn::Find(const std::string& className, const std::string& methodName) {
    auto found = methods_.find(Key(className, methodName));
    return found == methods_.end() ? nullptr : &found->second;
}

void NativeLibraryStandIn::SetVisible(bool visible) {
    NativeProxy callback;
    {
        std::lock_guard guard(lock_);
        // Copied under the lock and called after it, so the callback may register another or call
        // into the device. The visible state is not stored, so a change made before a callback is
        // registered is not reported later.
        callback = visibilityCallback_;
    }
    if (callback) callback->OnCallback(visible);
}

void NativeLibraryStandIn::SetNetworkStatus(int status) {
    NativeProxy callback;
    {
        std::lock_guard guard(lock_);
        // Stored before the callback runs, so a callback that asks for the status already reads
        // the new one. The callback is told even when the value has not changed, and the value is
        // passed on without a range check.
        networkStatus_ = status;
        callback = reachabilityCallback_;
    }
    if (callback) callback->OnCallback(static_cast<std::int32_t>(status));
}

int NativeLibraryStandIn::networkStatus() const {
    std::lock_guard guard(lock_);
    return networkStatus_;
}

}  // namespace desktop::standins
