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

class ChestEntity;
class ChestsService;
class Contexts;
class ITimeService;

// Re-aims the hangar chests' opening timers at the server clock from their saved records, and starts the countdown
// of a chest that was waiting for the server time. A record kept on the device clock is measured against that clock.
class OpeningChestsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    OpeningChestsTimeHackAdjuster(Contexts& contexts, ChestsService& chestsService, ITimeService& timeService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<ChestEntity>& openingChests_;
    std::vector<engine::ecs::Ref<ChestEntity>> buffer_;
    ChestsService& chestsService_;
    ITimeService& timeService_;
};

}  // namespace game
