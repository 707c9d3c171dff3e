#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/cancellation.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request to a web server or to a service's stand-in. Time-outs are in seconds of the game's unscaled time;
// none means that the request waits as long as the server takes.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url{};
    HttpHeaders headers{};  // sent in this order, e.g. If-None-Match with an entity tag, or Authorization
    std::string body{};     // sent with a POST
    std::optional<std::filesystem::path> outputFile{};  // the body of the answer goes to this file instead of memory
    std::optional<double> connectTimeout{};
    std::optional<double> totalTimeout{};
    CancellationToken cancellation{};  // cancelling it calls the request off at the next poll
    // An answer whose body is longer is refused with HttpError::TooLarge, so that a hostile or broken server cannot
    // fill the game's memory; a service whose answers are larger (the A/B manifest) raises it.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr std::size_t kDefaultMaxBodyBytes = 64 * 1024;
};

// Why a request got no answer from the server.
enum class HttpError {
    None,            // the server answered; see the status
    Network,         // no connection, a broken one, or a certificate that does not verify
    Timeout,         // a time-out ran out
    Cancelled,       // the caller called it off
    RefusedAddress,  // not opened: neither http nor https, a line break in it, or a credential over plain http
    File,            // the answer could not be written to the output file
    TooLarge,        // the answer's body was longer than the request allows
};
const char* ToString(HttpError error);

// What came back. A status of 400 or more is an answer like any other; only `error` says that none came.
struct HttpResponse {
    int status = 0;  // 0 when there was no answer
    HttpError error = HttpError::None;
    std::string errorMessage{};
    HttpHeaders headers{};
    std::string body{};                                 // empty when the body went to a file
    std::optional<std::filesystem::path> outputFile{};  // where the body went, when the request asked for a file

    bool answered() const { return error == HttpError::None; }
    // The first response header of that name, in any case; none when there is no such header.
    const std::string* Header(std::string_view name) const;
};

}  // namespace engine::net
