/*
 * Turns GET, POST and file download requests into exchanges over the engine's web client. The
 * client makes request objects that share its header map; on sending, each builds an engine
 * request with its URL and limits, adds what its kind needs and passes it to SendWebRequestAsync.
 * That helper sends the headers, turns a cancellation into an exception and returns any other
 * outcome as a response. The answer's headers are then put in a uniform form, so that the entity
 * tag can be found under one name.
 */
#include "modules/analytics/http/engine_http_client.h"

#include <filesystem>
#include <system_error>

#include "engine/net/http_client.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::http {
namespace {

using general::CustomDebug;

// Compares without regard to letter case, as HTTP header names require.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative values, which a plain
        // char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// For "abc" with its quotes, first is 1 and last is 3, so three characters are taken from index 1.
// A value that is empty or made only of quotes gives an empty string.
std::string StripQuotes(std::string value) {
    const auto first = value.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = value.find_last_not_of('"');
    return value.substr(first, last - first + 1);
}

// The answer's headers by name; the entity tag is kept under "ETag" without the quotes around it, however the
// server spelled the header's name.
HttpHeaderMap GetResponseHeaders(const engine::net::HttpResponse& response) {
    HttpHeaderMap headers;
    // A header that occurs more than once keeps the last value seen.
    for (const auto& [name, value] : response.headers) headers[name] = value;
    if (const auto* tag = response.Header("ETag")) {
        std::string stripped = StripQuotes(*tag);
        // Every spelling is removed before the one entry is written, so that an "etag" from the
        // server cannot remain beside "ETag" with its quotes on.
        std::erase_if(headers, [](const auto& entry) { return SameName(entry.first, "ETag"); });
        headers["ETag"] = std::move(stripped);
    }
    return headers;
}

// The exact lookup is enough because GetResponseHeaders has already settled the spelling. No
// header gives nullopt, while a tag made only of quotes gives an empty string.
std::optional<std::string> ETagOf(const HttpHeaderMap& headers) {
    const auto found = headers.find("ETag");
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

// One exchange with the server: the request's headers go out, the answer comes back on a later frame, and a
// cancelled token calls the transfer off at once and ends the exchange cancelled.
engine::Task<engine::net::HttpResponse> SendWebRequestAsync(engine::net::HttpRequest request, HttpHeaderMap headers,
                                                            engine::CancellationToken token) {
    for (const auto& [name, value] : headers) request.headers.emplace_back(name, value);
    request.cancellation = token;
    auto response = co_await HttpEnvironment::client().SendAsync(std::move(request));
    // Only a cancellation is thrown. Other failures are logged and returned, so callers have to
    // look at the status.
    if (response.error == engine::net::HttpError::Cancelled) throw engine::TaskCancelledError();
    if (!response.answered()) CustomDebug::LogError("Network exception");
    co_return response;
}

// The error_code overload reports failure without throwing, so this can be called inside a catch
// block without replacing the exception being handled.
void DeleteQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

// Trailing slashes are dropped because GetCompleteUrl appends paths that bring their own: an
// endpoint ending in "/" joined with "/status" would otherwise contain a double slash.
EngineHttpClient::EngineHttpClient(std::string endpoint, RequestLimits limits)
    : endpoint_(std::move(endpoint)), limits_(limits) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

std::string EngineHttpClient::GetCompleteUrl(const std::string& url) const {
    if (!url.empty() && url.front() == '/') return endpoint_ + url;
    return url;
}

std::shared_ptr<IHttpGetRequest> EngineHttpClient::Get(const std::string& url) {
    // The weak pointer means that a request does not keep its client alive; httpClient() gives
    // null once the client is gone. The header map is shared and outlives it for as long as a
    // request holds it.
    return std::make_shared<HttpGetRequest>(weak_from_this(), headers_, limits_, GetCompleteUrl(url));
}

std::shared_ptr<IHttpPostRequest> EngineHttpClient::Post(const std::string& url, std::string postData) {
    return std::make_shared<HttpPostRequest>(weak_from_this(), headers_, limits_, GetCompleteUrl(url),
                                             std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> EngineHttpClient::DownloadFile(const std::string& url,
                                                                         std::string outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(weak_from_this(), headers_, limits_, GetCompleteUrl(url),
                                                     std::move(outputPath));
}

// A null map is replaced by an empty one of the request's own, so headers_ can be dereferenced
// everywhere.
EngineHttpClient::HttpRequest::HttpRequest(std::weak_ptr<IHttpClient> client,
                                           std::shared_ptr<HttpHeaderMap> clientHeaders, RequestLimits limits,
                                           std::string url)
    : client_(std::move(client)),
      headers_(clientHeaders ? std::move(clientHeaders) : std::make_shared<HttpHeaderMap>()),
      limits_(limits),
      url_(std::move(url)) {}

// Runs on each send, not when the request is made, so parameters added in between are included and
// a repeated send builds its URL afresh.
engine::net::HttpRequest EngineHttpClient::HttpRequest::NewRequest() const {
    return engine::net::HttpRequest{
        .url = BuildUrl(), .totalTimeout = limits_.timeoutSeconds, .maxBodyBytes = limits_.maxBodyBytes};
}

std::string EngineHttpClient::HttpRequest::BuildUrl() const {
    if (parameters_.empty()) return url_;
    std::string built = url_ + "?";
    for (const auto& [key, value] : parameters_) built += key + "=" + value + "&";
    // Each pair adds "&" after itself: a=1 and b=2 give "?a=1&b=2&", and this removes the last
    // one. The early return above ensures that there is one to remove.
    built.pop_back();
    return built;
}

engine::Task<std::shared_ptr<IHttpGetResponse>> EngineHttpClient::HttpGetRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    engine::net::HttpRequest request = NewRequest();
    // The headers are copied for this exchange, so changes to the shared map during the wait do
    // not touch it. No member is read after the wait.
    const auto response = co_await SendWebRequestAsync(std::move(request), *headers_, cancellationToken);
    co_return std::make_shared<HttpGetResponse>(response.status, GetResponseHeaders(response), response.body);
}

EngineHttpClient::HttpPostRequest::HttpPostRequest(std::weak_ptr<IHttpClient> client,
                                                   std::shared_ptr<HttpHeaderMap> clientHeaders, RequestLimits limits,
                                                   std::string url, std::string postData)
    : HttpRequest(std::move(client), std::move(clientHeaders), limits, std::move(url)),
      postData_(std::move(postData)) {}

engine::Task<std::shared_ptr<IHttpPostResponse>> EngineHttpClient::HttpPostRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    engine::net::HttpRequest request = NewRequest();
    request.method = engine::net::HttpMethod::Post;
    // Copied, not moved, so that the same request can be sent again with its body.
    request.body = postData_;
    // The default content type goes into a copy; written to the shared map, it would also go out
    // with the client's later requests of other kinds.
    HttpHeaderMap headers = *headers_;
    if (!headers.contains("Content-Type")) headers["Content-Type"] = "application/json";
    const auto response = co_await SendWebRequestAsync(std::move(request), std::move(headers), cancellationToken);
    co_return std::make_shared<HttpPostResponse>(response.status, GetResponseHeaders(response), response.body);
}

EngineHttpClient::HttpDownloadFileRequest::HttpDownloadFileRequest(std::weak_ptr<IHttpClient> client,
                                                                   std::shared_ptr<HttpHeaderMap> clientHeaders,
                                                                   RequestLimits limits, std::string url,
                                                                   std::string outputPath)
    : HttpRequest(std::move(client), std::move(clientHeaders), limits, std::move(url)),
      outputPath_(std::move(outputPath)) {}

engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> EngineHttpClient::HttpDownloadFileRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    engine::net::HttpRequest request = NewRequest();
    request.outputFile = std::filesystem::path(outputPath_);
    // Taken into the coroutine before the wait, so that the clean-up and the response do not
    // depend on the request object still being there.
    const std::string outputPath = outputPath_;
    engine::net::HttpResponse response;
    try {
        response = co_await SendWebRequestAsync(std::move(request), *headers_, cancellationToken);
    } catch (...) {
        // A cancelled or failed transfer may leave part of a file, which has to go before the
        // exception reaches the caller.
        DeleteQuietly(outputPath);
        throw;
    }
    const auto code = response.status;
    // A 200 keeps its file, while 304 and 404 lose theirs; 400 itself is not above the bound and
    // keeps it.
    if (code < 0 || code == HttpResponseCode::NotModified || code > HttpResponseCode::BadRequest) {
        DeleteQuietly(outputPath);
    }
    // The path is returned even when the file has just been deleted, so a caller must check the
    // status before opening it.
    co_return std::make_shared<HttpDownloadFileResponse>(code, GetResponseHeaders(response), outputPath);
}

// Absent headers become an empty map, so headers() can return a reference in every case.
template <class Interface>
EngineHttpClient::BodyResponse<Interface>::BodyResponse(std::int32_t responseCode, std::optional<HttpHeaderMap> headers,
                                                        std::string body)
    : responseCode_(responseCode), headers_(std::move(headers).value_or(HttpHeaderMap{})), body_(std::move(body)) {}

template <class Interface>
std::optional<std::string> EngineHttpClient::BodyResponse<Interface>::eTag() const {
    return ETagOf(headers_);
}

// The template's members are defined in this source file, so other sources can link only against
// the instantiations named here; a further interface would need its own line.
template class EngineHttpClient::BodyResponse<IHttpGetResponse>;
template class EngineHttpClient::BodyResponse<IHttpPostResponse>;

EngineHttpClient::HttpDownloadFileResponse::HttpDownloadFileResponse(std::int32_t responseCode,
                                                                     std::optional<HttpHeaderMap> headers,
                                                                     std::string outputPath)
    : responseCode_(responseCode),
      headers_(std::move(headers).value_or(HttpHeaderMap{})),
      outputPath_(std::move(outputPath)) {}

std::optional<std::string> EngineHttpClient::HttpDownloadFileResponse::eTag() const { return ETagOf(headers_); }

}  // namespace modules::http
