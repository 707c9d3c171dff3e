/*
 * Reads and writes headers and query parameters on clients, requests and responses, as the plain
 * functions behind the fluent templates of the header. Lookups share one helper that turns a
 * missing key into none. Writes go straight into the map or list that the object hands out by
 * reference, so they take effect at once without a separate commit.
 */
#include "modules/analytics/http/http_extensions.h"

#include <algorithm>

namespace modules::http {
namespace {

// Returns a copy, so the result stays valid when the map changes later. A header present with an
// empty value gives an empty string, not none. Keys compare exactly, case included: "etag" does
// not find "ETag".
std::optional<std::string> Find(const HttpHeaderMap& headers, const std::string& key) {
    const auto found = headers.find(key);
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> HttpClientExtensions::GetHeader(IHttpClient& client, const std::string& key) {
    return Find(client.headers(), key);
}

void HttpClientExtensions::SetHeader(IHttpClient& client, const std::string& key, std::string value) {
    client.headers()[key] = std::move(value);
}

void HttpClientExtensions::SetBasicAuthorizationToken(IHttpClient& client, const std::string& token) {
    SetHeader(client, "Authorization", "Basic " + token);
}

namespace detail {

void SetRequestHeader(IHttpRequestBase& request, const std::string& key, std::optional<std::string> value) {
    if (value) request.headers()[key] = std::move(*value);
}

std::optional<std::string> GetRequestHeader(IHttpRequestBase& request, const std::string& key) {
    return Find(request.headers(), key);
}

// The list has no index, so the key is searched from the front. With a=1, b=2 in it, setting a to
// 3 gives a=3, b=2, and setting c to 4 then appends it at the end.
void SetRequestParameter(IHttpRequestBase& request, const std::string& key, std::optional<std::string> value) {
    if (!value) return;
    auto& parameters = request.parameters();
    const auto found = std::ranges::find(parameters, key, &HttpParameterList::value_type::first);
    if (found != parameters.end()) {
        found->second = std::move(*value);
    } else {
        parameters.emplace_back(key, std::move(*value));
    }
}

std::optional<std::string> GetRequestParameter(IHttpRequestBase& request, const std::string& key) {
    const auto& parameters = request.parameters();
    const auto found = std::ranges::find(parameters, key, &HttpParameterList::value_type::first);
    if (found == parameters.end()) return std::nullopt;
    return found->second;
}

void UseAuthorizationHeader(IHttpRequestBase& request) {
    // Holding the returned pointer keeps the client alive while its header is read; when the
    // client is already gone, the request's headers stay as they are.
    const auto client = request.httpClient();
    if (!client) return;
    const auto authorization = HttpClientExtensions::GetHeader(*client, "Authorization");
    if (authorization && !authorization->empty()) request.headers()["Authorization"] = *authorization;
}

}  // namespace detail

std::shared_ptr<IHttpGetRequest> HttpGetRequestExtensions::IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                                                      const std::optional<std::string>& eTag) {
    // Response tags come without their quotes, so they are put back here: the tag abc is sent as
    // "abc" with the quotes included.
    request->headers()["If-None-Match"] = "\"" + eTag.value_or("") + "\"";
    return request;
}

std::shared_ptr<IHttpDownloadFileRequest> HttpDownloadFileRequestExtensions::IfNonMatch(
    std::shared_ptr<IHttpDownloadFileRequest> request, const std::optional<std::string>& eTag) {
    // The header map is the client's: without a tag, a condition left there by an earlier download must not go out
    // with this one, or a file the caller does not hold could be answered 304.
    if (eTag) {
        // The tag goes out exactly as passed, with no quotes added, unlike the GET variant above.
        request->headers()["If-None-Match"] = *eTag;
    } else {
        request->headers().erase("If-None-Match");
    }
    return request;
}

std::optional<std::string> HttpResponseExtensions::GetHeader(const IHttpResponse& response, const std::string& key) {
    return Find(response.headers(), key);
}

}  // namespace modules::http
