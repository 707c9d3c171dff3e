#pragma once

#include <functional>
#include <string>

#include "engine/base/tasks.h"
#include "modules/framework/utilities/date_time.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The contracts of the platform services that other modules resolve: the true time, the advertising identifier and
// the update check.
namespace modules::platform {

// An estimate of the true UTC time that a device clock turned back cannot move backwards.
class IServerTimeChecker {
public:
    virtual ~IServerTimeChecker() = default;
    // The true time as last checked, never earlier than the last true time seen.
    virtual general::DateTime CheckedDate() const = 0;
    // The device's UTC time corrected by the offset measured at the last successful check.
    virtual general::DateTime RealUtcTime() const = 0;

    static void Describe(engine::TypeBuilder<IServerTimeChecker>& type);
};

// The device's advertising identifier, fetched once and cached.
class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;
    virtual void GetAdvertisingIdentifier(std::function<void(const std::string&)> callback,
                                          bool shouldResetCachedId) = 0;
    // Waits in steps of `delay` milliseconds of game time for the answer.
    virtual engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) = 0;
    virtual void Initialize() = 0;

    static void Describe(engine::TypeBuilder<IAdvertisingIdentifier>& type);
};

// Asks the player to update when the store sells a version that this one should give way to.
class IInAppUpdateChecker {
public:
    virtual ~IInAppUpdateChecker() = default;
    // The callback hears true once the game may go on.
    virtual void CheckForUpdates(std::function<void(bool)> callback) = 0;

    static void Describe(engine::TypeBuilder<IInAppUpdateChecker>& type);
};

}  // namespace modules::platform
