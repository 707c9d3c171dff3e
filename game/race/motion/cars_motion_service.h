#pragma once

#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/core/service.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class GameEntity;

// The race's motion model as the rest of the race sees it: it turns points between the world and the motion world
// that carries the cars along the track, and tells which place a car that drops out of the race takes.
class CarsMotionService final : public Service {
public:
    explicit CarsMotionService(Contexts& contexts);
    ~CarsMotionService() override;

    engine::Vec3 GetRelativePositionFromWorldPosition(engine::Vec3 worldPosition) const;
    engine::Vec3 GetWorldPositionFromRelativePosition(engine::Vec3 relativePosition) const;
    // Finishers take places from the top and dropped-out cars from the bottom, so a car that drops out now takes the
    // worst place that nobody holds yet: the last place when no car has a record.
    int GetLoseFinishPlace();

private:
    engine::Vec3 WorldPosition() const;
    int CarsCount() const;

    engine::ecs::Group<GameEntity>& finishRecords_;
    // Reused by every sort of the records.
    std::vector<engine::ecs::Ref<GameEntity>> sortedRecords_;
};

}  // namespace game
