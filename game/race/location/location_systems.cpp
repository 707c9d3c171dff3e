#include "game/race/location/location_systems.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera_view.h"
#include "engine/scene/node.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/sound/sound_hook_systems.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/layer_manager.h"
#include "game/core/views/view_service.h"
#include "game/data/data.h"
#include "game/data/map/locations_data.h"
#include "game/data/other/camera_data.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/model/sound.h"
#include "game/race/camera/camera_service.h"
#include "game/race/camera/camera_systems.h"
#include "game/race/cars/car_physics_systems.h"
#include "game/race/flow/finish_records.h"
#include "game/race/flow/required_service.h"
#include "game/race/location/location_service.h"
#include "game/race/motion/motion_world_systems.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using Side = LocationService::Side;

// A layer that sinks with the player's death goes down at this speed for this long.
constexpr engine::Vec3 kSinkVelocity{0, -3, 0};
constexpr float kSinkSeconds = 1;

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

// The left-most and right-most chunk of every layer, ordered by the layers' creation so that chunks are laid in the
// same order in every run. A newly laid chunk takes its side's place in the tables as it is laid.
class EdgeChunksFinder {
public:
    struct ByCreation {
        bool operator()(const LocationEntity* a, const LocationEntity* b) const {
            return a->creationIndex() < b->creationIndex();
        }
    };

    explicit EdgeChunksFinder(Contexts& contexts) : chunks_(LiveChunks(contexts)) {}

    // Rebuilds both tables; a later chunk replaces the recorded one only when strictly further out.
    void Find() {
        leftEdgesByLayer.clear();
        rightEdgesByLayer.clear();
        chunks_.ForEach([&](LocationEntity& chunk) {
            LocationEntity* layer = chunk.chunk().layerEntity.get();
            const float x = chunk.position().value.x;
            auto [left, newLeft] = leftEdgesByLayer.try_emplace(layer, &chunk);
            if (!newLeft && x < left->second->position().value.x) left->second = &chunk;
            auto [right, newRight] = rightEdgesByLayer.try_emplace(layer, &chunk);
            if (!newRight && x > right->second->position().value.x) right->second = &chunk;
        });
    }

    std::map<LocationEntity*, LocationEntity*, ByCreation> leftEdgesByLayer;
    std::map<LocationEntity*, LocationEntity*, ByCreation> rightEdgesByLayer;

private:
    engine::ecs::Group<LocationEntity>& chunks_;
};

// Lays a chunk at each end of a layer that does not yet reach 80 m beyond the cars on that side.
class CreateChunksSystem final : public engine::ecs::System {
public:
    // How far beyond the cars a layer reaches, in metres.
    static constexpr float CullingDistance = 80;
    // Passes of laying chunks beyond the first in one step, each adding at most one chunk per layer and side.
    static constexpr int LimitCreateLoopsPerFrame = 1;

    CreateChunksSystem(Contexts& contexts, LocationService& locationService)
        : targets_(contexts), edges_(contexts), locationService_(locationService) {}

    void Execute() override {
        targets_.Find();
        edges_.Find();
        for (int pass = 0; pass <= LimitCreateLoopsPerFrame; ++pass) {
            const int created = Extend(Side::Left, targets_.lowX) + Extend(Side::Right, targets_.highX);
            if (created == 0) break;
        }
    }

private:
    int Extend(Side side, float referenceX) {
        auto& edges = side == Side::Right ? edges_.rightEdgesByLayer : edges_.leftEdgesByLayer;
        const float sign = side == Side::Right ? 1.0f : -1.0f;
        int created = 0;
        for (auto& [layer, edge] : edges) {
            // Both sides measure from the chunk's left end, so a layer ends in a chunk begun 80 m past the cars.
            if (sign * (Left(*edge) - referenceX) >= CullingDistance) continue;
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
    EdgeChunksFinder edges_;
    LocationService& locationService_;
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
            if (chunk->hasRelativePosition()) {
                // Replaced even when the layer stands still on the screen, so that the chunk's place in the world
                // follows the camera: its streaming and its dropping reckon with that place, and a sky left at the
                // start would be dropped behind the field and leave the top of the picture empty.
                chunk->ReplaceRelativePosition(chunk->relativePosition().value + engine::Vec3(dx, 0, 0));
            } else if (dx != 0) {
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
    // How far ahead of the leading car a chunk gets its picture, in metres.
    static constexpr float CullingDistance = 80;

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
            if (chunk->position().value.x - chunk->size().value.x > targets_.highX + CullingDistance) continue;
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
    // How far behind the rearmost car a chunk's right end goes before the chunk is dropped, in metres.
    static constexpr float CullingDistance = 100;

    explicit DestroyChunksSystem(Contexts& contexts) : targets_(contexts), chunks_(LiveChunks(contexts)) {}

    void Cleanup() override {
        targets_.Find();
        for (const auto& chunk : chunks_.GetEntities(buffer_)) {
            if (Right(*chunk) < targets_.lowX - CullingDistance) chunk->isDestroyed(true);
        }
    }

private:
    ChunkPositionableTargetsFinder targets_;
    engine::ecs::Group<LocationEntity>& chunks_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Destroys every entity of a kind when its feature's states are left.
class TearDownLocationEntitiesSystem : public engine::ecs::System {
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

// The chunks go when the scenery's states are left, before their location.
class TearDownChunksSystem final : public TearDownLocationEntitiesSystem {
public:
    explicit TearDownChunksSystem(Contexts& contexts)
        : TearDownLocationEntitiesSystem(contexts, {LocationMatcher::Chunk()}) {}
};

// The location and its layers go when the scenery's states are left.
class TearDownLocationSystem final : public TearDownLocationEntitiesSystem {
public:
    explicit TearDownLocationSystem(Contexts& contexts)
        : TearDownLocationEntitiesSystem(contexts, {LocationMatcher::Location(), LocationMatcher::Layer()}) {}
};

// Builds the garage's scenery as the garage opens.
class CreateHangarLocationSystem final : public engine::ecs::System {
public:
    explicit CreateHangarLocationSystem(LocationService& locationService) : locationService_(locationService) {}

    void Initialize() override { locationService_.CreateLocation(LocationType::Hangar); }

private:
    LocationService& locationService_;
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

// The x of the car furthest ahead, destroyed ones included while they remain; 0 without cars.
class LeadingCar {
public:
    explicit LeadingCar(Contexts& contexts)
        : cars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position()}))) {}

    float X() const {
        float x = std::numeric_limits<float>::lowest();
        cars_.ForEach([&](const CarEntity& car) { x = std::max(x, car.position().value.x); });
        return cars_.count() == 0 ? 0.0f : x;
    }

private:
    engine::ecs::Group<CarEntity>& cars_;
};

bool RaceIsRunning(GameContext& game) {
    return !game.hasTimeToStartGame() && !game.isSession() && game.hasGameState() &&
           game.gameState().state == GameState::Game;
}

GameMode ModeOf(GameContext& game) {
    const GameEntity* race = game.activeRaceEntity();
    return race && race->hasGameMode() ? race->gameMode().value : GameMode::None;
}

std::unique_ptr<engine::ecs::Collector<GameEntity>> SessionEnded(Contexts& contexts) {
    return contexts.game->CreateCollector({{&GameMatcher::Session(), GroupEvent::Removed}});
}

// When the session ends the finish is laid its drawn straight run ahead of the leading car.
class StraightToFinishSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    StraightToFinishSystem(Contexts& contexts, LocationService& locationService)
        : ReactiveSystem(SessionEnded(contexts)),
          gameContext_(*contexts.game),
          locationContext_(*contexts.location),
          leading_(contexts),
          locationService_(locationService) {}

protected:
    bool Filter(GameEntity&) override { return RaceIsRunning(gameContext_); }
    void Execute(std::span<const Ref<GameEntity>>) override {
        const LocationEntity* location = locationContext_.locationEntity();
        if (location == nullptr || !location->hasInitStraightToFinishDistance()) return;
        locationService_.CreateWorldFinish(leading_.X(), location->initStraightToFinishDistance().value);
    }

private:
    GameContext& gameContext_;
    LocationContext& locationContext_;
    LeadingCar leading_;
    LocationService& locationService_;
};

// Once the player's car is destroyed the finish comes to at most 120 m ahead of the leading car, so the race ends
// soon; a pursuit ends by its waves instead.
class StraightToFinishOnPlayerDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    static constexpr float kFinishDistance = 120;

    StraightToFinishOnPlayerDestroySystem(Contexts& contexts, LocationService& locationService)
        : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), GroupEvent::Added}})),
          gameContext_(*contexts.game),
          locationContext_(*contexts.location),
          leading_(contexts),
          locationService_(locationService) {}

protected:
    bool Filter(CarEntity& car) override {
        return car.isPlayer() && car.isDestroyed() && ModeOf(gameContext_) != GameMode::Pursuit;
    }
    void Execute(std::span<const Ref<CarEntity>>) override {
        const float leading = leading_.X();
        if (LocationEntity* flag = locationContext_.finishFlagEntity()) {
            const engine::Vec3 at = flag->position().value;
            if (at.x - leading > kFinishDistance) flag->ReplacePosition({leading + kFinishDistance, at.y, at.z});
        } else {
            locationService_.CreateWorldFinish(leading, kFinishDistance);
        }
    }

private:
    GameContext& gameContext_;
    LocationContext& locationContext_;
    LeadingCar leading_;
    LocationService& locationService_;
};

// The last stretch after the session: every car makes energy faster by the race's factor.
class CreateEnergyBoostSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateEnergyBoostSystem(Contexts& contexts)
        : ReactiveSystem(SessionEnded(contexts)),
          gameContext_(*contexts.game),
          cars_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::CarEnergy()}))) {}

protected:
    bool Filter(GameEntity&) override {
        const GameEntity* race = gameContext_.activeRaceEntity();
        return RaceIsRunning(gameContext_) && race != nullptr && race->hasRaceBoostSpeedEnergy();
    }
    void Execute(std::span<const Ref<GameEntity>>) override {
        const float boost = gameContext_.activeRaceEntity()->raceBoostSpeedEnergy().value;
        cars_.ForEach([&](CarEntity& car) {
            car.ReplaceEnergyBoost(car.hasEnergyBoost() ? car.energyBoost().value * boost : boost);
        });
    }

private:
    GameContext& gameContext_;
    engine::ecs::Group<CarEntity>& cars_;
};

const LocationInfo* InfoOf(LocationContext& location) {
    const LocationEntity* entity = location.locationEntity();
    return entity ? Data::Locations()->GetLocationInfo(entity->location().type) : nullptr;
}

// Lays the row of flags that counts down the last stretch, once the finish flag stands.
class CreateFlagTriggersSystem final : public engine::ecs::ReactiveSystem<LocationEntity> {
public:
    static constexpr float kMaxDistanceRay = 1000;

    explicit CreateFlagTriggersSystem(Contexts& contexts)
        : ReactiveSystem(contexts.location->CreateCollector({{&LocationMatcher::FinishFlag(), GroupEvent::Added}})),
          locationContext_(*contexts.location),
          flags_(contexts.location->GetGroup(LocationMatcher::AllOf({LocationMatcher::FlagTrigger()}))) {}

    void TearDown() override {
        for (const auto& flag : flags_.GetEntities(buffer_)) flag->isDestroyed(true);
    }

protected:
    bool Filter(LocationEntity& entity) override { return entity.isFinishFlag() && entity.hasPosition(); }
    void Execute(std::span<const Ref<LocationEntity>> finish) override {
        const LocationInfo* info = InfoOf(locationContext_);
        if (info == nullptr) return;
        const engine::Vec3 flag = finish.front()->position().value;
        const float ground = GroundBelow({flag.x, flag.y});
        float x = flag.x - info->distanceFromFinishFlag;
        const engine::Vec2 gaps = info->distanceBetweenFlags;
        for (int i = 0; static_cast<float>(i) < info->countFlags; ++i) {
            LocationEntity& trigger = locationContext_.CreateEntity();
            trigger.isFlagTrigger(true);
            trigger.AddAsset(info->triggerFlagPath);
            trigger.AddParent(LocationService::RaceRoot(), false);
            trigger.AddPosition({x, ground, 0});
            trigger.AddDistance(info->percentOfScreenToFlagUp);
            trigger.AddPlace(static_cast<int>(info->countFlags - 1 - static_cast<float>(i)));
            trigger.isPoolView(true);
            x -= gaps.x +
                 (gaps.y - gaps.x) * (1 - info->flagDistanceCurve.Evaluate(static_cast<float>(i) / info->countFlags));
        }
    }

private:
    // The height of the ground under a point; 0 with no ground within reach.
    static float GroundBelow(engine::Vec2 from) {
        const GameController* controller = GameController::InstanceIfExist();
        if (controller == nullptr || controller->game() == nullptr) return 0;
        const auto hit = engine::PhysicsWorld::Of(controller->game()->world())
                             .Raycast(from, {0, -1}, kMaxDistanceRay, LayerManager::GroundMask());
        return hit ? hit->point.y : 0.0f;
    }

    LocationContext& locationContext_;
    engine::ecs::Group<LocationEntity>& flags_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// Raises each flag once the view has left it behind by its share of the screen, with a higher note nearer the end. The
// window's own view, not the rules' wider one, so that a flag rises and sounds where the window shows it at any shape;
// what the flags do is only seen and heard.
class FlagTriggerCheckCarSystem final : public engine::ecs::System {
public:
    FlagTriggerCheckCarSystem(Contexts& contexts, SoundService& soundService)
        : locationContext_(*contexts.location),
          cameraContext_(*contexts.camera),
          flags_(contexts.location->GetGroup(
              LocationMatcher::AllOf({LocationMatcher::FlagTrigger(), LocationMatcher::Distance(),
                                      LocationMatcher::Position(), LocationMatcher::Place()})
                  .NoneOf({LocationMatcher::Trigger()}))),
          soundService_(soundService) {}

    void Execute() override {
        const CameraEntity* camera = cameraContext_.mainEntity();
        const LocationInfo* info = InfoOf(locationContext_);
        if (camera == nullptr || !camera->hasCamera() || !camera->camera().value || info == nullptr) return;
        const engine::CameraView& view = *camera->camera().value;
        const float cameraZ = view.node().position().z;
        for (const auto& flag : flags_.GetEntities(buffer_)) {
            const auto edges = CameraService::GetFrustumEdges(view, flag->position().value.z - cameraZ);
            const float line = edges.leftEdge.x + (edges.rightEdge.x - edges.leftEdge.x) * flag->distance().value;
            if (flag->position().value.x >= line) continue;
            flag->isTrigger(true);
            if (SoundEntity* sound = soundService_.PlaySound(AudioKeys::Ui::Screens::Game::FLAG_TRIGGER_UP)) {
                const float along = static_cast<float>(flag->place().value) / info->countFlags;
                sound->ReplaceSoundPitch(1 + 2 * (1 - info->flagDistanceCurve.Evaluate(along)));
            }
        }
    }

private:
    LocationContext& locationContext_;
    CameraContext& cameraContext_;
    engine::ecs::Group<LocationEntity>& flags_;
    SoundService& soundService_;
    std::vector<Ref<LocationEntity>> buffer_;
};

// The flags before the finish line: laid when the finish flag stands, raised as the view passes them.
class FlagTriggerSystems final : public Feature {
public:
    FlagTriggerSystems(Contexts& contexts, SoundService& soundService) : Feature("FlagTriggerSystems") {
        Add<CreateFlagTriggersSystem>(contexts);
        Add<FlagTriggerCheckCarSystem>(contexts, soundService);
    }
};

// A car whose position passes the finish flag has finished, in the order the cars moved this step.
class CheckFinishSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    CheckFinishSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Position(), GroupEvent::Added}})),
          gameContext_(*contexts.game),
          locationContext_(*contexts.location),
          finished_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Finished()}))),
          soundService_(soundService) {}

protected:
    bool Filter(CarEntity& car) override {
        const LocationEntity* flag = locationContext_.finishFlagEntity();
        return flag != nullptr && flag->hasPosition() && car.hasCar() && car.hasPosition() && !car.isFinished() &&
               !car.isDestroyed();
    }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        const float flagX = locationContext_.finishFlagEntity()->position().value.x;
        for (const auto& car : cars) {
            if (car->position().value.x <= flagX) continue;
            const int place = static_cast<int>(finished_.count()) + 1;
            car->isFinished(true);
            FinishRecords::Create(gameContext_, *car, place, FinishRecords::PlaceResult(place), /*withHandler=*/true);
            soundService_.StopCarSounds(*car);
        }
    }

private:
    GameContext& gameContext_;
    LocationContext& locationContext_;
    engine::ecs::Group<CarEntity>& finished_;
    SoundService& soundService_;
};

// The race's one slow motion: when a car nears the finish while the player races on, when the player's car is
// wrecked, or when a kill leaves one car alive.
class FinishTimeScaleSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    FinishTimeScaleSystem(Contexts& contexts, SoundService& soundService)
        : ReactiveSystem(contexts.car->CreateCollector(
              {{&CarMatcher::Position(), GroupEvent::Added}, {&CarMatcher::CarKilled(), GroupEvent::Added}})),
          gameContext_(*contexts.game),
          locationContext_(*contexts.location),
          slowedRaces_(contexts.game->GetGroup(
              GameMatcher::AllOf({GameMatcher::ActiveRace(), GameMatcher::GameMode(), GameMatcher::TimeScale()}))),
          players_(contexts.car->GetGroup(
              CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player()}).NoneOf({CarMatcher::Destroyed()}))),
          alive_(contexts.car->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Position(),
                                                           CarMatcher::RelativePosition(), CarMatcher::CarHealth()})
                                            .NoneOf({CarMatcher::Destroyed()}))),
          soundService_(soundService) {}

protected:
    bool Filter(CarEntity& car) override {
        if (slowedRaces_.count() > 0 || car.isDestroyed() || gameContext_.activeRaceEntity() == nullptr) return false;
        if (car.isCarKilled()) {
            return car.isPlayer() || (alive_.count() == 1 && ModeOf(gameContext_) != GameMode::Pursuit);
        }
        return Approaches(car);
    }
    void Execute(std::span<const Ref<CarEntity>> cars) override {
        for (const auto& car : cars) {
            if (!car->isCarKilled()) soundService_.PlaySound(AudioKeys::Ui::Screens::Game::FINISH_SLOWMOTION);
        }
        GameEntity& race = *gameContext_.activeRaceEntity();
        race.ReplaceCurve(&Data::Camera()->beforeFinishTimeScaleInfo.timeScaleCurve);
        race.ReplaceTimeScale(1.0f);
    }

private:
    bool Approaches(const CarEntity& car) const {
        const CarEntity* player = players_.GetSingleEntity();
        const LocationEntity* flag = locationContext_.finishFlagEntity();
        return car.hasCar() && car.hasPosition() && player != nullptr && !player->isFinished() && flag != nullptr &&
               flag->hasPosition() &&
               flag->position().value.x - car.position().value.x <=
                   Data::Camera()->beforeFinishTimeScaleInfo.metersBeforeFinish;
    }

    GameContext& gameContext_;
    LocationContext& locationContext_;
    engine::ecs::Group<GameEntity>& slowedRaces_;
    engine::ecs::Group<CarEntity>& players_;
    engine::ecs::Group<CarEntity>& alive_;
    SoundService& soundService_;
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
    Add<TearDownChunksSystem>(contexts);
}

GameLocationSystems::GameLocationSystems(Contexts& contexts, Services& services)
    : GameLocationSystems(contexts, RequiredService(services.locationService(), "The location", "location service"),
                          RequiredService(services.timeService(), "The location", "time service"),
                          RequiredService(services.viewService(), "The location", "view service").viewPreloader(),
                          RequiredService(services.soundService(), "The location", "sound service")) {}

GameLocationSystems::GameLocationSystems(Contexts& contexts, LocationService& locationService,
                                         ITimeService& timeService, IViewPreloader& preloader,
                                         SoundService& soundService)
    : Feature("GameLocationSystems") {
    Add<CreateGameLocationSystem>(contexts, locationService);
    Add<ChunkSystems>(contexts, locationService, timeService, preloader);
    Add<StraightToFinishSystem>(contexts, locationService);
    Add<StraightToFinishOnPlayerDestroySystem>(contexts, locationService);
    Add<CreateEnergyBoostSystem>(contexts);
    Add<FlagTriggerSystems>(contexts, soundService);
    Add<CheckFinishSystem>(contexts, soundService);
    Add<CameraTargetOnPlayerSystem>(contexts);
    Add<FinishTimeScaleSystem>(contexts, soundService);
    Add<MotionWorldStopSystem>(contexts);
    Add<TearDownLocationSystem>(contexts);
    Add<TearDownGameSoundsSystem>(soundService);
    Add<OnBumpCleanupSystem>(contexts);
}

HangarLocationSystems::HangarLocationSystems(Contexts& contexts, Services& services)
    : HangarLocationSystems(contexts,
                            RequiredService(services.locationService(), "The garage's location", "location service")) {}

HangarLocationSystems::HangarLocationSystems(Contexts& contexts, LocationService& locationService)
    : Feature("HangarLocationSystems") {
    Add<CreateHangarLocationSystem>(locationService);
    Add<ChunksAssetLoadSystem>(contexts);
    Add<TearDownChunksSystem>(contexts);
    Add<TearDownLocationSystem>(contexts);
}

}  // namespace game
