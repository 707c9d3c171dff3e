/*
 * Builds the table of service endpoints from a JSON file, checking each member before it is added.
 * The first mistake throws through Fail, so a caller gets no half-filled table. An oversized file
 * is the exception: it yields an empty table and a warning.
 */
#include "desktop/services_file.h"

#include "engine/base/log.h"
#include "engine/resources/json_reader.h"
#include "engine/storage/own_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace desktop {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("services file " + file.string() + ": " + what);
}

bool IsWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

engine::net::ServiceTable ReadServicesFile(const std::filesystem::path& file) {
    // No real services file comes near the limit; a giant is taken for a mistake that should not stop the game.
    std::error_code error;
    // When the size cannot be read, as for a missing file, the check is passed over and the
    // opening below reports the failure. A file of exactly the limit is still read.
    if (const auto size = std::filesystem::file_size(file, error); !error && size > engine::storage::kLargestOwnFile) {
        engine::log::Warning("Host", "the services file " + file.string() +
                                         " is larger than 1 MiB; the built-in services answer instead");
        return {};
    }
    std::ifstream stream(file);
    if (!stream) Fail(file, "cannot be read");
    std::stringstream text;
    text << stream.rdbuf();

    // The ordered kind keeps members as the file lists them, so the mistake reported is the first
    // one in the file.
    nlohmann::ordered_json document;
    try {
        document = engine::ParseContent(text.str());
    } catch (const std::runtime_error& error) {
        Fail(file, std::string("is not valid JSON: ") + error.what());
    }
    if (!document.is_object()) Fail(file, "must hold one object, with a member per service");

    engine::net::ServiceTable services;
    for (const auto& [name, member] : document.items()) {
        if (std::ranges::find(engine::net::kServiceNames, name) == engine::net::kServiceNames.end()) {
            Fail(file, "unknown service \"" + name + "\"");
        }
        if (!member.is_object()) Fail(file, name + " must be an object with an address and a credential");
        engine::net::ServiceEndpoint endpoint;
        for (const auto& [field, value] : member.items()) {
            if (field != "address" && field != "credential") Fail(file, name + "." + field + " is not a known field");
            // The message names the field and leaves out its value, which may be a credential.
            if (!value.is_string()) Fail(file, name + "." + field + " must be text");
            (field == "address" ? endpoint.address : endpoint.credential) = value.get<std::string>();
        }
        // An empty or absent address is allowed: a member with only a credential still gets an
        // entry, with its address empty.
        if (!endpoint.address.empty() && !IsWebAddress(endpoint.address)) {
            Fail(file, name + ".address must start with http:// or https://");
        }
        services.emplace(name, std::move(endpoint));
    }
    return services;
}

}  // namespace desktop
