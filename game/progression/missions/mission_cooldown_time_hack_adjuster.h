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
class MissionEntity;
class MissionsService;

// A daily-mission slot cooling down after its mission waits until the reload time saved for it; once that has passed
// the slot is marked to receive a new mission. Slots in any other state are left alone.
class MissionCooldownTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    MissionCooldownTimeHackAdjuster(Contexts& contexts, MissionsService& missionsService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<MissionEntity>& timedMissions_;
    std::vector<engine::ecs::Ref<MissionEntity>> buffer_;
    MissionsService& missionsService_;
};

}  // namespace game
