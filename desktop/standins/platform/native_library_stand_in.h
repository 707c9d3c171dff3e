#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "modules/platform/native_library.h"

namespace desktop::standins {

class DialogLayer;

// What the stand-ins of the phone itself name as their source in the log.
inline constexpr std::string_view kDeviceLogSource = "Device";

// The phone's native library on the desktop: a table of its classes' static methods by name, each taking and giving
// what the device's would. The activity's popups and toasts are drawn by the dialog layer, vibrations are logged,
// the network is always reachable and the install referrer is empty. A method that the table lacks is logged once and
// fails as a missing native method does. It keeps the callbacks that the modules hand it, so that the application
// (and a test) can tell the modules what the device would: that the game was hidden or shown, or that the network
// changed.
class NativeLibraryStandIn final : public modules::platform::INativeLibrary {
public:
    using Method = std::function<modules::platform::NativeValue(const modules::platform::NativeArgs&)>;

    // Without a dialog layer the popups and toasts are only logged.
    explicit NativeLibraryStandIn(DialogLayer* dialogs);
    void UseDialogs(DialogLayer* dialogs);

    modules::platform::NativeValue CallStatic(const std::string& className, const std::string& methodName,
                                              const modules::platform::NativeArgs& args) override;

    // Adds or replaces a method; `Remove` takes one out, as a device without it would be.
    void Define(const std::string& className, const std::string& methodName, Method method);
    void Remove(const std::string& className, const std::string& methodName);

    // What the device would report to the modules: the application hidden or shown, the network changed
    // (0 none, 1 mobile data, 2 Wi-Fi).
    void SetVisible(bool visible);
    // Where the application host's storage keeps its internal and cache folders: "internal" and "cache" in this
    // folder. Until it is set the device has no storage to give.
    void UseStorageFolder(const std::filesystem::path& folder);
    // How many times the application host's native side was told to run.
    int hostRuns() const;
    void SetNetworkStatus(int status);
    int networkStatus() const;

    static constexpr const char* kActivityClass = "com.orvanite.KvActivity.KvActivity";
    static constexpr const char* kReachabilityClass = "com.orvanite.KvNetworkReachability.KvNetworkReachability";
    static constexpr const char* kVibrationClass = "com.orvanite.KvVibrationManager.KvVibrationManager";
    static constexpr const char* kUtilitiesClass = "com.orvanite.Utilities.Utilities";
    static constexpr const char* kSystemSettingsClass = "android.provider.Settings$System";
    static constexpr const char* kLegacyNotificationClass = "com.orvanite.KvNotificationManager.KvNotificationManager";
    static constexpr const char* kAppHostClass = "org.vessa.foundation.apphost.AppHost";
    static constexpr const char* kStorageServiceClass = "org.vessa.foundation.storage.StorageService";

private:
    void DefineActivity();
    void DefineDevice();
    void DefineAppHost();
    Method* Find(const std::string& className, const std::string& methodName);

    DialogLayer* dialogs() const;

    DialogLayer* dialogs_;
    mutable std::recursive_mutex lock_;
    std::map<std::string, Method> methods_;
    std::set<std::string> reportedMissing_;
    modules::platform::NativeProxy visibilityCallback_;
    modules::platform::NativeProxy reachabilityCallback_;
    int networkStatus_ = 2;
    std::filesystem::path storageFolder_;
    int hostRuns_ = 0;
};

}  // namespace desktop::standins
