/*
 * Reads the A/B test data during start-up and answers the queue through one of two callbacks. Data
 * that switches the application off leads to a popup, an error log and onError; every other
 * outcome leads to onComplete.
 */
#include "modules/framework/runtime/remote_availability_service.h"

#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

void RemoteAvailabilityService::Describe(engine::TypeBuilder<RemoteAvailabilityService>& type) {
    type.Name("Modules.General.RemoteAvailabilityService").Base<initialization_queue::IInitializableService>();
    type.Constructor<>().Attribute(initialization_queue::InitQueueServiceAttribute(3));
}

void RemoteAvailabilityService::InitializeService(
    ioc::IServiceContainer& container, std::function<void()> onComplete,
    std::function<void(IInitializableService&, initialization_queue::InitializationStatus)> onError) {
    if (const auto abTest = ioc::GetService<abstraction::IAbTestService>(container)) {
        // A missing A/B test service or missing data counts as allowed; only data that is present
        // with the flag off blocks the game.
        const auto data = abTest->GetTestData<abstraction::RemoteAvailabilityAbTestData>();
        if (data && !data->IsApplicationEnabled) {
            // The popup is optional: without a popup service the failure is still logged and
            // reported.
            if (const auto popups = Services::GetService<abstraction::ISystemPopupService>()) {
                popups->ShowPopupWithoutButtons("Error", "Sorry, this game is unavailable in your country");
            }
            CustomDebug::LogError("Application is not allowed to run");
            if (onError) onError(*this, initialization_queue::InitializationStatus::Failed);
            // Leaving here keeps onComplete from following onError.
            return;
        }
    }
    CustomDebug::Log("Application is allowed to run");
    if (onComplete) onComplete();
}

}  // namespace modules::general
