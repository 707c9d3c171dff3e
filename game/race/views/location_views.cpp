/*
 * Ties scripts on scene nodes to game state for the road's finish, flags, bumps and scaled
 * objects. The listener scripts share one cycle: CreateListeners takes a reference to an entity
 * and subscribes, callbacks move, scale or animate the node, and DestroyListeners unsubscribes
 * through that reference before dropping it. FinishVfxHandler works from a group of finish records
 * instead, reading it when enabled and observing it only while it is empty. FlagTriggerBehaviour
 * also needs per-frame updates, since its confetti runs on a countdown that starts with the
 * trigger.
 */
#include "game/race/views/location_views.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/base/game_time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game_context_extension.h"
#include "game/race/views/car_effect_views.h"
#include "game/types/race_result_type.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/platform/vibration_type.h"

namespace game {

namespace {

// Yields null for an entity of another kind; callers then return before subscribing, which is why
// each DestroyListeners has to cope with an empty reference.
LocationEntity* AsLocation(engine::ecs::Entity& entity) { return dynamic_cast<LocationEntity*>(&entity); }

}  // namespace

// --- FinishFlagBehaviour

void FinishFlagBehaviour::Describe(engine::TypeBuilder<FinishFlagBehaviour>& type) {
    type.Name("FinishFlagBehaviour").Base<engine::Script>();
    type.Field("flagRoot", &FinishFlagBehaviour::flagRoot).Required();
}

// Falls back to chunkAt itself while there is no finish entity or it holds no relative position.
engine::Vec3 FinishFlagBehaviour::FlagPointFor(engine::Vec3 chunkAt) const {
    const engine::Vec3 relative =
        finishFlag_ && finishFlag_->hasRelativePosition() ? finishFlag_->relativePosition().value : engine::Vec3{};
    // The stretch's own turn and size carry the flag's offset; its place is where the stretch is to stand.
    return chunkAt + engine::Vec3(node().localToWorld() * glm::vec4(relative, 0));
}

void FinishFlagBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    LocationEntity* chunk = AsLocation(entity);
    if (!chunk || !flagRoot) return;
    chunk_ = engine::ecs::Ref<LocationEntity>(*chunk);
    locations_ = game.contexts.location.get();
    const engine::Handle<FinishFlagBehaviour> self(this);
    chunk->AddLocationPositionListener(self);
    // The mark is set before finishFlagEntity() is dereferenced, as the lines below need an entity
    // that carries it.
    locations_->isFinishFlag(true);
    LocationEntity& flag = *locations_->finishFlagEntity();
    finishFlag_ = engine::ecs::Ref<LocationEntity>(flag);
    // The offset must be stored before the position is worked out: FlagPointFor reads it back
    // through finishFlag_, and would otherwise miss this flag's offset. A stretch without a
    // position of its own is taken to stand where its node is.
    flag.ReplaceRelativePosition(flagRoot->localPosition());
    flag.ReplacePosition(FlagPointFor(chunk->hasPosition() ? chunk->position().value : node().position()));
    flag.AddLocationPositionListener(self);
}

// Goes in the reverse order of creation: the listener leaves the finish entity while that still
// bears the mark, then the mark is cleared and the references dropped. Each step checks its own
// pointer, so a call after an early return in CreateListeners does nothing.
void FinishFlagBehaviour::DestroyListeners() {
    const engine::Handle<FinishFlagBehaviour> self(this);
    if (finishFlag_ && finishFlag_->hasLocationPositionListener()) finishFlag_->RemoveLocationPositionListener(self);
    if (locations_) locations_->isFinishFlag(false);
    finishFlag_.Reset();
    if (chunk_ && chunk_->hasLocationPositionListener()) chunk_->RemoveLocationPositionListener(self);
    chunk_.Reset();
    locations_ = nullptr;
}

// One callback serves two entities, told apart by address. A move of the stretch gives the
// stretch's place, so the flag's offset has to be added; a move of the finish entity already gives
// the flag's own point. Only the node is moved here, neither entity is written.
void FinishFlagBehaviour::OnPosition(LocationEntity& entity, engine::Vec3 value) {
    if (!flagRoot) return;
    if (chunk_ && &entity == chunk_.get()) {
        flagRoot->SetPosition(FlagPointFor(value));
    } else if (finishFlag_ && &entity == finishFlag_.get()) {
        flagRoot->SetPosition(value);
    }
}

// --- FlagTriggerBehaviour

void FlagTriggerBehaviour::Describe(engine::TypeBuilder<FlagTriggerBehaviour>& type) {
    type.Name("FlagTriggerBehaviour").Base<engine::Script>();
    // Both skeletons are marked required while the confetti systems may be left out; the code
    // checks all four handles before using them.
    type.Field("skeletonAnimationFirstFlag", &FlagTriggerBehaviour::skeletonAnimationFirstFlag)
        .Required()
        .Field("skeletonAnimationSecondFlag", &FlagTriggerBehaviour::skeletonAnimationSecondFlag)
        .Required()
        .Field("flagConfettiFirst", &FlagTriggerBehaviour::flagConfettiFirst)
        .Field("flagConfettiSecond", &FlagTriggerBehaviour::flagConfettiSecond);
}

void FlagTriggerBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    LocationEntity* trigger = AsLocation(entity);
    if (!trigger) return;
    entity_ = engine::ecs::Ref<LocationEntity>(*trigger);
    trigger->AddLocationTriggerListener(engine::Handle<FlagTriggerBehaviour>(this));
    // Both flags loop the fallen pose on track 0, the same track OnTrigger uses, so the rise
    // replaces the pose rather than playing beside it.
    for (const auto& flag : {skeletonAnimationFirstFlag, skeletonAnimationSecondFlag}) {
        if (flag) flag->SetAnimation(0, FlagFallen, true);
    }
    const engine::SkeletonData* data =
        skeletonAnimationFirstFlag ? skeletonAnimationFirstFlag->skeletonData() : nullptr;
    const engine::AnimationClip* rise = data ? data->FindClip(FlagTriggerRise) : nullptr;
    // The first flag's clip sets the timing for both bursts, which come FlagRiseOffsetDuration
    // before the rise ends. A rise of 2.5 seconds gives a wait of 1.5 seconds.
    timeLeftShootConfetti_ = (rise ? rise->length() : 0) - FlagRiseOffsetDuration;
}

void FlagTriggerBehaviour::DestroyListeners() {
    if (entity_ && entity_->hasLocationTriggerListener()) {
        entity_->RemoveLocationTriggerListener(engine::Handle<FlagTriggerBehaviour>(this));
    }
    entity_.Reset();
    isTriggerFlag_ = false;
}

// The idle loop is queued behind the rise, which plays once. The countdown isn't reset here, so a
// repeated trigger replays the rise but doesn't bring a second burst once the first has gone off.
void FlagTriggerBehaviour::OnTrigger(LocationEntity&) {
    for (const auto& flag : {skeletonAnimationFirstFlag, skeletonAnimationSecondFlag}) {
        if (!flag) continue;
        flag->SetAnimation(0, FlagTriggerRise, false);
        flag->AddAnimation(0, FlagTriggerIdle, true, 0);
    }
    isTriggerFlag_ = true;
}

void FlagTriggerBehaviour::OnUpdate() {
    // The time stands still until the trigger, and a spent countdown ends the work here, which
    // makes the burst happen once. From 1.5 seconds with frames of 0.5, the third update reaches 0
    // and plays the confetti; the fourth returns at this check.
    if (!isTriggerFlag_ || timeLeftShootConfetti_ <= 0) return;
    timeLeftShootConfetti_ -= time().deltaTime;
    if (timeLeftShootConfetti_ > 0) return;
    for (const auto& confetti : {flagConfettiFirst, flagConfettiSecond}) {
        if (confetti) confetti->Play();
    }
}

// --- ScaleBehaviour

void ScaleBehaviour::Describe(engine::TypeBuilder<ScaleBehaviour>& type) {
    type.Name("ScaleBehaviour").Base<engine::Script>();
}

void ScaleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    LocationEntity* location = AsLocation(entity);
    if (!location) return;
    entity_ = engine::ecs::Ref<LocationEntity>(*location);
    location->AddLocationScaleListener(engine::Handle<ScaleBehaviour>(this));
    // Applies a scale the entity already holds, so the node doesn't wait for the next change to
    // get its size.
    if (location->hasScale()) OnScale(*location, location->scale().value);
}

void ScaleBehaviour::DestroyListeners() {
    if (entity_ && entity_->hasLocationScaleListener()) {
        entity_->RemoveLocationScaleListener(engine::Handle<ScaleBehaviour>(this));
    }
    entity_.Reset();
}

void ScaleBehaviour::OnScale(LocationEntity&, engine::Vec3 value) { node().SetLocalScale(value); }

// --- CameraDistanceScaleBehaviour

void CameraDistanceScaleBehaviour::Describe(engine::TypeBuilder<CameraDistanceScaleBehaviour>& type) {
    type.Name("CameraDistanceScaleBehaviour").Base<engine::Script>();
    type.Field("scaleCurve", &CameraDistanceScaleBehaviour::scaleCurve);
}

// The entity passed in is ignored: the distance comes from the main camera's entity. With no main
// camera at this moment nothing is subscribed and the node keeps its scale.
void CameraDistanceScaleBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    CameraEntity* main = game.contexts.camera->mainEntity();
    if (!main) return;
    camera_ = engine::ecs::Ref<CameraEntity>(*main);
    main->AddCameraPositionListener(engine::Handle<CameraDistanceScaleBehaviour>(this));
}

void CameraDistanceScaleBehaviour::DestroyListeners() {
    if (camera_ && camera_->hasCameraPositionListener()) {
        camera_->RemoveCameraPositionListener(engine::Handle<CameraDistanceScaleBehaviour>(this));
    }
    camera_.Reset();
}

void CameraDistanceScaleBehaviour::OnPosition(CameraEntity&, engine::Vec3 value) {
    // Only the depth counts, and its sign is dropped, so a camera at z = -45 reads the curve at
    // 45. The result is used for all three axes.
    node().SetLocalScale(engine::Vec3(scaleCurve.Evaluate(std::abs(value.z))));
}

// --- SizeViewBehaviour

void SizeViewBehaviour::Describe(engine::TypeBuilder<SizeViewBehaviour>& type) {
    type.Name("SizeViewBehaviour").Base<engine::Script>();
    type.Field("sizeValue", &SizeViewBehaviour::sizeValue);
}

// --- BumpTriggerBehaviour

void BumpTriggerBehaviour::Describe(engine::TypeBuilder<BumpTriggerBehaviour>& type) {
    type.Name("BumpTriggerBehaviour").Base<engine::Script>();
}

// Colliders whose node has no CarTriggerProvider, or whose provider has no car at the moment, are
// passed over. The flag is only raised here, not lowered.
void BumpTriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    if (CarEntity* car = provider ? provider->Entity() : nullptr) car->isOnBump(true);
}

}  // namespace game

namespace game {

void FinishVfxHandler::VfxPathWithRoot::Describe(engine::TypeBuilder<VfxPathWithRoot>& type) {
    type.Name("FinishVfxHandler.VfxPathWithRoot")
        .Constructor<>()
        .Field("path", &VfxPathWithRoot::path)
        .Field("root", &VfxPathWithRoot::root);
}

void FinishVfxHandler::Describe(engine::TypeBuilder<FinishVfxHandler>& type) {
    type.Name("FinishVfxHandler").Base<engine::Script>();
    type.Field("finishFires", &FinishVfxHandler::finishFires);
}

// Without a running game the group stays null, and OnEnabled then leaves the handler idle.
void FinishVfxHandler::OnCreated() {
    const ViewServices* game = GameController::RunningGame();
    if (!game) return;
    playerFinishData_ = &GameContextExtension::GetPlayerFinishDataGroup(*game->contexts.game);
}

// Three cases: a first place on record lights the fires at once, a record with another place
// leaves nothing to wait for, and an empty group is observed until a record arrives.
void FinishVfxHandler::OnEnabled() {
    if (!playerFinishData_) return;
    bool won = false, finished = false;
    playerFinishData_->ForEach([&](GameEntity& record) {
        finished = true;
        won = won || record.place().value == 1;
    });
    if (won) {
        SpawnFires();
    } else if (!finished) {
        playerFinishData_->AddObserver(*this);
        watching_ = true;
    }
}

void FinishVfxHandler::OnEntityAdded(engine::ecs::Entity& entity, int, engine::ecs::Component*) {
    // The first record settles the matter whatever its place, so watching ends before the place is
    // checked.
    StopWatching();
    const auto& record = static_cast<GameEntity&>(entity);
    if (record.place().value != 1 || record.raceResult().type == RaceResultType::AllBotsDestroyed) return;
    SpawnFires();
    // The vibration belongs to the moment of winning; fires lit from OnEnabled for an earlier win
    // come without it.
    const ViewServices* game = GameController::RunningGame();
    if (VibrationService* vibration = game ? game->services.vibrationService() : nullptr) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactMedium);
    }
}

void FinishVfxHandler::OnDisabled() {
    StopWatching();
    for (const auto& vfx : vfxs_) {
        // A handle may have lost its node in the meantime, so it is resolved before the node goes
        // back to the pool. Clearing the list afterwards keeps the next disable from returning the
        // same nodes twice.
        if (engine::Node* shown = vfx.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*shown);
    }
    vfxs_.clear();
}

// Entries without a root, and effects the pool doesn't deliver, are skipped, so vfxs_ gets only
// nodes that were really shown.
void FinishVfxHandler::SpawnFires() {
    for (const VfxPathWithRoot& fire : finishFires) {
        if (!fire.root) continue;
        if (engine::Node* shown = AssetPaths::CreatePooledGameObject(fire.path, *fire.root)) vfxs_.emplace_back(shown);
    }
}

// Reached both from the first record and from OnDisabled; the watching_ flag makes the second call
// harmless and keeps removal paired with one AddObserver.
void FinishVfxHandler::StopWatching() {
    if (!watching_) return;
    watching_ = false;
    if (playerFinishData_) playerFinishData_->RemoveObserver(*this);
}

}  // namespace game
