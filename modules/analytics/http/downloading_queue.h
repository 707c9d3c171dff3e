#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/cancellation.h"
#include "engine/base/tasks.h"
#include "modules/analytics/http/http_client.h"

namespace modules::http {

// How a queued download ended: the status; the path for a 200; the entity tag for a 200 or a 304.
struct DownloadFileResponse {
    std::int32_t responseCode = 0;
    std::optional<std::string> path;
    std::optional<std::string> eTag;
};

// One download that a caller waits for: where from, where to, and the tag of the copy the caller already holds.
// Its task ends exactly once: with a response, cancelled, or with an error; later outcomes are ignored. Cancelling its
// own token ends it cancelled at once, wherever it is in the queue.
class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        engine::CancellationToken token = {});

    const std::string& url() const { return url_; }
    const std::string& path() const { return path_; }
    const std::optional<std::string>& eTag() const { return eTag_; }
    const engine::CancellationToken& cancellationToken() const { return token_; }
    engine::Task<DownloadFileResponse> task() const { return completion_.task(); }

    bool TrySetResult(DownloadFileResponse response);
    bool TrySetCanceled();
    bool TrySetException(std::exception_ptr error);

private:
    std::string url_;
    std::string path_;
    std::optional<std::string> eTag_;
    engine::CancellationToken token_;
    engine::TaskSource<DownloadFileResponse> completion_;
    engine::CancelRegistration onCancel_;
};

// Downloads files one at a time, in the order asked, each as a conditional download that is sent once more after a
// second when the server answers with an error status. Once its execution token is cancelled, it cancels the
// transfer under way and every request queued then or later, until a new token is set.
class DownloadingQueue {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);

    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    void SetExecutionCancellationToken(engine::CancellationToken token);
    // One run: completes when the queue is empty or the token is cancelled.
    engine::Task<void> ExecuteAsync(engine::CancellationToken token);
    bool inProgress() const;

private:
    struct State {
        std::shared_ptr<IHttpClient> client;
        std::deque<std::shared_ptr<DownloadFileRequest>> queue;
        engine::CancellationToken executionToken;
        bool inProgress = false;
    };
    static engine::Task<void> Run(std::shared_ptr<State> state, engine::CancellationToken token);

    std::shared_ptr<State> state_;
};

}  // namespace modules::http
