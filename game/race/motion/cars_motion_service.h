#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/core/service.h"
#include "game/types/card_type.h"

namespace engine {
class AnimationCurve;
}

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CarsMotionData;
class GameEntity;
class MotionEntity;
class ISpeedEffector;

// The race's motion model as the rest of the race sees it. Cars never steer: each holds a cell of a row laid along
// the track, wanders inside it at rest, and moves along the row only under the speed effects that abilities put on
// it, overtaking by swapping cells. The service lays out and queries the row, puts speed effects on cars, turns
// points between the world and the motion world that carries the row along the track, and tells which place a car
// that drops out of the race takes.
class CarsMotionService final : public Service {
public:
    // One cell of the start row, in the motion world's frame.
    struct CellDef {
        engine::Vec2 relativePosition;
        engine::Vec2 leftEdge;
        engine::Vec2 rightEdge;
    };
    // Where the row's tuning comes from: the shipped data, or a test's.
    using TuningSource = const CarsMotionData* (*)();

    explicit CarsMotionService(Contexts& contexts);
    CarsMotionService(Contexts& contexts, TuningSource tuning);
    ~CarsMotionService() override;

    // The start row: StartCellsCount cells of CellSizeMeters, centred on x = 0, each starting just above the last
    // one's end. Touching or overlapping cells are an error of the tuning.
    std::vector<CellDef> CreateCellDefinitions() const;
    static std::vector<CellDef> CreateCellDefinitions(int count, float cellSize);

    // The end cells reach without limit outwards, so every x lies in some cell of a whole row; only x counts.
    static bool DoesCellContainRelativePosition(const MotionEntity& cell, engine::Vec2 relativePosition);
    // The first cell of the list that holds the point; an empty list holds none, which is an error.
    static MotionEntity& GetCellContainingRelativePosition(std::span<const engine::ecs::Ref<MotionEntity>> searchBuffer,
                                                           engine::Vec2 relativePosition);
    // The first cell of the list that lies idx cells from the rear of the row, or null.
    static MotionEntity* GetCellWithIdx(std::span<const engine::ecs::Ref<MotionEntity>> cellEntities, int idx);
    static int GetCellIdx(const MotionEntity& cell);
    // A car at rest or gliding to a point holds the cell around it; a moving car holds none.
    static bool IsCellBoundWithCar(const MotionEntity& cellEntity, const CarEntity& carEntity);
    // The point that tells which cell a car holds: the middle of its idle edges, or the point it glides to.
    static std::optional<engine::Vec2> GetAnchor(const CarEntity& carEntity);
    // A car's place in the race's plane, the point the cells are asked about.
    static engine::Vec2 RelativePoint(const CarEntity& carEntity);
    // The free cell nearest to the given one, the first met on a tie; null when every cell is held.
    MotionEntity* FindClosestEmptyCell(const MotionEntity& startCell);

    int StartCellsCount() const;
    int MaxCellsCount() const;
    int SafeBufferSize() const;
    float CellSizeMeters() const;
    float WorldSpeed() const;
    float WorldDepth() const;
    engine::ecs::Group<MotionEntity>& cells() const { return cells_; }

    // Speed effects. Each puts the car into motion (at speed 0 until the next speed sum) and gives it one effect
    // more; the effects that an ability names can be taken off again by its card.
    void ApplySpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& speedCurve, CardType byAbility);
    // A slowdown that no card takes off: it ends by itself or with the car's motion.
    MotionEntity& ApplySpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& speedCurve);
    void ApplyNormalizedSpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& normalizedSpeedCurve,
                                   float speedScale, float curveTime, CardType cardType);
    // A push of no card, drawn over 0..1, stretched to curveTime seconds and scaled by speedScale: a gust of wind.
    MotionEntity& ApplyNormalizedSpeedCurve(CarEntity& carEntity, const engine::AnimationCurve& normalizedSpeedCurve,
                                            float speedScale, float curveTime);
    void ApplyDeltaSpeed(CarEntity& carEntity, float deltaSpeed, float duration, CardType byAbility);
    void RemoveSpeedEffectorsFromCar(const CarEntity& car, CardType cardType);
    void RemoveAllSpeedEffectorsFromCar(const CarEntity& car);

    engine::Vec3 GetRelativePositionFromWorldPosition(engine::Vec3 worldPosition) const;
    engine::Vec3 GetWorldPositionFromRelativePosition(engine::Vec3 relativePosition) const;
    // Finishers take places from the top and dropped-out cars from the bottom, so a car that drops out now takes the
    // worst place that nobody holds yet: the last place when no car has a record.
    int GetLoseFinishPlace();

private:
    const CarsMotionData& Tuning() const;
    MotionEntity& StartSpeedEffect(CarEntity& carEntity, std::shared_ptr<ISpeedEffector> effector);
    template <class Pick>
    void DestroySpeedEffectors(const CarEntity& car, Pick pick);
    engine::Vec3 WorldPosition() const;
    int CarsCount() const;

    TuningSource tuning_;
    engine::ecs::Group<MotionEntity>& cells_;
    engine::ecs::Group<CarEntity>& placedCars_;
    engine::ecs::Group<MotionEntity>& cardSpeedEffectors_;
    engine::ecs::Group<GameEntity>& finishRecords_;
    // Reused by the walks over the groups.
    std::vector<engine::ecs::Ref<CarEntity>> carsBuffer_;
    std::vector<engine::ecs::Ref<MotionEntity>> effectorsBuffer_;
    std::vector<engine::ecs::Ref<GameEntity>> sortedRecords_;
};

}  // namespace game
