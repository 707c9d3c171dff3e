#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/base/tasks.h"
#include "engine/net/http_types.h"
#include "engine/net/services.h"

namespace engine::net {

// How a stand-in answers a request for its service. It is called on the main thread at the first poll after the
// request was made, and answers at once.
using StandInHandler = std::function<HttpResponse(const HttpRequest&)>;

// What a test can make a stand-in do instead of answering.
enum class StandInFault {
    None,
    ServerError,   // answers 500
    NetworkError,  // answers nothing, as a lost connection does
    NoAnswer,      // never answers; only a time-out or a cancellation ends the request
};

// The game's way to the web, and to the stand-ins of the outside services that have no address. Everything happens
// on the main thread: the frame loop calls Poll() once a frame, which moves the transfers on without waiting and
// answers every request exactly once, through its callback, unless the request's owner has died by then.
// Time-outs count the game's unscaled time, so that under a virtual clock a five-second time-out is five virtual
// seconds; a request's time starts at the poll before it was made.
// Only http and https addresses are opened, and certificates are verified. A request that carries a credential (an
// Authorization header) goes only over https, and a redirect never leads from https to http. An address with a line
// break in it is refused without being written to the log, where it could forge lines.
// libcurl and the TLS library under it are loaded with the first request that leaves the process: a game whose
// services are all stand-ins never has them in memory.
class HttpClient {
public:
    using RequestId = std::uint64_t;

    explicit HttpClient(ServiceTable services = {});
    ~HttpClient();  // drops what is under way without calling anyone
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The address a service's requests are built on: the one the services file gives, or else the in-process
    // address of its stand-in, so that the game makes the same request either way.
    std::string AddressOf(std::string_view service) const;
    // The service's credential from the services file; empty when it has none.
    std::string CredentialOf(std::string_view service) const;

    // Cuts the game off the network, as the driver's `network off` does: from the next poll, every request, under
    // way or new, to a server or a stand-in, ends with HttpError::Network until the network is back.
    void SetNetworkCut(bool cut);
    bool networkCut() const;

    // For tests, which stand up servers without certificates: lets a credential go over plain http to 127.0.0.1.
    void AllowCredentialsOverPlainLoopback(bool allowed);
    // For tests, which make their own certificate for a server on loopback: servers are verified against the
    // certificates of this PEM file instead of the system's authorities.
    void TrustCertificatesOf(std::filesystem::path file);

    // Stands in for a service that has no address. Registering again replaces the handler.
    void RegisterStandIn(std::string_view service, StandInHandler handler);
    void SetStandInFault(std::string_view service, StandInFault fault);

    // Starts a request; `onDone` receives its response at a later poll. A dead owner is never called.
    RequestId Send(HttpRequest request, Owner owner, std::function<void(HttpResponse)> onDone);
    RequestId Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
        return Send(std::move(request), Owner(), std::move(onDone));
    }
    // The same as a task, for a coroutine to await: it succeeds with the response, or ends cancelled when the request
    // was called off.
    Task<HttpResponse> SendAsync(HttpRequest request);
    // Calls a request off, as cancelling its token does: at the next poll its transfer stops and it is answered
    // with HttpError::Cancelled. Cancelling one that has ended, or twice, does nothing.
    void Cancel(RequestId id);

    // Once a frame, on the main thread, with the game's unscaled time in seconds.
    void Poll(double unscaledSeconds);
    // Requests not answered yet.
    std::size_t pending() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
