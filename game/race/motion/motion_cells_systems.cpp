/*
 * Keeps the row of cells in step with the cars: creates it, settles who yields when two cars want
 * one cell, grows and shrinks its ends, and destroys it at teardown. Each system copies the
 * service's cell group into its own list when it runs, since another may have changed the row. The
 * cells form a doubly linked list whose ends are known by a missing link, so links have to change
 * together with the cells.
 */
#include "game/race/motion/motion_cells_systems.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "game/core/utilities/float_utility.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/garage/car_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/model/scenario.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/scenario/scenario_def.h"
#include "game/storage/rank_service.h"
#include "game/types/game_mode.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Ref;

engine::Vec2 Centre(const MotionEntity& cell) { return engine::Vec2(cell.relativePosition().value); }

// Sends a car gliding to the centre of a cell at its own snapping speed.
void SnapToCell(CarEntity& car, const MotionEntity& cell) {
    // GetAnchor prefers idle edges, so a car that kept MotionIdle would still count as the holder
    // of its old cell.
    if (car.hasMotionIdle()) car.RemoveMotionIdle();
    car.ReplaceMotionSnappingPoint(Centre(cell), car.car().data->Motion.snappingToPointModulo);
}

MotionEntity* Neighbour(const MotionEntity& cell, bool ahead) {
    if (ahead) return cell.hasNextEntity() ? cell.nextEntity().value.get() : nullptr;
    return cell.hasPreviousEntity() ? cell.previousEntity().value.get() : nullptr;
}

// A new end cell of the row, as wide as the one it joins.
MotionEntity& CreateEndCell(Contexts& contexts, MotionEntity& end, bool ahead) {
    // For an end cell from 4 to 8 with centre 6, the new cell ahead has centre 10, a left edge
    // just above 8 and a right edge of 12.
    const float width = end.rightEdge().value.x - end.leftEdge().value.x;
    const engine::Vec3 centre = end.relativePosition().value + engine::Vec3{ahead ? width : -width, 0, 0};
    MotionEntity& cell = contexts.motion->CreateEntity();
    cell.isCell(true);
    cell.AddRelativePosition(centre);
    cell.AddPosition(centre);
    if (ahead) {
        cell.AddLeftEdge({FloatUtility::GetNextFloat(end.rightEdge().value.x), centre.y});
        cell.AddRightEdge(engine::Vec2{centre} + engine::Vec2{width / 2, 0});
        cell.AddPreviousEntity(Ref<MotionEntity>(end));
        end.ReplaceNextEntity(Ref<MotionEntity>(cell));
    } else {
        cell.AddLeftEdge(engine::Vec2{centre} - engine::Vec2{width / 2, 0});
        cell.AddRightEdge({FloatUtility::GetPreviousFloat(end.leftEdge().value.x), centre.y});
        cell.AddNextEntity(Ref<MotionEntity>(end));
        end.ReplacePreviousEntity(Ref<MotionEntity>(cell));
    }
    return cell;
}

// MotionSnappingPoint counts, so a car holds its target cell as soon as it is sent there.
// Appearing and disappearing cars are left out and cannot be pushed.
engine::ecs::Matcher OccupantMatcher() {
    return CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::RelativePosition()})
        .WithAnyOf({CarMatcher::MotionIdle(), CarMatcher::MotionSnappingPoint()})
        .NoneOf({CarMatcher::MotionMoving(), CarMatcher::Appearing(), CarMatcher::Disappearing()});
}

bool AnchorIn(const CarEntity& car, const MotionEntity& cell) {
    const std::optional<engine::Vec2> anchor = CarsMotionService::GetAnchor(car);
    return anchor && CarsMotionService::DoesCellContainRelativePosition(cell, *anchor);
}

}  // namespace

MotionCellsCreateReactiveSystem::MotionCellsCreateReactiveSystem(Contexts& contexts, CarsMotionService& motion,
                                                                 const RankService& rank)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Name(), GroupEvent::Added}})),
      contexts_(contexts),
      motion_(motion),
      rank_(rank),
      idlePlayers_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::MotionIdle(), CarMatcher::Player()}))) {}

// The name is checked again because it may be gone by the time the collected event is handled.
bool MotionCellsCreateReactiveSystem::Filter(CarEntity& entity) { return entity.hasName() && !entity.hasPlace(); }

void MotionCellsCreateReactiveSystem::Execute(std::span<const Ref<CarEntity>> entities) {
    motion_.cells().GetEntities(cells_);
    if (cells_.empty()) CreateRow();
    // Each car gets its components before the next one chooses, so that the next finds the cell
    // taken.
    for (const auto& car : entities) {
        const MotionEntity& cell = ChooseCell(*car);
        car->AddMotionIdle(0, cell.leftEdge().value, cell.rightEdge().value);
        car->AddRelativePosition(cell.relativePosition().value);
        car->AddPosition(motion_.GetWorldPositionFromRelativePosition(cell.relativePosition().value));
    }
}

void MotionCellsCreateReactiveSystem::CreateRow() {
    const std::vector<CarsMotionService::CellDef> definitions = motion_.CreateCellDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const CarsMotionService::CellDef& definition = definitions[i];
        const engine::Vec3 centre{definition.relativePosition, 0};
        MotionEntity& cell = contexts_.motion->CreateEntity();
        cell.isCell(true);
        cell.AddRelativePosition(centre);
        cell.AddPosition(centre);
        cell.AddLeftEdge(definition.leftEdge);
        cell.AddRightEdge(definition.rightEdge);
        cells_.emplace_back(cell);
        if (i == 0) continue;
        // The new cell is already in the list but has no links yet, so it also has index 0. For i
        // = 1 the lookup still returns the first cell, because that one comes earlier in the list.
        MotionEntity* behind = CarsMotionService::GetCellWithIdx(cells_, static_cast<int>(i) - 1);
        cell.AddPreviousEntity(Ref<MotionEntity>(*behind));
        behind->AddNextEntity(Ref<MotionEntity>(cell));
    }
}

// Rules are tried in order: forced indices, then the boss start, then the nearest free cell. The
// first two don't ask whether the cell is taken. An active race must exist, and the row needs at
// least one cell for the fallback.
MotionEntity& MotionCellsCreateReactiveSystem::ChooseCell(const CarEntity& car) {
    const GameEntity& race = *contexts_.game->activeRaceEntity();
    const auto cellWithIdx = [this](int idx) -> MotionEntity& {
        MotionEntity* cell = CarsMotionService::GetCellWithIdx(cells_, idx);
        return cell ? *cell : *cells_.back();
    };
    if (contexts_.scenario->hasScenarioDef() && contexts_.scenario->scenarioDef().value->areCellIndicesForced) {
        const ScenarioDef& scenario = *contexts_.scenario->scenarioDef().value;
        return cellWithIdx(car.isPlayer() ? scenario.playerCellIdx : scenario.botCellIdx);
    }
    if (race.hasGameMode() && race.gameMode().value == GameMode::Boss) {
        return cellWithIdx(car.isPlayer() ? 0 : BossShellData::BossStartCellIdx);
    }
    MotionEntity* cell = motion_.FindClosestEmptyCell(cellWithIdx(0));
    // A row too short for its cars gives the newcomer the front cell, and the exchange makes room from there.
    if (cell == nullptr) return *cells_.back();
    // In the first league a bot placed before the player never takes the cell that the player should start from.
    const bool playerPlaced = idlePlayers_.count() > 0;
    // With 6 cars the reserved index is 4: a bot whose nearest free cell is 4 goes to 5 instead.
    // Without a cell ahead it keeps its choice.
    if (!car.isPlayer() && !playerPlaced && rank_.GetCurrentLeague() == 1 &&
        CarsMotionService::GetCellIdx(*cell) == race.carsCount().value - 2 && cell->hasNextEntity()) {
        return *cell->nextEntity().value;
    }
    return *cell;
}

MotionCellsExchangeSystem::MotionCellsExchangeSystem(Contexts& contexts, CarsMotionService& motion)
    : motion_(motion),
      movingCars_(
          contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::RelativePosition(), CarMatcher::MotionMoving()}))),
      snappingCars_(contexts.car->GetGroup(
          CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::RelativePosition(), CarMatcher::MotionSnappingPoint()}))),
      occupants_(contexts.car->GetGroup(OccupantMatcher())) {}

// A holder pushed by the first pass is already gliding when the second runs, but it pushes nobody
// itself until its position reaches the target cell.
void MotionCellsExchangeSystem::Execute() {
    motion_.cells().GetEntities(cells_);
    if (cells_.empty()) return;
    ExchangeByMovingCars();
    ExchangeBySnappingCars();
}

void MotionCellsExchangeSystem::ExchangeByMovingCars() {
    for (const auto& mover : movingCars_.GetEntities(cars_)) {
        if (!mover->hasRelativePosition() || !mover->hasMotionMoving()) continue;
        const MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*mover));
        CarEntity* occupant = nullptr;
        // Only the search runs inside ForEach. SnapToCell changes the groups a car belongs to, so
        // it waits until the walk is over.
        occupants_.ForEach([&](CarEntity& candidate) {
            if (occupant == nullptr && AnchorIn(candidate, cell)) occupant = &candidate;
        });
        if (occupant == nullptr) continue;
        // Driving forward into a held cell sends the holder back, driving backward sends it forward.
        const MotionEntity* target = Neighbour(cell, /*ahead=*/mover->motionMoving().speed <= 0);
        // At an end of the row there is no target and the holder stays. A speed of exactly 0 picks
        // the cell ahead. Once pushed, the holder is anchored in the target cell and is no longer
        // found in this one.
        if (target != nullptr) SnapToCell(*occupant, *target);
    }
}

void MotionCellsExchangeSystem::ExchangeBySnappingCars() {
    for (const auto& snapper : snappingCars_.GetEntities(cars_)) {
        if (!snapper->hasMotionSnappingPoint() || !snapper->hasRelativePosition()) continue;
        const MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*snapper));
        // A car still crossing other cells on its way disturbs nobody.
        if (!CarsMotionService::DoesCellContainRelativePosition(cell, snapper->motionSnappingPoint().point)) continue;
        // Needs its own buffer, as the outer loop is still walking cars_. Refilling it for each
        // snapper shows the pushes made by earlier ones.
        for (const auto& occupant : occupants_.GetEntities(occupantsBuffer_)) {
            if (occupant.get() == snapper.get() || !AnchorIn(*occupant, cell)) continue;
            // AnchorIn has just proved that the anchor exists. In a cell from 2 to 6, a snapper at
            // 2.5 finds an anchor at 4 ahead of it and sends the holder forward; from 5.5 it would
            // send it back.
            const bool occupantAhead =
                CarsMotionService::GetAnchor(*occupant)->x - snapper->relativePosition().value.x > 0;
            // The holder gives way toward its own side; at an end of the row the newcomer turns back instead.
            if (MotionEntity* room = Neighbour(cell, occupantAhead)) {
                SnapToCell(*occupant, *room);
            } else if (MotionEntity* back = Neighbour(cell, !occupantAhead)) {
                // Turning back also ends Appearing, so the car can be pushed as an occupant from
                // then on. In a row of one cell neither branch applies.
                SnapToCell(*snapper, *back);
                snapper->isAppearing(false);
            }
        }
    }
}

MotionCellsExpandSystem::MotionCellsExpandSystem(Contexts& contexts, CarsMotionService& motion)
    : motion_(motion),
      racingCars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::RelativePosition()})
                                             .NoneOf({CarMatcher::Appearing(), CarMatcher::Disappearing()}))) {}

void MotionCellsExpandSystem::Execute() {
    motion_.cells().GetEntities(cells_);
    if (cells_.empty()) return;
    for (const auto& car : racingCars_.GetEntities(cars_)) {
        // Tested before each car, because each may add a cell. Equality is enough as long as the
        // row does not start above the limit.
        if (static_cast<int>(cells_.size()) == motion_.MaxCellsCount()) return;
        if (!car->hasRelativePosition()) continue;
        MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*car));
        const float x = car->relativePosition().value.x;
        // Only an end cell can contain a point outside its own edges. With a right edge of 8 and
        // cells 4 wide, a lone car at 15 needs two runs, which extend the row to 12 and then to
        // 16.
        if (x < cell.leftEdge().value.x) {
            cells_.emplace_back(CreateEndCell(motion_.contexts(), cell, /*ahead=*/false));
        } else if (x > cell.rightEdge().value.x) {
            cells_.emplace_back(CreateEndCell(motion_.contexts(), cell, /*ahead=*/true));
        }
    }
}

MotionCellsReduceSystem::MotionCellsReduceSystem(Contexts& contexts, CarsMotionService& motion)
    : motion_(motion), cars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::RelativePosition()}))) {}

// Goes by where cars stand, not by the cells they hold. A car past the edge counts as in the end
// cell.
bool MotionCellsReduceSystem::AnyCarIn(std::span<const Ref<MotionEntity>> endCells) const {
    for (const auto& car : cars_.GetEntities(carsBuffer_)) {
        const MotionEntity& cell =
            CarsMotionService::GetCellContainingRelativePosition(cells_, CarsMotionService::RelativePoint(*car));
        if (std::ranges::any_of(endCells, [&](const auto& end) { return end.get() == &cell; })) return true;
    }
    return false;
}

void MotionCellsReduceSystem::Execute() {
    motion_.cells().GetEntities(cells_);
    if (cells_.empty()) return;
    // Puts the rear cell first and the front cell last, which the removals below rely on.
    std::ranges::sort(cells_, {}, [](const auto& cell) { return cell->relativePosition().value.x; });
    const auto start = static_cast<std::size_t>(motion_.StartCellsCount());
    const auto buffer = static_cast<std::size_t>(motion_.SafeBufferSize());
    bool removed = true;
    // An end cell goes only while the whole buffer at that end is empty. With a start size of 5, a
    // buffer of 2 and cells 0 to 7, a car in cell 3 lets 0, 7 and 1 go in that order, leaving 2 to
    // 6.
    while (removed && cells_.size() > start) {
        removed = false;
        if (!AnyCarIn(std::span(cells_).first(std::min(buffer, cells_.size())))) {
            cells_.front()->Destroy();
            cells_.erase(cells_.begin());
            // The new rear cell must drop its link to the destroyed one, which also opens it
            // outwards again. The start size has to be at least 1 for a cell to remain here.
            cells_.front()->RemovePreviousEntity();
            removed = true;
        }
        // The rear removal may just have brought the row down to the start size, so the size is
        // tested again.
        if (cells_.size() > start && !AnyCarIn(std::span(cells_).last(std::min(buffer, cells_.size())))) {
            cells_.back()->Destroy();
            cells_.pop_back();
            cells_.back()->RemoveNextEntity();
            removed = true;
        }
    }
}

// No links are mended here, as the whole row goes at once.
void MotionCellsDestroySystem::TearDown() {
    for (const auto& cell : motion_.cells().GetEntities(cells_)) cell->Destroy();
}

}  // namespace game
