#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modules/analytics/http/http_client.h"

// Fluent configuration of clients and requests: each request function returns the request it was given.
namespace modules::http {

struct HttpClientExtensions {
    static std::optional<std::string> GetHeader(IHttpClient& client, const std::string& key);
    static void SetHeader(IHttpClient& client, const std::string& key, std::string value);
    // "Authorization: Basic <token>"; the token is a secret and is never logged.
    static void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token);
};

namespace detail {
void SetRequestHeader(IHttpRequestBase& request, const std::string& key, std::optional<std::string> value);
std::optional<std::string> GetRequestHeader(IHttpRequestBase& request, const std::string& key);
void SetRequestParameter(IHttpRequestBase& request, const std::string& key, std::optional<std::string> value);
std::optional<std::string> GetRequestParameter(IHttpRequestBase& request, const std::string& key);
void UseAuthorizationHeader(IHttpRequestBase& request);
}  // namespace detail

template <class R>
concept HttpRequestObject = std::derived_from<R, IHttpRequestBase>;

struct HttpRequestExtensions {
    // A value of none leaves the headers as they were.
    template <HttpRequestObject R>
    static std::shared_ptr<R> SetHeader(std::shared_ptr<R> request, const std::string& key,
                                        std::optional<std::string> value) {
        detail::SetRequestHeader(*request, key, std::move(value));
        return request;
    }
    template <HttpRequestObject R>
    static std::optional<std::string> GetHeader(const std::shared_ptr<R>& request, const std::string& key) {
        return detail::GetRequestHeader(*request, key);
    }
    // A value of none leaves the parameters as they were; setting a key again replaces its value in place.
    template <HttpRequestObject R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::string& key,
                                           std::optional<std::string> value) {
        detail::SetRequestParameter(*request, key, std::move(value));
        return request;
    }
    template <HttpRequestObject R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::string& key, std::int32_t value) {
        detail::SetRequestParameter(*request, key, std::to_string(value));
        return request;
    }
    template <HttpRequestObject R>
    static std::optional<std::string> GetParameter(const std::shared_ptr<R>& request, const std::string& key) {
        return detail::GetRequestParameter(*request, key);
    }
    // Puts the client's Authorization header on the request, when the client has a non-empty one.
    template <HttpRequestObject R>
    static std::shared_ptr<R> UseAuthorizationHeader(std::shared_ptr<R> request) {
        detail::UseAuthorizationHeader(*request);
        return request;
    }
};

struct HttpGetRequestExtensions {
    // A conditional GET: "If-None-Match" holds the tag in double quotes, and just the quotes when there is no tag.
    static std::shared_ptr<IHttpGetRequest> IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                                       const std::optional<std::string>& eTag);
};

struct HttpDownloadFileRequestExtensions {
    // A conditional download: "If-None-Match" holds the bare tag; no tag sends no condition.
    static std::shared_ptr<IHttpDownloadFileRequest> IfNonMatch(std::shared_ptr<IHttpDownloadFileRequest> request,
                                                                const std::optional<std::string>& eTag);
};

struct HttpResponseExtensions {
    static std::optional<std::string> GetHeader(const IHttpResponse& response, const std::string& key);
};

struct HttpOperationExtensions {
    // Sends with a token that is never cancelled.
    template <class TResponse>
    static engine::Task<std::shared_ptr<TResponse>> SendAsync(IHttpOperation<TResponse>& operation) {
        return operation.SendAsync(engine::CancellationToken());
    }
};

}  // namespace modules::http
