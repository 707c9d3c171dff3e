/*
 * Works through queued downloads with a single coroutine loop and hands each outcome to the task
 * of the request it belongs to. Enqueue starts a run when none is active; otherwise the active run
 * reaches the new request in its turn. The loop and the queue object share one State, which lives
 * as long as either needs it.
 */
#include "modules/analytics/http/downloading_queue.h"

#include "modules/analytics/http/http_extensions.h"
#include "modules/analytics/http/repeaters.h"

namespace modules::http {

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         engine::CancellationToken token)
    : url_(std::move(url)), path_(std::move(path)), eTag_(std::move(eTag)), token_(std::move(token)) {
    if (token_.canBeCancelled()) {
        // The callback holds a copy of the completion, not a pointer to the request, so it does
        // not depend on the request's lifetime.
        onCancel_ = token_.OnCancel([completion = completion_]() mutable { completion.SetCancelled(); });
    }
}

bool DownloadFileRequest::TrySetResult(DownloadFileResponse response) {
    return completion_.SetResult(std::move(response));
}
bool DownloadFileRequest::TrySetCanceled() { return completion_.SetCancelled(); }
bool DownloadFileRequest::TrySetException(std::exception_ptr error) { return completion_.SetError(std::move(error)); }

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> httpClient) : state_(std::make_shared<State>()) {
    state_->client = std::move(httpClient);
}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    // The request goes in before a run starts, since a run that finds the queue empty ends at
    // once.
    state_->queue.push_back(std::move(request));
    if (!state_->inProgress) ExecuteAsync(state_->executionToken);
}

void DownloadingQueue::SetExecutionCancellationToken(engine::CancellationToken token) {
    // Affects runs started from now on; a run under way keeps the token it was given.
    state_->executionToken = std::move(token);
}

engine::Task<void> DownloadingQueue::ExecuteAsync(engine::CancellationToken token) { return Run(state_, token); }

bool DownloadingQueue::inProgress() const { return state_->inProgress; }

engine::Task<void> DownloadingQueue::Run(std::shared_ptr<State> state, engine::CancellationToken token) {
    state->inProgress = true;
    while (!state->queue.empty() && !token.cancelled()) {
        // This copy of the pointer keeps the request alive through the wait after it has left the
        // queue.
        const auto request = state->queue.front();
        state->queue.pop_front();
        try {
            auto download = HttpDownloadFileRequestExtensions::IfNonMatch(
                state->client->DownloadFile(request->url(), request->path()), request->eTag());
            const auto transfer = UniformRepeaterExtensions::AddUniformRepeater(download);
            const auto answer = co_await transfer->SendAsync(token);
            DownloadFileResponse response{answer->responseCode(), std::nullopt, std::nullopt};
            // A 200 fills in path and tag, a 304 only the tag, and a 404, say, leaves both empty.
            if (response.responseCode == HttpResponseCode::Ok) {
                response.path = answer->outputPath();
                response.eTag = answer->eTag();
            } else if (response.responseCode == HttpResponseCode::NotModified) {
                response.eTag = answer->eTag();
            }
            request->TrySetResult(std::move(response));
        } catch (const engine::TaskCancelledError&) {
            request->TrySetCanceled();
        } catch (...) {
            // The error ends this request alone, and the loop goes on to the next.
            request->TrySetException(std::current_exception());
        }
    }
    // Finds something only when the token ended the loop early; the callers still waiting would
    // otherwise never get an outcome.
    while (!state->queue.empty()) {
        state->queue.front()->TrySetCanceled();
        state->queue.pop_front();
    }
    state->inProgress = false;
}

}  // namespace modules::http
