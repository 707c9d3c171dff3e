#include "modules/framework/runtime/device_info.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <sys/utsname.h>

#include "modules/framework/runtime/hash_utilities.h"
#include "modules/framework/runtime/storage_utility.h"

#ifndef BRAKKON_DEVICE_ID_SALT
#error "BRAKKON_DEVICE_ID_SALT is set by the build"
#endif

namespace modules::general {

namespace {

struct Known {
    std::mutex lock;
    std::string deviceId;
    std::string identifier;
};

Known& KnownDevice() {
    static Known known;
    return known;
}

}  // namespace

std::string_view DeviceInfo::DeviceIdHashSalt() { return BRAKKON_DEVICE_ID_SALT; }

void DeviceInfo::SetDeviceUniqueIdentifier(std::string identifier) {
    auto& state = KnownDevice();
    const std::lock_guard lock(state.lock);
    state.identifier = std::move(identifier);
}

std::string DeviceInfo::UUID() {
    auto& state = KnownDevice();
    const std::lock_guard lock(state.lock);
    return state.identifier;
}

std::string DeviceInfo::OperationSystemVersion() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return name.release;
}

void DeviceInfo::RequestDeviceId(const std::function<void(const std::string&)>& callback) {
    std::string id;
    {
        auto& state = KnownDevice();
        const std::lock_guard lock(state.lock);
        if (state.deviceId.empty()) state.deviceId = StorageUtility::Instance().Load(DeviceIdKey);
        if (state.deviceId.empty()) {
            std::string identifier = state.identifier;
            std::transform(identifier.begin(), identifier.end(), identifier.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            state.deviceId = HashUtilities::Sha1Hash(identifier, DeviceIdHashSalt());
            StorageUtility::Instance().Save(DeviceIdKey, state.deviceId);
        }
        id = state.deviceId;
    }
    if (callback) callback(id);
}

engine::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int) {
    try {
        std::string answer;
        RequestDeviceId([&answer](const std::string& id) { answer = id; });
        return engine::Task<std::string>::FromResult(std::move(answer));
    } catch (...) {
        return engine::Task<std::string>::FromError(std::current_exception());
    }
}

void DeviceInfo::ForgetKnownId() {
    auto& state = KnownDevice();
    const std::lock_guard lock(state.lock);
    state.deviceId.clear();
}

}  // namespace modules::general
