#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/signal.h"

namespace modules::general::abstraction {
struct RemoteAvailabilityAbTestData;
}

namespace game {

class AdvertisingAbTestData;
class InGameAbTestData;
class PrefsService;

// The bridge between the game and the modules: it owns the game's A/B test data, gives the modules the settings only
// the game knows (the analytics back ends, the A/B project and its test data, the ad networks and placements, the
// purchase parameters), starts the module initialization queue and, once the queue is through, lets the ad module
// hear the player's progress and tells the entry object.
class ServiceInitialization {
public:
    // Stored once the player has closed the subscription offer that the game opens with.
    static constexpr const char* kSubscriptionBuyPopupClosed = "subscription_buy_popup_closed";
    // The content address of the initialization queue's configuration.
    static constexpr const char* kQueueConfiguration = "InitializationQueueConfiguration";

    ServiceInitialization();
    ~ServiceInitialization();
    ServiceInitialization(const ServiceInitialization&) = delete;
    ServiceInitialization& operator=(const ServiceInitialization&) = delete;

    // How the game tells the player that it cannot start (title, message): a window of the host's. Unset, the
    // problem is only logged.
    static void UseProblemWindow(std::function<void(const std::string&, const std::string&)> show);

    const InGameAbTestData& inGameAbTestData() const { return *inGameAbTestData_; }
    engine::Signal<>& OnServicesInitialized() { return onServicesInitialized_; }

    // Registers the module settings, which answer from the game's settings given, and starts the queue; without a
    // readable queue configuration the modules never start and the game stays on its loading screen, with a window
    // saying why. The settings must outlive this object.
    void Initialize(PrefsService& prefs);

private:
    void OnInitQueueComplete();

    std::shared_ptr<AdvertisingAbTestData> advertisingAbTestData_;
    std::shared_ptr<InGameAbTestData> inGameAbTestData_;
    std::shared_ptr<modules::general::abstraction::RemoteAvailabilityAbTestData> remoteAvailabilityAbTestData_;
    engine::Signal<> onServicesInitialized_;
};

}  // namespace game
