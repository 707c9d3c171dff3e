#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/cancellation.h"
#include "engine/base/handle.h"
#include "engine/base/tasks.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/platform/module_service.h"

namespace modules::http {
class IHttpGetResponse;
}

namespace modules::platform {

enum class Status { NOT_FOUND = 0, SUCCESS = 1, FAILED = 2 };

struct Address {
    std::string city;
    std::string country;
    std::string country_code;
    std::string postcode;
    std::string state;
};

struct Place {
    std::optional<Address> address{};
    double latitude = 0;
    double longitude = 0;
};

// The geo service's answer, read from its JSON: the status (as a number or its name) and, on success, the place.
struct PlaceResponse {
    Status status = Status::NOT_FOUND;
    std::optional<Place> place;

    // None when the text is not such an answer.
    static std::optional<PlaceResponse> Parse(std::string_view json);
};

// Finds the player's country once and keeps its code for the modules: at start, while no code is stored and the
// network is reachable, it asks the game's geo service and stores the code it returns. A stored code is never asked
// for again; an answer without one leaves the next start to ask. The lookup is sent as the start begins and its
// answer kept for the service's turn, so that its wait runs beside the other servers'.
class GeoService final : public general::abstraction::IGeoService,
                         public general::initialization_queue::IInitializableService,
                         public general::initialization_queue::IOutsideRequestService,
                         public engine::Trackable {
public:
    // The service's address and its Basic credential come from the application's services table.
    static constexpr std::string_view ServiceName = "geo";
    static constexpr std::string_view GeoUrl = "/geo";
    // How long the lookup waits for its answer, in seconds of game time, before the start goes on without it.
    static constexpr double TimeoutSeconds = 5;
    // The Basic credential, a setting of the services file; never logged.
    static std::string AuthKey();

    void Initialize(general::IStatisticsManager& statisticsManager, std::function<void(bool)> onComplete) override;
    void InitializeService(general::ioc::IServiceContainer& container, std::function<void()> onComplete,
                           InitializationErrorCallback onError) override;
    // Sends the lookup that the start's turn reads, when it would be sent then.
    void SendOutsideRequest() override;

    static void Describe(engine::TypeBuilder<GeoService>& type);

private:
    engine::Task<std::shared_ptr<http::IHttpGetResponse>> SendLookup();

    std::optional<engine::CancellationSource> cancellation_;
    engine::Task<std::shared_ptr<http::IHttpGetResponse>> lookup_;  // sent ahead of the service's turn
};

}  // namespace modules::platform
