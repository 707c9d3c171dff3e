/*
 * Registers a handler that answers like a web server holding one fixed document, telling by the
 * entity tag whether the caller already has it.
 */
#include "desktop/standins/abtest/ab_test_stand_in.h"

#include <string>

#include "engine/net/http_client.h"

namespace desktop::standins {

void AbTestStandIn::Register(engine::net::HttpClient& client) {
    client.RegisterStandIn(ServiceName, [](const engine::net::HttpRequest& request) {
        const std::string quotedTag = "\"" + std::string(EntityTag) + "\"";
        engine::net::HttpResponse response;
        response.headers = {{"ETag", quotedTag}};
        bool modified = true;
        for (const auto& [name, value] : request.headers) {
            // The tag matches with or without its quotes, but otherwise exactly: a list of tags or
            // a W/ prefix gets the full 200 answer.
            if (name == "If-None-Match" && (value == quotedTag || value == EntityTag)) modified = false;
        }
        if (modified) {
            response.status = 200;
            response.headers.emplace_back("Content-Type", "application/json");
            response.body = std::string(EmptyManifest);
        } else {
            response.status = 304;
        }
        return response;
    });
}

}  // namespace desktop::standins
