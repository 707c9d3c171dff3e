#pragma once

#include <string_view>

namespace engine::net {
class HttpClient;
}

namespace desktop::standins {

// Answers the A/B manifest request in process when the services file gives the A/B server no address: the first
// time with an empty manifest and its entity tag, and with "not modified" whenever the request carries that tag, so
// that a player stays out of every test and start-up never waits.
class AbTestStandIn {
public:
    static constexpr std::string_view ServiceName = "abTest";
    static constexpr std::string_view EntityTag = "empty-manifest-1";
    static constexpr std::string_view EmptyManifest = R"({"config":null,"ab_test":null})";

    // Registers the stand-in with the client, replacing any earlier one.
    static void Register(engine::net::HttpClient& client);
};

}  // namespace desktop::standins
