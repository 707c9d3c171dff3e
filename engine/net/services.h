#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace engine::net {

// Where one outside service lives, as the services file gives it. An empty address means that the service is
// answered in process by its stand-in. The credential is a secret: it goes into requests, never into the log.
struct ServiceEndpoint {
    std::string address;
    std::string credential;
};

// The outside services that the game knows by name.
inline constexpr std::array<std::string_view, 5> kServiceNames = {"serverTime", "abTest", "geo", "storePage",
                                                                  "purchaseReport"};

// The outside services by name, as read from the services file; a service that is missing has no address.
using ServiceTable = std::map<std::string, ServiceEndpoint, std::less<>>;

}  // namespace engine::net
