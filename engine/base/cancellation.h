#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class CancelState;
}

// A callback registered on a cancellation token, held by whoever registered it: it is unregistered when this is
// destroyed or disposed. Disposing twice, or after the token is gone, does nothing.
class CancelRegistration {
public:
    CancelRegistration() = default;
    CancelRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancelRegistration(CancelRegistration&& other) noexcept { *this = std::move(other); }
    CancelRegistration& operator=(CancelRegistration&& other) noexcept;
    CancelRegistration(const CancelRegistration&) = delete;
    CancelRegistration& operator=(const CancelRegistration&) = delete;
    ~CancelRegistration() { Dispose(); }

    void Dispose();

private:
    std::weak_ptr<detail::CancelState> state_;
    std::uint64_t id_ = 0;
};

// The listening side of a cancellation: work that can be called off (a request, a delay, pool work) takes a token
// and looks at it or registers a callback. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}

    bool cancelled() const;
    bool canBeCancelled() const { return state_ != nullptr; }
    // Calls `onCancel` when the token is cancelled, on the cancelling thread; at once when it already is.
    [[nodiscard]] CancelRegistration OnCancel(std::function<void()> onCancel) const;

private:
    std::shared_ptr<detail::CancelState> state_;
};

// The side that calls work off. Any thread may cancel; cancelling twice does nothing more.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken token() const { return CancellationToken(state_); }
    bool cancelled() const;
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
