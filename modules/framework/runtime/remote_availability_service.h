#pragma once

#include "modules/framework/startup/initializable_service.h"

namespace modules::general {

// A start-up gate: when the remote configuration switches the game off for the player's region, it shows a message
// and stops the module start-up, so the game does not start.
class RemoteAvailabilityService final : public initialization_queue::IInitializableService {
public:
    void InitializeService(
        ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService&, initialization_queue::InitializationStatus)> onError) override;

    static void Describe(engine::TypeBuilder<RemoteAvailabilityService>& type);
};

}  // namespace modules::general
