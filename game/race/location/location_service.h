#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/core/service.h"
#include "game/types/location_type.h"

namespace engine {
class Node;
class Random;
namespace ecs {
template <class E>
class Group;
}
}  // namespace engine

namespace game {

class CameraEntity;
class GameEntity;
class ITimeService;
class LocationChunkData;
class LocationEntity;

// Builds the scenery that scrolls behind and under the cars: a location of layers (sky, far, middle and near
// scenery, the road), each a row of chunks laid end to end along the race. It starts each layer with its start chunk,
// draws a race's length, lays chunks beside others as the cars move, and lays the finish where the race ends.
class LocationService final : public Service {
public:
    enum class ChunkType { Start = 0, Default = 1, Finish = 2 };
    enum class Side { Left = 0, Right = 1 };

    LocationService(Contexts& contexts, ITimeService& timeService, engine::Random& random);

    // A location with one start chunk per layer (the hangar's). Throws std::logic_error for a type without data.
    LocationEntity& CreateLocation(LocationType locationType);
    // A race's location, with the session time and the straight run to the finish drawn from the race's length.
    void CreateLocation(LocationType locationType, GameEntity& activeRaceEntity);
    // Lays the finish chunk of every world layer where the chunk holding startPositionX + distance ends, dropping the
    // chunks already laid beyond that point.
    void CreateWorldFinish(float startPositionX, float distance);

    // A chunk of a world layer whose facing end touches `position` on that side.
    LocationEntity& CreateWorldChunk(LocationEntity& layerEntity, ChunkType type, engine::Vec3 position, Side side);
    // An ordinary chunk of a layer that hangs on the camera, placed relative to it.
    LocationEntity& CreateScreenSpaceChunk(LocationEntity& layerEntity, engine::Vec3 relativePosition, Side side);
    // A chunk of the layer of that type (its start or finish chunk, or one drawn by weight); the data chosen is its
    // `Chunk`'s.
    LocationEntity& CreateChunk(LocationEntity& layerEntity, ChunkType type, engine::Handle<engine::Node> parent,
                                bool worldPositionStays);
    LocationEntity& CreateChunkWithData(LocationEntity& layerEntity, const LocationChunkData& data,
                                        engine::Handle<engine::Node> parent, bool worldPositionStays);
    void CreateStartWorldChunk(LocationEntity& layerEntity);
    void CreateStartScreenSpaceChunk(LocationEntity& layerEntity);

    // Where a chunk of a layer that hangs on the camera stands in the world.
    static engine::Vec3 ScreenSpacePosition(const CameraEntity* camera, engine::Vec3 relativePosition);
    // The race's root, under which the world's chunks are laid and the flags stand; none outside a game.
    static engine::Handle<engine::Node> RaceRoot();

private:
    const LocationChunkData& ChunkData(const LocationEntity& layerEntity, ChunkType type);
    CameraEntity* MainCamera() const;

    ITimeService& timeService_;
    engine::Random& random_;
    engine::ecs::Group<LocationEntity>& layers_;
    engine::ecs::Group<LocationEntity>& chunks_;
    std::vector<engine::ecs::Ref<LocationEntity>> chunksBuffer_;
};

}  // namespace game
