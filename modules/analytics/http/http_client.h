#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/tasks.h"

// The modules' small HTTP client: a client bound to an endpoint makes requests, a request is configured and sent
// with a cancellation token, and every exchange that completes gives a response with its status, whatever the status.
namespace modules::http {

using HttpHeaderMap = std::map<std::string, std::string>;
// Query parameters keep the order in which they were first set.
using HttpParameterList = std::vector<std::pair<std::string, std::string>>;

// The statuses that callers of the client test for.
struct HttpResponseCode {
    static constexpr std::int32_t Ok = 200;
    static constexpr std::int32_t NotModified = 304;
    static constexpr std::int32_t BadRequest = 400;
};

class IHttpGetRequest;
class IHttpPostRequest;
class IHttpDownloadFileRequest;

// A client of one server: its default headers go out with each of its requests.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual HttpHeaderMap& headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData = {}) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) = 0;
};

// Something that can be sent and answers with a response: a request, or a policy around one.
template <class TResponse>
class IHttpOperation {
public:
    using Response = TResponse;
    virtual ~IHttpOperation() = default;
    // Ends cancelled (engine::TaskCancelledError) when the token is cancelled before the answer came.
    virtual engine::Task<std::shared_ptr<TResponse>> SendAsync(engine::CancellationToken cancellationToken) = 0;
};

// What every request has, whatever its response.
class IHttpRequestBase {
public:
    virtual ~IHttpRequestBase() = default;
    // The client that made the request; none once that client is gone.
    virtual std::shared_ptr<IHttpClient> httpClient() const = 0;
    // The client's own header map (see EngineHttpClient), so a header set here stays for its later requests.
    virtual HttpHeaderMap& headers() = 0;
    virtual HttpParameterList& parameters() = 0;
    virtual const std::string& url() const = 0;
};

template <class TResponse>
class IHttpRequest : public virtual IHttpRequestBase, public IHttpOperation<TResponse> {};

// A completed exchange: the status, whatever it is, and the headers (the entity tag without its quotes).
class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;
    virtual std::int32_t responseCode() const = 0;
    virtual const HttpHeaderMap& headers() const = 0;
};

class IHttpGetResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> eTag() const = 0;
    virtual const std::string& body() const = 0;
};

class IHttpPostResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> eTag() const = 0;
    virtual const std::string& body() const = 0;
};

class IHttpDownloadFileResponse : public virtual IHttpResponse {
public:
    virtual std::optional<std::string> eTag() const = 0;
    virtual const std::string& outputPath() const = 0;
};

// The three kinds of request a client makes.
class IHttpGetRequest : public IHttpRequest<IHttpGetResponse> {};

class IHttpPostRequest : public IHttpRequest<IHttpPostResponse> {
public:
    virtual const std::string& postData() const = 0;
    virtual void SetPostData(std::string value) = 0;
};

class IHttpDownloadFileRequest : public IHttpRequest<IHttpDownloadFileResponse> {
public:
    virtual const std::string& outputPath() const = 0;
};

// An operation that decides around another one of the same response: repeating it, or holding it back.
template <class TResponse>
class IHttpPolicy : public IHttpOperation<TResponse> {};

}  // namespace modules::http
