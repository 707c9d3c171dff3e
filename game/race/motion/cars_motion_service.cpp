/*
 * Lays out the row of cells that cars occupy, answers which cell holds a point or a car, and puts
 * speed effects on cars. Cells are linked entities, so an index or an open end is read from the
 * links and not stored. The cell a car holds is likewise derived on each query, from its idle
 * edges or gliding point. Speed effects are entities of their own that point at their car. World
 * and relative points differ by the position of the motion world entity, which must exist before
 * any conversion.
 */
#include "game/race/motion/cars_motion_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/ecs/group.h"
#include "game/core/utilities/float_utility.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/race/flow/place_comparer.h"
#include "game/race/motion/speed_effectors.h"

namespace game {

CarsMotionService::CarsMotionService(Contexts& contexts) : CarsMotionService(contexts, &Data::CarsMotion) {}

// An effect without a Card falls outside cardSpeedEffectors_, so neither removal by card nor
// removal of all effects touches it.
CarsMotionService::CarsMotionService(Contexts& contexts, TuningSource tuning)
    : Service(contexts),
      tuning_(tuning),
      cells_(contexts.motion->GetGroup(MotionMatcher::Cell())),
      placedCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Name(), CarMatcher::RelativePosition()}).NoneOf({CarMatcher::Destroyed()}))),
      cardSpeedEffectors_(contexts.motion->GetGroup(
          MotionMatcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Handler(), MotionMatcher::Card()}))),
      finishRecords_(contexts.game->GetGroup(GameMatcher::AllOf({GameMatcher::Place()}))) {}

CarsMotionService::~CarsMotionService() = default;

const CarsMotionData& CarsMotionService::Tuning() const { return *tuning_(); }
int CarsMotionService::StartCellsCount() const { return Tuning().StartCellsCount; }
int CarsMotionService::MaxCellsCount() const { return Tuning().MaxCellsCount; }
int CarsMotionService::SafeBufferSize() const { return Tuning().SafeBufferSize; }
float CarsMotionService::CellSizeMeters() const { return Tuning().CellSizeMeters; }
float CarsMotionService::WorldSpeed() const { return Tuning().WorldSpeed; }
float CarsMotionService::WorldDepth() const { return Tuning().WorldDepth; }

std::vector<CarsMotionService::CellDef> CarsMotionService::CreateCellDefinitions() const {
    return CreateCellDefinitions(StartCellsCount(), CellSizeMeters());
}

// Walks from the rear forward, each centre one cell size past the last. With 5 cells of size 4 the
// centres are -8, -4, 0, 4 and 8; with 4 cells the half-cell shift gives -6, -2, 2 and 6.
std::vector<CarsMotionService::CellDef> CarsMotionService::CreateCellDefinitions(int count, float cellSize) {
    std::vector<CellDef> cells;
    // A negative count would turn into a huge size in the cast; clamped to 0 it leads to an empty
    // row.
    cells.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const engine::Vec2 half{cellSize / 2, 0};
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            engine::Vec2 centre{-cellSize * static_cast<float>(count / 2), 0};
            if (count % 2 == 0) centre.x += cellSize / 2;
            cells.push_back({centre, centre - half, centre + half});
            continue;
        }
        const CellDef& behind = cells.back();
        const engine::Vec2 centre = behind.relativePosition + engine::Vec2{cellSize, 0};
        cells.push_back(
            {centre, {FloatUtility::GetNextFloat(behind.rightEdge.x), behind.relativePosition.y}, centre + half});
    }
    // Both edges of a cell are inclusive, so a shared edge would put one point in two cells.
    // Writing the bound as i + 1 keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        if (cells[i].rightEdge.x == cells[i + 1].leftEdge.x) {
            throw std::invalid_argument("Got same left and right edges!");
        }
        if (cells[i].rightEdge.x > cells[i + 1].leftEdge.x) {
            throw std::invalid_argument("Got previous cell's right edge righter than current cell's left edge!");
        }
    }
    return cells;
}

// A missing neighbour waives the test on that side, so a lone cell contains every x. The links
// must therefore be right before a query is made.
bool CarsMotionService::DoesCellContainRelativePosition(const MotionEntity& cell, engine::Vec2 relativePosition) {
    return (relativePosition.x >= cell.leftEdge().value.x || !cell.hasPreviousEntity()) &&
           (relativePosition.x <= cell.rightEdge().value.x || !cell.hasNextEntity());
}

MotionEntity& CarsMotionService::GetCellContainingRelativePosition(
    std::span<const engine::ecs::Ref<MotionEntity>> searchBuffer, engine::Vec2 relativePosition) {
    for (const auto& cell : searchBuffer) {
        if (DoesCellContainRelativePosition(*cell, relativePosition)) return *cell;
    }
    throw std::logic_error("cell is null");
}

// Counts the links down to the rear cell, which has index 0. An index is good only until the row
// grows or shrinks at the rear, as that shifts every cell.
int CarsMotionService::GetCellIdx(const MotionEntity& cell) {
    int idx = 0;
    for (const MotionEntity* behind = &cell; behind->hasPreviousEntity();
         behind = behind->previousEntity().value.get()) {
        ++idx;
    }
    return idx;
}

// Each candidate is indexed by its own walk along the links. An index below 0 or past the front
// yields null.
MotionEntity* CarsMotionService::GetCellWithIdx(std::span<const engine::ecs::Ref<MotionEntity>> cellEntities, int idx) {
    for (const auto& cell : cellEntities) {
        if (GetCellIdx(*cell) == idx) return cell.get();
    }
    return nullptr;
}

// Idle edges win when both components are present, so a car sent to a new point must lose
// MotionIdle first. For edges -8 and -4 the anchor is -6.
std::optional<engine::Vec2> CarsMotionService::GetAnchor(const CarEntity& carEntity) {
    if (carEntity.hasMotionIdle()) {
        const MotionIdleComponent& idle = carEntity.motionIdle();
        return (idle.leftEdge + idle.rightEdge) / 2.0f;
    }
    if (carEntity.hasMotionSnappingPoint()) return carEntity.motionSnappingPoint().point;
    return std::nullopt;
}

engine::Vec2 CarsMotionService::RelativePoint(const CarEntity& carEntity) {
    return engine::Vec2(carEntity.relativePosition().value);
}

bool CarsMotionService::IsCellBoundWithCar(const MotionEntity& cellEntity, const CarEntity& carEntity) {
    if (carEntity.hasMotionMoving()) return false;
    const std::optional<engine::Vec2> anchor = GetAnchor(carEntity);
    return anchor && DoesCellContainRelativePosition(cellEntity, *anchor);
}

// Distance is measured along x, and a free start cell wins at distance 0. Started from the rear
// cell, the search yields the rearmost free one. Cars count only once they have a name and a
// relative position.
MotionEntity* CarsMotionService::FindClosestEmptyCell(const MotionEntity& startCell) {
    placedCars_.GetEntities(carsBuffer_);
    const float startX = startCell.relativePosition().value.x;
    MotionEntity* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::max();
    cells_.ForEach([&](MotionEntity& cell) {
        const bool bound =
            std::ranges::any_of(carsBuffer_, [&](const auto& car) { return IsCellBoundWithCar(cell, *car); });
        if (bound) return;
        const float distance = std::abs(cell.relativePosition().value.x - startX);
        if (closest == nullptr || distance < closestDistance) {
            closest = &cell;
            closestDistance = distance;
        }
    });
    return closest;
}

// Removing both anchors frees the car's cell at once. The speed goes back to 0 even when another
// effect already drives the car. The effect entity is returned so that a caller can add a Card to
// it.
MotionEntity& CarsMotionService::StartSpeedEffect(CarEntity& carEntity, std::shared_ptr<ISpeedEffector> effector) {
    if (carEntity.hasMotionIdle()) carEntity.RemoveMotionIdle();
    if (carEntity.hasMotionSnappingPoint()) carEntity.RemoveMotionSnappingPoint();
    carEntity.ReplaceMotionMoving(0);
    MotionEntity& entity = contexts_.motion->CreateEntity();
    entity.AddHandler(engine::ecs::Ref<CarEntity>(carEntity));
    entity.AddSpeedEffector(std::move(effector));
    return entity;
}

void CarsMotionService::ApplySpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& speedCurve,
                                        CardType byAbility) {
    ApplySpeedCurve(carEntity, speedCurve).AddCard(byAbility);
}

MotionEntity& CarsMotionService::ApplySpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& speedCurve) {
    return StartSpeedEffect(carEntity, std::make_shared<CurveSpeedEffector>(speedCurve));
}

void CarsMotionService::ApplyNormalizedSpeedCurve(CarEntity& carEntity,
                                                  const engine::AnimationCurve& normalizedSpeedCurve, float speedScale,
                                                  float curveTime, CardType cardType) {
    ApplyNormalizedSpeedCurve(carEntity, normalizedSpeedCurve, speedScale, curveTime).AddCard(cardType);
}

MotionEntity& CarsMotionService::ApplyNormalizedSpeedCurve(CarEntity& carEntity,
                                                           const engine::AnimationCurve& normalizedSpeedCurve,
                                                           float speedScale, float curveTime) {
    return StartSpeedEffect(
        carEntity, std::make_shared<NormalizedCurveSpeedEffector>(normalizedSpeedCurve, speedScale, curveTime));
}

void CarsMotionService::ApplyDeltaSpeed(CarEntity& carEntity, float deltaSpeed, float duration, CardType byAbility) {
    StartSpeedEffect(carEntity, std::make_shared<ConstantSpeedEffector>(deltaSpeed, duration)).AddCard(byAbility);
}

// The walk runs over a filled buffer and not the group itself, because destroying an effect takes
// it out of the group. The car is matched by address, and pick may read card() since the group
// requires it.
template <class Pick>
void CarsMotionService::DestroySpeedEffectors(const CarEntity& car, Pick pick) {
    for (const auto& effector : cardSpeedEffectors_.GetEntities(effectorsBuffer_)) {
        if (effector->handler().value.get() == &car && pick(*effector)) effector->Destroy();
    }
}

void CarsMotionService::RemoveSpeedEffectorsFromCar(const CarEntity& car, CardType cardType) {
    DestroySpeedEffectors(car, [cardType](const MotionEntity& effector) { return effector.card().type == cardType; });
}

void CarsMotionService::RemoveAllSpeedEffectorsFromCar(const CarEntity& car) {
    DestroySpeedEffectors(car, [](const MotionEntity&) { return true; });
}

// The world's position is read at call time, so a result fits only that moment. With the world at
// x = 100, world x 92 is relative x -8.
engine::Vec3 CarsMotionService::GetRelativePositionFromWorldPosition(engine::Vec3 worldPosition) const {
    return worldPosition - WorldPosition();
}

engine::Vec3 CarsMotionService::GetWorldPositionFromRelativePosition(engine::Vec3 relativePosition) const {
    return relativePosition + WorldPosition();
}

// With 8 cars and places 1, 2, 7 and 8 held, the walk passes 8, meets the gap below 7 and returns
// 6.
int CarsMotionService::GetLoseFinishPlace() {
    finishRecords_.GetEntities(sortedRecords_);
    // Must come before the loop, where size() - 1 would wrap around on an empty list.
    if (sortedRecords_.empty()) return CarsCount();
    std::ranges::stable_sort(sortedRecords_, PlaceComparer());
    // The block of places taken at the bottom ends at the first gap met walking up from the worst place.
    for (std::size_t i = sortedRecords_.size() - 1; i > 0; --i) {
        const int place = sortedRecords_[i]->place().value;
        if (place != sortedRecords_[i - 1]->place().value + 1) return place - 1;
    }
    // No gap means one unbroken block. If it starts above 1, as 7 and 8 do, it was filled from the
    // bottom and the next place is 6. If it starts at 1, it is read as finishers only and the
    // answer is the last place.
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
