#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/tasks.h"

namespace modules::general {

// Who the game runs on, as the analytics, store and update modules tell their services: a pseudonymous device id
// that stays the same for the installation, the operating system's version and the raw device identifier.
class DeviceInfo {
public:
    static constexpr std::string_view DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view DeviceIdKey = "deviceIdKey";
    // A build setting (BRAKKON_DEVICE_ID_SALT): ids made with another salt differ, so keep it once shipped.
    static std::string_view DeviceIdHashSalt();

    // The device's own identifier, as the host reads it from its stores; the host sets it once at start.
    static void SetDeviceUniqueIdentifier(std::string identifier);
    static std::string UUID();
    // The operating system's release text.
    static std::string OperationSystemVersion();

    // The stored id, or a new one (the salted SHA-1 of the lower-cased device identifier) that is stored. Runs at once
    // on the calling thread; a callback that is empty is skipped.
    static void RequestDeviceId(const std::function<void(const std::string&)>& callback);
    // The same as a task, complete at once; `delay` is the polling step in milliseconds of platforms that answer late.
    static engine::Task<std::string> RequestDeviceIdAsync(int delay);

    // Forgets the id known to this process (tests; the stored id stays).
    static void ForgetKnownId();
};

}  // namespace modules::general
