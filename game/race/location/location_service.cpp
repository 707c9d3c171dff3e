/*
 * Turns the location data into entities: one for the location, one per layer, and chunks that
 * point back to their layer. Every chunk passes through CreateChunkWithData, which settles its
 * parent, data and size; the calling method then adds the position, since that often depends on
 * the size. World chunks hang under the race root and hold a world position, while screen-space
 * ones hang on the camera and hold a relative position too. The finish is laid by reading the
 * chunks back through a group, trimming or extending each row.
 */
#include "game/race/location/location_service.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "game/core/game_controller.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/map/locations_data.h"
#include "game/model/camera.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/race/camera/camera_service.h"

namespace game {

namespace {

// Turns a side into a direction along x, so that one formula serves both ends of a row.
float SideSign(LocationService::Side side) { return side == LocationService::Side::Right ? 1.0f : -1.0f; }

}  // namespace

// The handle is empty without a controller, and equally when the controller has no game.
engine::Handle<engine::Node> LocationService::RaceRoot() {
    const GameController* controller = GameController::InstanceIfExist();
    return engine::Handle<engine::Node>(controller != nullptr ? controller->game() : nullptr);
}

// A chunk enters chunks_ only once it has its size and position, and leaves when marked destroyed,
// so the finish reckons with placed, live chunks alone.
LocationService::LocationService(Contexts& contexts, ITimeService& timeService, engine::Random& random)
    : Service(contexts),
      timeService_(timeService),
      random_(random),
      layers_(contexts.location->GetGroup(LocationMatcher::AllOf({LocationMatcher::Layer()}))),
      chunks_(contexts.location->GetGroup(
          LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::Size(), LocationMatcher::Position()})
              .NoneOf({LocationMatcher::Destroyed()}))) {}

LocationEntity& LocationService::CreateLocation(LocationType locationType) {
    const LocationsData* locations = Data::Locations();
    // Looked up before any entity is made, so an unknown type throws without leaving a location
    // behind.
    const LocationInfo* info = locations != nullptr ? locations->GetLocationInfo(locationType) : nullptr;
    if (info == nullptr) {
        throw std::logic_error("Data/Map/LocationsData: locations has no " + std::string(ToString(locationType)));
    }
    LocationEntity& location = contexts_.location->CreateEntity();
    location.AddLocation(locationType);
    for (const auto& [name, definition] : info->layerDefs) {
        // A layer may lack ordinary chunks only if it has a start chunk of its own.
        if (definition.chunkDefs.empty() && !definition.containsStartChunk) {
            throw std::logic_error("Data/Map/LocationsData: layer " + name + " has no chunkDefs");
        }
        LocationEntity& layer = contexts_.location->CreateEntity();
        // The layer keeps the address of the definition inside the loaded data, which must
        // therefore outlive it.
        layer.AddLayer(&definition);
        if (definition.isScreenSpace) {
            CreateStartScreenSpaceChunk(layer);
        } else {
            CreateStartWorldChunk(layer);
        }
    }
    return location;
}

void LocationService::CreateLocation(LocationType locationType, GameEntity& activeRaceEntity) {
    LocationEntity& location = CreateLocation(locationType);
    location.AddTimeStartRace(timeService_.RealtimeSinceStartup());
    if (!activeRaceEntity.hasRaceLength()) return;  // a pursuit ends by its waves, not by a finish line
    const auto& length = activeRaceEntity.raceLength();
    // The straight is drawn before the session; swapping the two draws would change the race that
    // a given random sequence yields.
    const float straight = random_.RangeInclusive(length.straightToFinishDistance.x, length.straightToFinishDistance.y);
    const float session = random_.RangeInclusive(length.sessionTime.x, length.sessionTime.y);
    location.AddInitSessionTime(session);
    location.AddInitStraightToFinishDistance(straight);
    // The session counts as time at world speed: a straight of 200, a session of 30 and a speed of
    // 20 give 200 + 30 * 20 = 800.
    location.AddCalculatedDistanceRace(straight + session * Data::CarsMotion()->WorldSpeed);
}

// Works on each world layer by itself, so layers with chunks of different widths get their finish
// at different x. With chunks 40 wide centred at 0, 40 and 80, a target of 50 drops the last,
// which begins at 60, and the finish starts at 60. A target of 130 adds a chunk from 100 to 140,
// and the finish starts at 140.
void LocationService::CreateWorldFinish(float startPositionX, float distance) {
    const float target = startPositionX + distance;
    layers_.GetEntities(chunksBuffer_);
    const std::vector<Ref<LocationEntity>> layers = chunksBuffer_;
    for (const Ref<LocationEntity>& layer : layers) {
        if (layer->layer().definition->isScreenSpace) continue;
        std::vector<Ref<LocationEntity>> row;
        // The row is gathered before anything is destroyed or created, as both change the group
        // being walked.
        chunks_.ForEach([&](LocationEntity& chunk) {
            if (chunk.chunk().layerEntity == layer) row.emplace_back(chunk);
        });
        if (row.empty()) continue;
        // The group promises no order along x, while the steps below take the back of the row as
        // its right-most chunk.
        std::ranges::stable_sort(row, {}, [](const Ref<LocationEntity>& chunk) { return chunk->position().value.x; });
        const auto begin = [](const LocationEntity& chunk) {
            return chunk.position().value.x - chunk.size().value.x / 2;
        };
        const auto end = [](const LocationEntity& chunk) {
            return chunk.position().value.x + chunk.size().value.x / 2;
        };
        // One chunk is kept even when the target lies before it, because the finish needs a
        // neighbour to be laid against.
        while (row.size() > 1 && target < begin(*row.back())) {
            row.back()->isDestroyed(true);
            row.pop_back();
        }
        Ref<LocationEntity> last = row.back();
        // Each pass moves the end on by the new chunk's width, so widths must be above zero for
        // the loop to finish. A target exactly on the end adds nothing.
        while (target > end(*last)) {
            last = CreateWorldChunk(*layer, ChunkType::Default,
                                    last->position().value + engine::Vec3(last->size().value.x / 2, 0, 0), Side::Right);
        }
        LocationEntity& finish =
            CreateWorldChunk(*layer, ChunkType::Finish,
                             last->position().value + engine::Vec3(last->size().value.x / 2, 0, 0), Side::Right);
        // The finish gets its picture at once instead of waiting for the leading car to come near.
        finish.AddAsset(finish.chunk().data->Path());
    }
}

// Only the default type draws from the random generator; asking for a start or finish chunk leaves
// its sequence untouched.
const LocationChunkData& LocationService::ChunkData(const LocationEntity& layerEntity, ChunkType type) {
    const LocationLayerDef& layer = *layerEntity.layer().definition;
    switch (type) {
        case ChunkType::Start: return layer.GetStartChunkData();
        case ChunkType::Finish: return layer.GetFinishChunkData();
        case ChunkType::Default: break;
    }
    return layer.YieldChunkData(random_);
}

// Null unless the main camera entity also has a view bound, so callers test the pointer alone and
// may then use the view.
CameraEntity* LocationService::MainCamera() const {
    CameraEntity* camera = contexts_.camera->mainEntity();
    return camera != nullptr && camera->hasCamera() && camera->camera().value ? camera : nullptr;
}

engine::Vec3 LocationService::ScreenSpacePosition(const CameraEntity* camera, engine::Vec3 relativePosition) {
    if (camera == nullptr) return relativePosition;
    // The fourth component of 1 makes the camera's translation count: with an unrotated, unscaled
    // camera at (10, 5, -20), a relative (3, 0, 50) becomes (13, 5, 30).
    return engine::Vec3(camera->camera().value->node().localToWorld() * engine::Vec4(relativePosition, 1));
}

// Leaves the chunk without a position, which the caller must add. The data is held by address and
// must outlive the chunk.
LocationEntity& LocationService::CreateChunkWithData(LocationEntity& layerEntity, const LocationChunkData& data,
                                                     engine::Handle<engine::Node> parent, bool worldPositionStays) {
    LocationEntity& chunk = contexts_.location->CreateEntity();
    chunk.AddParent(parent, worldPositionStays);
    chunk.AddChunk(Ref<LocationEntity>(layerEntity), &data);
    const CameraEntity* camera = MainCamera();
    // The height test guards the division below; without a camera or a height the chunk keeps its
    // plain size.
    if (layerEntity.layer().definition->isOnFarPlane && camera != nullptr && data.size.y > 0) {
        // The chunk fills the picture's height where it hangs, just short of the far plane.
        const engine::CameraView& view = *camera->camera().value;
        const auto edges = CameraService::GetFrustumEdges(view, view.farPlane() - CameraService::SafeFarPlaneDelta);
        // One factor on all axes keeps the picture's proportions: a view 60 high and data 30 by 20
        // give k = 3 and a size of 90 by 60.
        const float k = (edges.upEdge.y - edges.downEdge.y) / data.size.y;
        chunk.AddScale({k, k, k});
        // The scaled size is stored because neighbours are laid by it; the plain one would make
        // them overlap or leave gaps.
        chunk.AddSize({k * data.size.x, k * data.size.y});
    } else {
        chunk.AddSize(data.size);
    }
    return chunk;
}

LocationEntity& LocationService::CreateChunk(LocationEntity& layerEntity, ChunkType type,
                                             engine::Handle<engine::Node> parent, bool worldPositionStays) {
    return CreateChunkWithData(layerEntity, ChunkData(layerEntity, type), std::move(parent), worldPositionStays);
}

void LocationService::CreateStartWorldChunk(LocationEntity& layerEntity) {
    LocationEntity& chunk = CreateChunk(layerEntity, ChunkType::Start, RaceRoot(), false);
    // The initial position is the chunk's centre, so no half width is added as it is for later
    // chunks.
    chunk.AddPosition(chunk.chunk().data->initialPosition);
}

void LocationService::CreateStartScreenSpaceChunk(LocationEntity& layerEntity) {
    const CameraEntity* camera = MainCamera();
    LocationEntity& chunk =
        CreateChunk(layerEntity, ChunkType::Start,
                    engine::Handle<engine::Node>(camera ? &camera->camera().value->node() : nullptr), false);
    engine::Vec3 relative = chunk.chunk().data->initialPosition;
    if (layerEntity.layer().definition->isOnFarPlane && camera != nullptr) {
        // Must be the same depth at which CreateChunkWithData measured the view, or the scaled
        // chunk would not match the picture's height.
        relative.z = camera->camera().value->farPlane() - CameraService::SafeFarPlaneDelta;
    }
    chunk.AddRelativePosition(relative);
    chunk.AddPosition(ScreenSpacePosition(camera, relative));
}

LocationEntity& LocationService::CreateWorldChunk(LocationEntity& layerEntity, ChunkType type, engine::Vec3 position,
                                                  Side side) {
    LocationEntity& chunk = CreateChunk(layerEntity, type, RaceRoot(), false);
    // The width is known only once the chunk's data is chosen, so the centre is worked out last:
    // from an edge at 100, a chunk 40 wide is centred at 120 on the right or 80 on the left.
    chunk.AddPosition(position + engine::Vec3(SideSign(side) * chunk.size().value.x / 2, 0, 0));
    return chunk;
}

LocationEntity& LocationService::CreateScreenSpaceChunk(LocationEntity& layerEntity, engine::Vec3 relativePosition,
                                                        Side side) {
    const CameraEntity* camera = MainCamera();
    LocationEntity& chunk =
        CreateChunk(layerEntity, ChunkType::Default,
                    engine::Handle<engine::Node>(camera ? &camera->camera().value->node() : nullptr), false);
    // Only x is shifted, so the depth passed in, such as a neighbour's on the far plane, carries
    // over to the new chunk.
    const engine::Vec3 relative = relativePosition + engine::Vec3(SideSign(side) * chunk.size().value.x / 2, 0, 0);
    chunk.AddRelativePosition(relative);
    chunk.AddPosition(ScreenSpacePosition(camera, relative));
    return chunk;
}

}  // namespace game
