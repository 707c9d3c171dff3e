#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_types.h"
#include "modules/analytics/http/http_client.h"

namespace modules::http {

// What each request of a client is held to: how long it may wait for its answer, in seconds of the game's unscaled
// time (none: as long as the server takes), and how long the answer's body may be.
struct RequestLimits {
    std::optional<double> timeoutSeconds{};
    std::size_t maxBodyBytes = engine::net::HttpRequest::kDefaultMaxBodyBytes;
};

// The HTTP client over the engine's web client. It is bound to an endpoint: a URL that begins with "/" is a path on
// that endpoint, any other URL is sent as it stands. Its requests share its own header map, so that a header set on
// one request also goes out with the client's later requests. Make it with std::make_shared, so that its requests
// can name it.
class EngineHttpClient final : public IHttpClient, public std::enable_shared_from_this<EngineHttpClient> {
public:
    class HttpRequest;
    class HttpGetRequest;
    class HttpPostRequest;
    class HttpDownloadFileRequest;
    template <class Interface>
    class BodyResponse;
    using HttpGetResponse = BodyResponse<IHttpGetResponse>;
    using HttpPostResponse = BodyResponse<IHttpPostResponse>;
    class HttpDownloadFileResponse;

    explicit EngineHttpClient(std::string endpoint, RequestLimits limits = {});

    // The endpoint without trailing slashes.
    const std::string& endpoint() const { return endpoint_; }
    HttpHeaderMap& headers() override { return *headers_; }

    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData = {}) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url, std::string outputPath) override;

    // The URL that a request for `url` goes to.
    std::string GetCompleteUrl(const std::string& url) const;

private:
    std::string endpoint_;
    RequestLimits limits_;
    std::shared_ptr<HttpHeaderMap> headers_ = std::make_shared<HttpHeaderMap>();
};

// What the three kinds of request share: the client, its header map, the query parameters and the address.
class EngineHttpClient::HttpRequest : public virtual IHttpRequestBase {
public:
    HttpRequest(std::weak_ptr<IHttpClient> client, std::shared_ptr<HttpHeaderMap> clientHeaders, RequestLimits limits,
                std::string url);

    std::shared_ptr<IHttpClient> httpClient() const override { return client_.lock(); }
    HttpHeaderMap& headers() override { return *headers_; }
    HttpParameterList& parameters() override { return parameters_; }
    const std::string& url() const override { return url_; }

    // The URL with the query parameters, in the order they were set, as they stand (no percent-encoding).
    std::string BuildUrl() const;

protected:
    // The engine's request to the built URL, held to the client's limits.
    engine::net::HttpRequest NewRequest() const;

    std::weak_ptr<IHttpClient> client_;
    std::shared_ptr<HttpHeaderMap> headers_;
    RequestLimits limits_;
    HttpParameterList parameters_;
    std::string url_;
};

// A GET whose answer is read into memory.
class EngineHttpClient::HttpGetRequest final : public HttpRequest, public IHttpGetRequest {
public:
    using HttpRequest::HttpRequest;
    engine::Task<std::shared_ptr<IHttpGetResponse>> SendAsync(engine::CancellationToken cancellationToken) override;
};

// A POST of a text body, sent as JSON unless the request names another content type.
class EngineHttpClient::HttpPostRequest final : public HttpRequest, public IHttpPostRequest {
public:
    HttpPostRequest(std::weak_ptr<IHttpClient> client, std::shared_ptr<HttpHeaderMap> clientHeaders,
                    RequestLimits limits, std::string url, std::string postData);
    const std::string& postData() const override { return postData_; }
    void SetPostData(std::string value) override { postData_ = std::move(value); }
    engine::Task<std::shared_ptr<IHttpPostResponse>> SendAsync(engine::CancellationToken cancellationToken) override;

private:
    std::string postData_;
};

// A GET whose answer goes straight into a file.
class EngineHttpClient::HttpDownloadFileRequest final : public HttpRequest, public IHttpDownloadFileRequest {
public:
    HttpDownloadFileRequest(std::weak_ptr<IHttpClient> client, std::shared_ptr<HttpHeaderMap> clientHeaders,
                            RequestLimits limits, std::string url, std::string outputPath);
    const std::string& outputPath() const override { return outputPath_; }
    // Keeps the file only for an answer that carries a body worth keeping: none is kept after a cancellation, an
    // exchange without a status, a 304 or a status above 400.
    engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> SendAsync(
        engine::CancellationToken cancellationToken) override;

private:
    std::string outputPath_;
};

// What came back to a GET: its status, headers and body.
// The answer to a GET or a POST: its status, its headers and its body, held in memory.
template <class Interface>
class EngineHttpClient::BodyResponse final : public Interface {
public:
    BodyResponse(std::int32_t responseCode, std::optional<HttpHeaderMap> headers, std::string body);
    std::int32_t responseCode() const override { return responseCode_; }
    const HttpHeaderMap& headers() const override { return headers_; }
    std::optional<std::string> eTag() const override;
    const std::string& body() const override { return body_; }

private:
    std::int32_t responseCode_;
    HttpHeaderMap headers_;
    std::string body_;
};

class EngineHttpClient::HttpDownloadFileResponse final : public IHttpDownloadFileResponse {
public:
    HttpDownloadFileResponse(std::int32_t responseCode, std::optional<HttpHeaderMap> headers, std::string outputPath);
    std::int32_t responseCode() const override { return responseCode_; }
    const HttpHeaderMap& headers() const override { return headers_; }
    std::optional<std::string> eTag() const override;
    const std::string& outputPath() const override { return outputPath_; }

private:
    std::int32_t responseCode_;
    HttpHeaderMap headers_;
    std::string outputPath_;
};

}  // namespace modules::http
