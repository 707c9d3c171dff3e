#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

// A subscription to a Signal, held by the subscriber: it disconnects when destroyed, and disconnecting twice, or after
// the signal is gone, does nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : slot_(std::move(slot)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotState> slot_;
};

// An event outside the entity model. Emitting walks a snapshot of the subscribers, so that a subscriber may connect,
// disconnect or destroy others while it is called: one that is disconnected before its turn is skipped, one that is
// connected during the call hears the next emission.
template <class... Args>
class Signal {
public:
    [[nodiscard]] Connection Connect(std::function<void(Args...)> call) {
        // Those that left go now as well as after an emission, so that a signal that seldom fires does not keep
        // every listener that came and went, with all that it holds. An emission under way calls its own snapshot.
        std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(call);
        slots_.push_back(slot);
        return Connection(slot);
    }

    void Emit(Args... args) {
        std::vector<std::shared_ptr<Slot>> local;
        auto& snapshot = emitting_ ? local : snapshot_;
        snapshot.assign(slots_.begin(), slots_.end());
        const bool outermost = !emitting_;
        emitting_ = true;
        struct Reset {
            Signal& signal;
            bool outermost;
            ~Reset() {
                if (!outermost) return;
                signal.emitting_ = false;
                signal.snapshot_.clear();
                std::erase_if(signal.slots_, [](const auto& slot) { return !slot->connected; });
            }
        } reset{*this, outermost};
        for (const auto& slot : snapshot) {
            if (slot->connected) slot->call(args...);
        }
    }

    std::size_t size() const {
        std::size_t count = 0;
        for (const auto& slot : slots_) count += slot->connected ? 1 : 0;
        return count;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot : detail::SlotState {
        std::function<void(Args...)> call;
    };

    std::vector<std::shared_ptr<Slot>> slots_;
    std::vector<std::shared_ptr<Slot>> snapshot_;  // reused between emissions
    bool emitting_ = false;
};

}  // namespace engine
