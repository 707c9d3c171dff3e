#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"

namespace game {

// One kind of running meta-game timer that the time spent in the background moves on.
class ITimeRemainingShift {
public:
    virtual ~ITimeRemainingShift() = default;
    virtual void Shift(float seconds) = 0;
};

// The timers of a group's entities, or of those that are counting when only some are: each is moved by a
// replacement, so that its listeners hear it.
template <class E>
class TimeRemainingShift final : public ITimeRemainingShift {
public:
    explicit TimeRemainingShift(engine::ecs::Group<E>& timers, std::function<bool(const E&)> counting = {})
        : timers_(timers), counting_(std::move(counting)) {}

    void Shift(float seconds) override {
        for (const auto& entity : timers_.GetEntities(buffer_)) {
            if (!counting_ || counting_(*entity)) entity->ReplaceTimeRemaining(entity->timeRemaining().value + seconds);
        }
        buffer_.clear();
    }

private:
    engine::ecs::Group<E>& timers_;
    std::function<bool(const E&)> counting_;
    std::vector<engine::ecs::Ref<E>> buffer_;
};

// Shifts the running meta-game timers by the time the game spent in the background, when the per-frame countdowns
// did not run. The features that keep such timers name their kinds where the game is composed. A timer may go to zero
// or below; its own countdown then ends it.
class TimeRemainingEntitiesAdjuster {
public:
    explicit TimeRemainingEntitiesAdjuster(std::vector<std::unique_ptr<ITimeRemainingShift>> kinds)
        : kinds_(std::move(kinds)) {}

    // The offset in seconds: negative for time spent away.
    void Adjust(std::int64_t offset) {
        for (const auto& kind : kinds_) kind->Shift(static_cast<float>(offset));
    }

private:
    std::vector<std::unique_ptr<ITimeRemainingShift>> kinds_;
};

}  // namespace game
