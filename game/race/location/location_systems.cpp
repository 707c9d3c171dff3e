#include "game/race/location/location_systems.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/map/locations_data.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/location/location_service.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using Side = LocationService::Side;

// How far around the cars the scenery reaches: chunks are laid and shown within it, and dropped past a little more.
constexpr float kCreateDistance = 80;
constexpr float kAssetLoadDistance = 80;
constexpr float kDestroyDistance = 100;
// Passes of laying chunks beyond the first in one step, each adding at most one chunk per layer and side.
constexpr int kLimitCreateLoopsPerStep = 1;
// A layer that sinks with the player's death goes down at this speed for this long.
constexpr engine::Vec3 kSinkVelocity{0, -3, 0};
constexpr float kSinkSeconds = 1;

template <class T>
T& Required(T* service, const char* name) {
    if (!service) throw std::logic_error(std::string("The location needs the ") + name);
    return *service;
}

float Left(const LocationEntity& chunk) { return chunk.position().value.x - chunk.size().value.x / 2; }
float Right(const LocationEntity& chunk) { return chunk.position().value.x + chunk.size().value.x / 2; }

// The span that the scenery must cover: from the rearmost to the leading car or wreck; 0 to 0 without any.
class ChunkPositionableTargetsFinder {
public:
    explicit ChunkPositionableTargetsFinder(Contexts& contexts)
        : targets_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Position()})
                                              .WithAnyOf({CarMatcher::CarKilled(), CarMatcher::Name()})
                                              .NoneOf({CarMatcher::Destroyed()}))) {}

    void Find() {
        lowX = std::numeric_limits<float>::max();
        highX = std::numeric_limits<float>::lowest();
        targets_.ForEach([&](const CarEntity& car) {
            lowX = std::min(lowX, car.position().value.x);
            highX = std::max(highX, car.position().value.x);
        });
        if (targets_.count() == 0) lowX = highX = 0;
    }

    float lowX = 0;
    float highX = 0;

private:
    engine::ecs::Group<CarEntity>& targets_;
};

engine::ecs::Group<LocationEntity>& LiveChunks(Contexts& contexts) {
    return contexts.location->GetGroup(
        LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::Size(), LocationMatcher::Position()})
            .NoneOf({LocationMatcher::Destroyed()}));
}

// Sends every chunk template of a new layer, and the flags of a new location, to the background loader.
class PreloadLocationSystem final : public engine::ecs::ReactiveSystem<LocationEntity> {
public:
    PreloadLocationSystem(Contexts& contexts, IViewPreloader& preloader)
        : ReactiveSystem(contexts.location->CreateCollector(
              {{&LocationMatcher::Location(), GroupEvent::Added}, {&LocationMatcher::Layer(), GroupEvent::Added}})),
          preloader_(preloader) {}

protected:
    void Execute(std::span<const Ref<LocationEntity>> entities) override {
        for (const auto& entity : entities) {
            if (entity->hasLayer()) {
                for (const std::string& path : entity->layer().definition->GetAllChunkAssetPaths()) {
                    preloader_.Preload(path);
                }
            }
            if (!entity->hasLocation()) continue;
            const LocationInfo* info = Data::Locations()->GetLocationInfo(entity->location().type);
            if (info != nullptr && !info->triggerFlagPath.empty()) preloader_.Preload(info->triggerFlagPath);
        }
    }

private:
    IViewPreloader& preloader_;
};

// Lays a chunk at each end of a layer that does not yet reach 80 m beyond the cars on that side.
class CreateChunksSystem final : public engine::ecs::System {
public:
    CreateChunksSystem(Contexts& contexts, LocationService& locationService)
        : targets_(contexts), chunks_(LiveChunks(contexts)), locationService_(locationService) {}

    void Execute() override {
        targets_.Find();
        FindEdges();
        for (int pass = 0; pass <= kLimitCreateLoopsPerStep; ++pass) {
            const int created = Extend(Side::Left, targets_.lowX) + Extend(Side::Right, targets_.highX);
            if (created == 0) break;
        }
    }

private:
    // The left-most and right-most chunk of every layer; a later chunk wins only when strictly further out.
    void FindEdges() {
        leftEdges_.clear();
        rightEdges_.clear();
        chunks_.ForEach([&](LocationEntity& chunk) {
            LocationEntity* layer = chunk.chunk().layerEntity.get();
            const float x = chunk.position().value.x;
            auto [left, newLeft] = leftEdges_.try_emplace(layer, &chunk);
            if (!newLeft && x < left->second->position().value.x) left->second = &chunk;
            auto [right, newRight] = rightEdges_.try_emplace(layer, &chunk);
            if (!newRight && x > right->second->position().value.x) right->second = &chunk;
        });
    }

    int Extend(Side side, float referenceX) {
        auto& edges = side == Side::Right ? rightEdges_ : leftEdges_;
        const float sign = side == Side::Right ? 1.0f : -1.0f;
        int created = 0;
        for (auto& [layer, edge] : edges) {
            // Both sides measure from the chunk's left end, so a layer ends in a chunk begun 80 m past the cars.
            if (sign * (Left(*edge) - referenceX) >= kCreateDistance) continue;
            const bool screenSpace = edge->hasRelativePosition();
            const engine::Vec3 from = (screenSpace ? edge->relativePosition().value : edge->position().value) +
                                      engine::Vec3(sign * edge->size().value.x / 2, 0, 0);
            edge = screenSpace
                       ? &locationService_.CreateScreenSpaceChunk(*layer, from, side)
                       : &locationService_.CreateWorldChunk(*layer, LocationService::ChunkType::Default, from, side);
            ++created;
        }
        return created;
    }

    ChunkPositionableTargetsFinder targets_;
    engine::ecs::Group<LocationEntity>& chunks_;
    LocationService& locationService_;
    // Ordered by layer creation, so that chunks are laid in the same order in every run.
    struct ByCreation {
        bool operator()(const LocationEntity* a, const LocationEntity* b) const {
            return a->creationIndex() < b->creationIndex();
        }
    };
    std::map<LocationEntity*, LocationEntity*, ByCreation> leftEdges_;
    std::map<LocationEntity*, LocationEntity*, ByCreation> rightEdges_;
};

// When the player's car is destroyed, the screen-space layers that sink with it start going down.
class ScreenSpaceChunksMoveDownSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit ScreenSpaceChunksMoveDownSystem(Contexts& contexts)
        : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
          screenChunks_(contexts.location->GetGroup(
              LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::RelativePosition()}))) {}

protected:
    bool Filter(CarEntity& car) override { return car.hasCar() && car.isPlayer() && car.isDestroyed(); }
    void Execute(std::span<const Ref<CarEntity>>) override {
        screenChunks_.ForEach([](LocationEntity& chunk) {
            if (chunk.chunk().layerEntity->layer().definition->shouldMoveDownOnPlayerDeath) {
                chunk.ReplaceDirectedMotion(kSinkVelocity, kSinkSeconds);
            }
        });
    }

private:
    engine::ecs::Group<LocationEntity>& screenChunks_;
};

// Moves the chunks that have a timed straight motion until their time is up.
class ChunksDirectedMoveSystem final : public engine::ecs::System {
public:
    ChunksDirectedMoveSystem(Contexts& contexts, ITimeService& timeService)
        : moving_(contexts.location->GetGroup(
              LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::DirectedMotion()}))),
          timeService_(timeService) {
        buffer_.reserve(20);
    }

    void Execute() override {
        const float dt = timeService_.DeltaTime();
        for (const auto& chunk : moving_.GetEntities(buffer_)) {
            const auto motion = chunk->directedMotion();
            if (chunk->hasRelativePosition()) {
                chunk->ReplaceRelativePosition(chunk->relativePosition().value + motion.direction * dt);
            } else if (chunk->hasPosition()) {
                chunk->ReplacePosition(chunk->position().value + motion.direction * dt);
            }
            const float left = motion.timeRemaining - dt;
            if (left <= 0) {
                chunk->RemoveDirectedMotion();
            } else {
                chunk->ReplaceDirectedMotion(motion.direction, left);
            }
        }
    }

private:
    engine::ecs::Group<LocationEntity>& moving_;
    ITimeService& timeService_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Carries each layer along with the world by its ratio, while the player's car is alive.
class ChunksMotionWorldMoveSystem final : public engine::ecs::System {
public:
    ChunksMotionWorldMoveSystem(Contexts& contexts, ITimeService& timeService)
        : motionContext_(*contexts.motion),
          players_(contexts.car->GetGroup(
              CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).NoneOf({CarMatcher::Destroyed()}))),
          chunks_(contexts.location->GetGroup(
              LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::Position()}))),
          timeService_(timeService) {}

    void Execute() override {
        const MotionEntity* world = motionContext_.carsMotionWorldEntity();
        if (players_.count() == 0 || world == nullptr) return;
        const float scale = world->hasTimeScale() ? world->timeScale().value : 1.0f;
        const float step = world->carsMotionWorld().speed * scale * timeService_.DeltaTime();
        for (const auto& chunk : chunks_.GetEntities(buffer_)) {
            const float dx = step * chunk->chunk().layerEntity->layer().definition->speedRatio;
            if (dx == 0) continue;
            if (chunk->hasRelativePosition()) {
                chunk->ReplaceRelativePosition(chunk->relativePosition().value + engine::Vec3(dx, 0, 0));
            } else {
                chunk->ReplacePosition(chunk->position().value + engine::Vec3(dx, 0, 0));
            }
        }
    }

private:
    MotionContext& motionContext_;
    engine::ecs::Group<CarEntity>& players_;
    engine::ecs::Group<LocationEntity>& chunks_;
    ITimeService& timeService_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Places a screen-space chunk in the world wherever it stands relative to the camera.
class ScreenSpaceChunksPositionSystem final : public engine::ecs::ReactiveSystem<LocationEntity> {
public:
    explicit ScreenSpaceChunksPositionSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.location->CreateCollector({{&LocationMatcher::RelativePosition(), GroupEvent::Added}})),
          cameraContext_(*contexts.camera) {}

protected:
    bool Filter(LocationEntity& chunk) override { return chunk.hasRelativePosition() && chunk.hasChunk(); }
    void Execute(std::span<const Ref<LocationEntity>> chunks) override {
        const CameraEntity* camera = cameraContext_.mainEntity();
        if (camera == nullptr || !camera->hasCamera() || !camera->camera().value) return;
        for (const auto& chunk : chunks) {
            chunk->ReplacePosition(LocationService::ScreenSpacePosition(camera, chunk->relativePosition().value));
        }
    }

private:
    CameraContext& cameraContext_;
};

// Gives a chunk its picture once it comes within 80 m of the leading car.
class ChunksAssetLoadSystem final : public engine::ecs::System {
public:
    explicit ChunksAssetLoadSystem(Contexts& contexts)
        : targets_(contexts),
          chunks_(contexts.location->GetGroup(
              LocationMatcher::AllOf({LocationMatcher::Chunk(), LocationMatcher::Position(), LocationMatcher::Size()})
                  .NoneOf({LocationMatcher::Asset(), LocationMatcher::AssetLoaded()}))) {
        buffer_.reserve(50);
    }

    void Execute() override {
        targets_.Find();
        for (const auto& chunk : chunks_.GetEntities(buffer_)) {
            if (chunk->position().value.x - chunk->size().value.x > targets_.highX + kAssetLoadDistance) continue;
            chunk->AddAsset(chunk->chunk().data->Path());
            // The view bound next is handed its scale.
            if (chunk->hasScale()) chunk->ReplaceScale(chunk->scale().value);
        }
    }

private:
    ChunkPositionableTargetsFinder targets_;
    engine::ecs::Group<LocationEntity>& chunks_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Drops the chunks whose right end lies more than 100 m behind the rearmost car.
class DestroyChunksSystem final : public engine::ecs::System {
public:
    explicit DestroyChunksSystem(Contexts& contexts) : targets_(contexts), chunks_(LiveChunks(contexts)) {}

    void Cleanup() override {
        targets_.Find();
        for (const auto& chunk : chunks_.GetEntities(buffer_)) {
            if (Right(*chunk) < targets_.lowX - kDestroyDistance) chunk->isDestroyed(true);
        }
    }

private:
    ChunkPositionableTargetsFinder targets_;
    engine::ecs::Group<LocationEntity>& chunks_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Destroys every entity of a kind when its feature's states are left.
class TearDownLocationEntitiesSystem final : public engine::ecs::System {
public:
    TearDownLocationEntitiesSystem(Contexts& contexts, std::initializer_list<engine::ecs::Matcher> kinds)
        : group_(contexts.location->GetGroup(engine::ecs::Matcher::AnyOf(kinds))) {}

    void TearDown() override {
        for (const auto& entity : group_.GetEntities(buffer_)) entity->isDestroyed(true);
    }

private:
    engine::ecs::Group<LocationEntity>& group_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Builds the race's location when the race begins: the race's own, or the suburb for a race that names none.
class CreateGameLocationSystem final : public engine::ecs::System {
public:
    CreateGameLocationSystem(Contexts& contexts, LocationService& locationService)
        : gameContext_(*contexts.game), locationService_(locationService) {}

    void Initialize() override {
        GameEntity* race = gameContext_.activeRaceEntity();
        if (race == nullptr) return;
        locationService_.CreateLocation(race->hasLocation() ? race->location().type : LocationType::Suburb, *race);
    }

private:
    GameContext& gameContext_;
    LocationService& locationService_;
};

}  // namespace

ChunkSystems::ChunkSystems(Contexts& contexts, LocationService& locationService, ITimeService& timeService,
                           IViewPreloader& preloader)
    : Feature("ChunkSystems") {
    Add<PreloadLocationSystem>(contexts, preloader);
    Add<CreateChunksSystem>(contexts, locationService);
    Add<ScreenSpaceChunksMoveDownSystem>(contexts);
    Add<ChunksDirectedMoveSystem>(contexts, timeService);
    Add<ChunksMotionWorldMoveSystem>(contexts, timeService);
    Add<ScreenSpaceChunksPositionSystem>(contexts);
    Add<ChunksAssetLoadSystem>(contexts);
    Add<DestroyChunksSystem>(contexts);
    Add<TearDownLocationEntitiesSystem>(contexts,
                                        std::initializer_list<engine::ecs::Matcher>{LocationMatcher::Chunk()});
}

GameLocationSystems::GameLocationSystems(Contexts& contexts, Services& services)
    : GameLocationSystems(contexts, Required(services.locationService(), "location service"),
                          Required(services.timeService(), "time service"),
                          Required(services.viewService(), "view service").viewPreloader()) {}

GameLocationSystems::GameLocationSystems(Contexts& contexts, LocationService& locationService,
                                         ITimeService& timeService, IViewPreloader& preloader)
    : Feature("GameLocationSystems") {
    Add<CreateGameLocationSystem>(contexts, locationService);
    Add<ChunkSystems>(contexts, locationService, timeService, preloader);
    Add<TearDownLocationEntitiesSystem>(
        contexts, std::initializer_list<engine::ecs::Matcher>{LocationMatcher::Location(), LocationMatcher::Layer()});
}

}  // namespace game
