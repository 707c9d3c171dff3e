#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "modules/analytics/http/http_client.h"

namespace modules::http {

namespace detail {
// The one trace of a repetition in the log.
void LogRetry(std::string_view policy, std::int32_t delayMilliseconds);
// A pause between sends; a cancellation of the token ends it with engine::TaskCancelledError.
engine::Task<void> PauseBetweenSends(std::int32_t milliseconds, engine::CancellationToken token);
}  // namespace detail

// Sends a request again, after a pause, while the server answers with an error status (400 and above); the last
// answer is returned, never raised. A failure of the request itself, or a cancellation, is never repeated.
template <class TResponse>
class BaseRepeater : public IHttpPolicy<TResponse> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<TResponse>> operation) : operation_(std::move(operation)) {}

    engine::Task<std::shared_ptr<TResponse>> SendAsync(engine::CancellationToken token) override {
        // The sender holds the repeater until the send ends, as it holds any request it awaits.
        Reset();
        while (true) {
            auto response = co_await operation_->SendAsync(token);
            if (response->responseCode() < HttpResponseCode::BadRequest) co_return response;
            const std::int32_t delay = GetNextDelayTime();
            if (delay < 0) co_return response;
            detail::LogRetry("BaseRepeater", delay);
            co_await detail::PauseBetweenSends(delay, token);
        }
    }

    // The pause in milliseconds before the next send, or a negative value to stop.
    virtual std::int32_t GetNextDelayTime() = 0;
    // Starts counting the attempts afresh.
    virtual void Reset() = 0;

private:
    std::shared_ptr<IHttpOperation<TResponse>> operation_;
};

// Repeats after the same pause each time. MaxAttempts counts every send, the first included; 0 or less: no limit.
template <class TResponse>
class UniformRepeater final : public BaseRepeater<TResponse> {
public:
    using BaseRepeater<TResponse>::BaseRepeater;

    std::int32_t delay() const { return delay_; }
    void SetDelay(std::int32_t value) { delay_ = value; }
    std::int32_t maxAttempts() const { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t value) { maxAttempts_ = value; }

    std::int32_t GetNextDelayTime() override {
        if (maxAttempts_ > 0) {
            ++attempt_;
            if (attempt_ >= maxAttempts_) return -1;
        }
        return delay_;
    }
    void Reset() override { attempt_ = 0; }

private:
    std::int32_t delay_ = 1000;
    std::int32_t maxAttempts_ = 2;
    std::int32_t attempt_ = 0;
};

// Repeats after pauses that grow by the base delay each time, up to an optional cap (MaxDelay 0 or less: none).
template <class TResponse>
class IncrementalRepeater final : public BaseRepeater<TResponse> {
public:
    using BaseRepeater<TResponse>::BaseRepeater;

    std::int32_t baseDelay() const { return baseDelay_; }
    void SetBaseDelay(std::int32_t value) { baseDelay_ = value; }
    std::int32_t maxDelay() const { return maxDelay_; }
    void SetMaxDelay(std::int32_t value) { maxDelay_ = value; }
    std::int32_t maxAttempts() const { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t value) { maxAttempts_ = value; }

    std::int32_t GetNextDelayTime() override {
        ++attempt_;
        if (maxAttempts_ > 0 && attempt_ >= maxAttempts_) return -1;
        const std::int64_t pause = static_cast<std::int64_t>(baseDelay_) * attempt_;
        if (maxDelay_ > 0 && maxDelay_ < pause) return maxDelay_;
        return static_cast<std::int32_t>(std::min<std::int64_t>(pause, INT32_MAX));
    }
    void Reset() override { attempt_ = 0; }

private:
    std::int32_t baseDelay_ = 1000;
    std::int32_t maxDelay_ = 0;
    std::int32_t maxAttempts_ = 3;
    std::int32_t attempt_ = 0;
};

struct UniformRepeaterExtensions {
    template <class TResponse>
    static std::shared_ptr<UniformRepeater<TResponse>> AddUniformRepeater(
        std::shared_ptr<IHttpOperation<TResponse>> operation) {
        return std::make_shared<UniformRepeater<TResponse>>(std::move(operation));
    }
    // Accepts any request or policy, whose response type it takes from the operation.
    template <class O>
    static auto AddUniformRepeater(std::shared_ptr<O> operation) {
        using Response = typename O::Response;
        return AddUniformRepeater<Response>(std::shared_ptr<IHttpOperation<Response>>(std::move(operation)));
    }
    template <class TResponse>
    static std::shared_ptr<UniformRepeater<TResponse>> MakeInfinity(std::shared_ptr<UniformRepeater<TResponse>> r) {
        r->SetMaxAttempts(0);
        return r;
    }
    template <class TResponse>
    static std::shared_ptr<UniformRepeater<TResponse>> SetDelay(std::shared_ptr<UniformRepeater<TResponse>> r,
                                                                std::int32_t delay) {
        r->SetDelay(delay);
        return r;
    }
    template <class TResponse>
    static std::shared_ptr<UniformRepeater<TResponse>> SetMaxAttempts(std::shared_ptr<UniformRepeater<TResponse>> r,
                                                                      std::int32_t maxAttempts) {
        r->SetMaxAttempts(maxAttempts);
        return r;
    }
};

struct IncrementalRepeaterExtensions {
    template <class TResponse>
    static std::shared_ptr<IncrementalRepeater<TResponse>> AddIncrementalRepeater(
        std::shared_ptr<IHttpOperation<TResponse>> operation) {
        return std::make_shared<IncrementalRepeater<TResponse>>(std::move(operation));
    }
    template <class O>
    static auto AddIncrementalRepeater(std::shared_ptr<O> operation) {
        using Response = typename O::Response;
        return AddIncrementalRepeater<Response>(std::shared_ptr<IHttpOperation<Response>>(std::move(operation)));
    }
    template <class TResponse>
    static std::shared_ptr<IncrementalRepeater<TResponse>> MakeInfinity(
        std::shared_ptr<IncrementalRepeater<TResponse>> r) {
        r->SetMaxAttempts(0);
        return r;
    }
    template <class TResponse>
    static std::shared_ptr<IncrementalRepeater<TResponse>> SetBaseDelay(
        std::shared_ptr<IncrementalRepeater<TResponse>> r, std::int32_t delay) {
        r->SetBaseDelay(delay);
        return r;
    }
    template <class TResponse>
    static std::shared_ptr<IncrementalRepeater<TResponse>> SetMaxAttempts(
        std::shared_ptr<IncrementalRepeater<TResponse>> r, std::int32_t maxAttempts) {
        r->SetMaxAttempts(maxAttempts);
        return r;
    }
    template <class TResponse>
    static std::shared_ptr<IncrementalRepeater<TResponse>> SetMaxDelay(
        std::shared_ptr<IncrementalRepeater<TResponse>> r, std::int32_t delay) {
        r->SetMaxDelay(delay);
        return r;
    }
};

}  // namespace modules::http
