#pragma once

#include <cstdint>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/core/time/time_validation_service.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class MiniEventsService;
class UiEntity;

// The mini event on show is the one the rotation has at the server time: an event that changed meanwhile is
// claimed and shown, and an event that is over keeps a timer of zero rather than losing it.
class MiniEventsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    MiniEventsTimeHackAdjuster(Contexts& contexts, MiniEventsService& miniEventsService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<UiEntity>& openingMiniEvents_;
    std::vector<engine::ecs::Ref<UiEntity>> buffer_;
    MiniEventsService& miniEventsService_;
};

}  // namespace game
