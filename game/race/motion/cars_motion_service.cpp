#include "game/race/motion/cars_motion_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ecs/group.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/race/flow/place_comparer.h"

namespace game {

CarsMotionService::CarsMotionService(Contexts& contexts)
    : Service(contexts), finishRecords_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Place()}))) {}

CarsMotionService::~CarsMotionService() = default;

engine::Vec3 CarsMotionService::GetRelativePositionFromWorldPosition(engine::Vec3 worldPosition) const {
    return worldPosition - WorldPosition();
}

engine::Vec3 CarsMotionService::GetWorldPositionFromRelativePosition(engine::Vec3 relativePosition) const {
    return relativePosition + WorldPosition();
}

int CarsMotionService::GetLoseFinishPlace() {
    finishRecords_.GetEntities(sortedRecords_);
    if (sortedRecords_.empty()) return CarsCount();
    std::ranges::stable_sort(sortedRecords_, PlaceComparer());
    // The block of places taken at the bottom ends at the first gap met walking up from the worst place.
    for (std::size_t i = sortedRecords_.size() - 1; i > 0; --i) {
        const int place = sortedRecords_[i]->place().value;
        if (place != sortedRecords_[i - 1]->place().value + 1) return place - 1;
    }
    const int best = sortedRecords_.front()->place().value;
    return best > 1 ? best - 1 : CarsCount();
}

int CarsMotionService::CarsCount() const {
    const GameEntity* race = contexts_.game->activeRaceEntity();
    if (!race) throw std::logic_error("a place in the race is asked for while no race is active");
    return race->carsCount().value;
}

engine::Vec3 CarsMotionService::WorldPosition() const {
    const MotionEntity* world = contexts_.motion->carsMotionWorldEntity();
    if (!world) throw std::logic_error("a race position is asked for while no motion world exists");
    return world->position().value;
}

}  // namespace game
