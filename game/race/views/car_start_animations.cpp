/*
 * Plays one of three shows on a car while it has a start type, chosen by that type's value.
 * CarStartAnimationBehaviour listens to the car entity: a start type being set builds the matching
 * ICarAnimation and calls Play, its removal calls Stop, and a new type or the end of the listeners
 * calls Destroy. The animations run on fixed-time sequences of a shared TweenRunner, and two of
 * them spawn their smoke or flame as entities of the car context. What Play changes on the spring
 * or the body's force is recorded first and put back when the show ends.
 */
#include "game/race/views/car_start_animations.h"

#include <limits>

#include "engine/particles/particle_system.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/joint.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/model/contexts.h"
#include "game/types/start_type.h"

namespace game {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Long enough that a hook sequence made of one interval never ends while a car waits at the start.
constexpr float kForever = 1e6f;

// On return the effect is an entity with an asset path, perhaps without a view yet, so callers
// give it a place or a parent themselves.
CarEntity& CreateEffect(CarContext& cars, const char* path) {
    CarEntity& effect = cars.CreateEntity();
    effect.AddAsset(path);
    return effect;
}

// An effect may already be gone by the time its animation ends, hence the check on each. The list
// is emptied at the end, so a second call does nothing.
void DestroyEffects(std::vector<engine::ecs::Ref<CarEntity>>& effects) {
    for (const auto& effect : effects) {
        if (effect->entityEnabled()) effect->isDestroyed(true);
    }
    effects.clear();
}

}  // namespace

void SwitchEmissionOff(const CarEntity& effect) {
    if (!effect.hasView() || !effect.view().value) return;
    engine::Node& root = effect.view().value->transform();
    // A view without children has no systems to stop, and child(0) would have no node to return.
    if (root.childCount() == 0) return;
    engine::Node& systems = root.child(0);
    for (std::size_t i = 0; i < systems.childCount(); ++i) {
        if (auto* particles = systems.child(i).GetScript<engine::ParticleSystem>())
            particles->Stop(/*withChildren=*/false);
    }
}

// --- SlipWheels

SlipWheels::SlipWheels(engine::TweenRunner& tweens, SoundService& sounds, CarContext& carContext,
                       std::vector<engine::Handle<engine::Node>> positionsVfxSmoke,
                       const std::vector<engine::Handle<engine::Node>>& wheelRotationParents,
                       engine::Handle<engine::SpringJoint> backSpring, CarEntity& car)
    : tweens_(tweens),
      sounds_(sounds),
      carContext_(carContext),
      positionsVfxSmoke_(std::move(positionsVfxSmoke)),
      backSpring_(std::move(backSpring)),
      carEntity_(car) {
    // The nodes that spin are the children of the given parents, gathered once here; a child added
    // to a parent later does not turn.
    for (const auto& parent : wheelRotationParents) {
        if (!parent) continue;
        for (std::size_t i = 0; i < parent->childCount(); ++i) transformRotationWheels_.emplace_back(&parent->child(i));
    }
}

// Effect i belongs to point i, and the shorter of the two lists ends the loop. The first call for
// an effect adds its position component and later calls replace it.
void SlipWheels::FollowSmokePoints(const std::vector<engine::ecs::Ref<CarEntity>>& effects) const {
    for (std::size_t i = 0; i < effects.size() && i < positionsVfxSmoke_.size(); ++i) {
        const auto& effect = effects[i];
        if (!effect->entityEnabled() || !positionsVfxSmoke_[i]) continue;
        const engine::Vec3 at = positionsVfxSmoke_[i]->position();
        if (effect->hasPosition()) {
            effect->ReplacePosition(at);
        } else {
            effect->AddPosition(at);
        }
    }
}

void SlipWheels::Play() {
    for (std::size_t i = 0; i < positionsVfxSmoke_.size(); ++i) {
        // One effect is made even for a point whose handle is empty, so that the indices of
        // effects and points stay in step.
        listSmokeStartVfx_.emplace_back(CreateEffect(carContext_, PathWheelsSmokeVfxStartPrefab));
    }
    // Places the smoke at once, so that it does not wait for the first step of the sequence below.
    FollowSmokePoints(listSmokeStartVfx_);
    // A hook of every step: the smoke of the moment follows its points.
    updateSequence_ = tweens_.Sequence(*this);
    // The interval does nothing itself; it keeps the sequence alive so that OnUpdate runs. Once
    // Stop has filled the burst list the bursts are moved, and the old start smoke stays where it
    // last was.
    updateSequence_.AppendInterval(kForever).SetLoops(-1).SetUpdate(engine::TweenTime::Fixed).OnUpdate([this] {
        FollowSmokePoints(listSmokeBurstVfx_.empty() ? listSmokeStartVfx_ : listSmokeBurstVfx_);
    });

    // One turn takes 0.3 s, so after 0.15 s the wheels stand at -180 degrees. The ease is linear
    // and 0 and -360 are the same pose, so the loop restarts without a visible jump.
    rotationWheelsSequence_ = tweens_.Sequence(*this);
    for (const auto& part : transformRotationWheels_) {
        rotationWheelsSequence_.Join(
            tweens_
                .Virtual(*this, 0, -360, TimeWheelRotation,
                         [part](float degrees) {
                             if (part)
                                 part->SetLocalRotation(engine::Quat(engine::Vec3(0, 0, degrees * kDegreesToRadians)));
                         })
                .SetEase(engine::Ease::Linear));
    }
    // Saved before the hook below first shortens the spring; ReleaseWheels needs this value to put
    // it back.
    startDistanceSpring_ = backSpring_ ? backSpring_->distance() : 0;
    rotationWheelsSequence_.SetLoops(-1).SetUpdate(engine::TweenTime::Fixed).OnUpdate([this] {
        // Counted from the saved distance and not from the current one, so repeated steps do not
        // shrink it further: a spring of 0.5 is held at 0.4.
        if (backSpring_) backSpring_->SetDistance(startDistanceSpring_ * PercentDropSpring);
    });
    sounds_.PlaySoundCar("car_start_smoking", *carEntity_, /*isStopHandlerPrevSounds=*/false, 0);
}

// Each start effect stops emitting and a burst takes over at its point. The bursts stop emitting
// after 1 s, and 2 s later CleanUp destroys both lists, so the smoke is gone about 3 s after this
// call. The wheels and the spring are let go at once.
void SlipWheels::Stop() {
    if (!listSmokeStartVfx_.empty()) {
        smokeVfxSequence_ = tweens_.Sequence(*this);
        for (const auto& start : listSmokeStartVfx_) {
            SwitchEmissionOff(*start);
            const engine::ecs::Ref<CarEntity> burst(CreateEffect(carContext_, PathWheelsSmokeVfxBurstPrefab));
            listSmokeBurstVfx_.push_back(burst);
            // The callback holds its own ref to the burst and so does not depend on the list, but
            // the entity may be gone within that second.
            smokeVfxSequence_.InsertCallback(1, [burst] {
                if (burst->entityEnabled()) SwitchEmissionOff(*burst);
            });
        }
        FollowSmokePoints(listSmokeBurstVfx_);
        smokeVfxSequence_.SetUpdate(engine::TweenTime::Fixed).OnComplete([this] {
            // The second wait has a handle of its own, so that Destroy can kill whichever of the
            // two is pending.
            destroySmokeVfxSequence_ = tweens_.Sequence(*this);
            destroySmokeVfxSequence_.InsertCallback(2, [this] { CleanUp(); }).SetUpdate(engine::TweenTime::Fixed);
        });
    }
    ReleaseWheels();
}

// May follow Stop or come without it. The start list stays filled until CleanUp, so it tells
// whether smoke is left; the pending waits are killed first, so that no callback reaches this
// object later.
void SlipWheels::Destroy() {
    if (!listSmokeStartVfx_.empty()) {
        smokeVfxSequence_.Kill();
        destroySmokeVfxSequence_.Kill();
        CleanUp();
    }
    ReleaseWheels();
}

void SlipWheels::CleanUp() {
    // The follow hook is ended before the lists it reads are emptied.
    updateSequence_.Kill();
    DestroyEffects(listSmokeStartVfx_);
    DestroyEffects(listSmokeBurstVfx_);
    updateSequence_ = smokeVfxSequence_ = destroySmokeVfxSequence_ = {};
}

// A running wheel sequence is the mark that the spring is still lowered, so a Destroy after Stop
// returns here and does not write the distance again. The sequence is killed before the distance
// is put back, as its hook would lower the spring once more.
void SlipWheels::ReleaseWheels() {
    if (!rotationWheelsSequence_.active()) return;
    rotationWheelsSequence_.Kill();
    rotationWheelsSequence_ = {};
    if (backSpring_) backSpring_->SetDistance(startDistanceSpring_);
}

// --- WorkEngine

WorkEngine::WorkEngine(engine::TweenRunner& tweens, engine::Handle<engine::ConstantForce> body,
                       engine::Vec2 minMaxForce, std::map<float, float> timeline)
    : tweens_(tweens), body_(std::move(body)), minMaxForce_(minMaxForce), timeline_(std::move(timeline)) {}

void WorkEngine::Push(float x) {
    // Only x changes from pulse to pulse; y keeps what Play found on the body.
    force_.x = x;
    if (body_) body_->SetForce(force_);
}

void WorkEngine::Play() {
    if (!body_) return;
    playing_ = true;
    // The body's force also holds the car to the road, so the pulses keep its pull down and leave it as found.
    foundForce_ = body_->force();
    // The force may have been switched off when found, so its state is kept for Stop along with
    // its value.
    foundEnabled_ = body_->enabled();
    body_->SetEnabled(true);
    force_ = foundForce_;
    workEngineSequence_ = tweens_.Sequence(*this);
    // The last callback, at 0.07 + 0.14 = 0.21 s, sets the length of a round. The x of
    // minMaxForce_ acts from 0.07 to 0.21 s, its y from there until 0.07 s into the next round;
    // before the first pulse the found force acts.
    workEngineSequence_.InsertCallback(TimeOnForce, [this] { Push(minMaxForce_.x); })
        .InsertCallback(TimeOnForce + TimeOffForce, [this] { Push(minMaxForce_.y); })
        .SetLoops(-1)
        .SetUpdate(engine::TweenTime::Fixed);
    if (timeline_.empty()) return;
    timelineSequence_ = tweens_.Sequence(*this);
    // Each key is a time in the round and each value the length of the pause there. An entry {2,
    // 0.5} switches the force off at 2 s and on again at 2.5 s, with the pulses going on from
    // where they were paused.
    for (const auto& [start, pause] : timeline_) {
        timelineSequence_.InsertCallback(start, [this, pause = pause] {
            if (body_) body_->SetEnabled(false);
            workEngineSequence_.Pause();
            // A pause that starts while another runs replaces it, so that the end of the older one
            // cannot cut the newer short.
            pauseSequence_.Kill();
            pauseSequence_ = tweens_.Sequence(*this);
            pauseSequence_
                .InsertCallback(pause,
                                [this] {
                                    if (body_) body_->SetEnabled(true);
                                    workEngineSequence_.Play();
                                })
                .SetUpdate(engine::TweenTime::Fixed);
        });
    }
    // A rhythm whose every entry is at 0 has no length to repeat: it pauses once.
    if (timeline_.rbegin()->first > 0) timelineSequence_.SetLoops(-1);
    timelineSequence_.SetUpdate(engine::TweenTime::Fixed);
}

// Also serves as Destroy and so may be called twice; playing_ keeps the second call from writing
// the found force over a later one. The sequences are killed first, so that no pulse or pause
// follows the restored values.
void WorkEngine::Stop() {
    if (!playing_) return;
    playing_ = false;
    pauseSequence_.Kill();
    timelineSequence_.Kill();
    workEngineSequence_.Kill();
    pauseSequence_ = timelineSequence_ = workEngineSequence_ = {};
    if (!body_) return;
    body_->SetForce(foundForce_);
    body_->SetEnabled(foundEnabled_);
}

// --- ExhaustPipeShot

ExhaustPipeShot::ExhaustPipeShot(engine::TweenRunner& tweens, SoundService& sounds, CarContext& carContext,
                                 engine::Handle<engine::Node> positionSpeedEmitter, CarEntity& car)
    : tweens_(tweens),
      sounds_(sounds),
      carContext_(carContext),
      positionSpeedEmitter_(std::move(positionSpeedEmitter)),
      carEntity_(car) {}

void ExhaustPipeShot::Play() {
    CarEntity& shot = CreateEffect(carContext_, PathShotVfxPrefab);
    // The flame hangs from the emitter's node and moves with it, so it needs no hook of the kind
    // the smoke has.
    shot.AddParent(positionSpeedEmitter_, /*worldPositionStays=*/false);
    shotVfx_ = engine::ecs::Ref<CarEntity>(shot);
    sounds_.PlaySoundCar("car_start_turbo", *carEntity_, /*isStopHandlerPrevSounds=*/false, 0);
}

void ExhaustPipeShot::Stop() {
    if (!shotVfx_) return;
    SwitchEmissionOff(*shotVfx_);
    killVfxSequence_ = tweens_.Sequence(*this);
    // The empty callback gives the sequence its length of one second, the time the flame has to
    // die down before its entity is destroyed.
    killVfxSequence_.InsertCallback(1, [] {}).SetUpdate(engine::TweenTime::Fixed).OnComplete([this] {
        if (shotVfx_->entityEnabled()) shotVfx_->isDestroyed(true);
        shotVfx_.Reset();
    });
}

void ExhaustPipeShot::Destroy() {
    if (!shotVfx_) return;
    // Killed before the ref is reset, as the sequence's end reads shotVfx_ without testing it.
    killVfxSequence_.Kill();
    if (shotVfx_->entityEnabled()) shotVfx_->isDestroyed(true);
    shotVfx_.Reset();
}

// --- CarStartAnimationBehaviour

void CarStartAnimationBehaviour::Describe(engine::TypeBuilder<CarStartAnimationBehaviour>& type) {
    type.Name("CarStartAnimationBehaviour").Base<engine::Script>();
    type.Field("speedEmitter", &CarStartAnimationBehaviour::speedEmitter)
        .Field("positionsVfxSmokeWheels", &CarStartAnimationBehaviour::positionsVfxSmokeWheels)
        .Field("patentsWheelRotationElements", &CarStartAnimationBehaviour::patentsWheelRotationElements)
        .Field("suspensionBack", &CarStartAnimationBehaviour::suspensionBack)
        .Field("bodyRoot", &CarStartAnimationBehaviour::bodyRoot);
}

void CarStartAnimationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    // Set before the listeners are added and the start type is read, as OnCarStartType plays
    // nothing without the context and the sounds.
    cars_ = game.contexts.car.get();
    sounds_ = game.services.soundService();
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    const engine::Handle<CarStartAnimationBehaviour> self(this);
    car->AddCarStartTypeListener(self);
    car->AddCarStartTypeRemovedListener(self);
    // A car given its start before its view came plays it at once.
    if (car->hasCarStartType()) OnCarStartType(*car, car->carStartType().value);
}

void CarStartAnimationBehaviour::DestroyListeners() {
    // The animation ends first, while the car and the services it works with are still held here.
    DestroyAnimation();
    if (carEntity_ && carEntity_->entityEnabled()) {
        const engine::Handle<CarStartAnimationBehaviour> self(this);
        carEntity_->RemoveCarStartTypeListener(self);
        carEntity_->RemoveCarStartTypeRemovedListener(self);
    }
    carEntity_.Reset();
    cars_ = nullptr;
    sounds_ = nullptr;
}

void CarStartAnimationBehaviour::DestroyAnimation() {
    if (!carAnimation_) return;
    // Destroy has to come before the object is freed: the animations have no destructor of their
    // own that would put back a spring or a force or remove the effects.
    carAnimation_->Destroy();
    carAnimation_.reset();
}

void CarStartAnimationBehaviour::OnCarStartType(CarEntity& entity, StartType value) {
    // A show that is still fading from an earlier start type is cut short here, so at most one
    // animation acts on the car.
    DestroyAnimation();
    if (!cars_ || !sounds_) return;
    SoundService& sounds = *sounds_;
    CarContext& cars = *cars_;
    switch (value) {
        case StartType::SlipWheels:
            carAnimation_ = std::make_unique<SlipWheels>(tweens_, sounds, cars, positionsVfxSmokeWheels,
                                                         patentsWheelRotationElements, suspensionBack, entity);
            break;
        case StartType::WorkEngine: {
            const CarsData* data = Data::Cars();
            const CarData* car = data && entity.hasCar() ? data->GetCarData(entity.car().type) : nullptr;
            // Without the car's data there are no forces or rhythm to play. The old animation is
            // already gone, so the car stays still.
            if (!car) return;
            carAnimation_ =
                std::make_unique<WorkEngine>(tweens_, bodyRoot, car->workEngineAnimationInfo.constantBodyForce,
                                             car->workEngineAnimationInfo.timelinePauseTime);
            break;
        }
        case StartType::ExhaustPipeShot:
            carAnimation_ = std::make_unique<ExhaustPipeShot>(tweens_, sounds, cars, speedEmitter, entity);
            break;
        // Leaves before the Play call below, which would otherwise go through an empty pointer.
        default: return;
    }
    carAnimation_->Play();
}

void CarStartAnimationBehaviour::OnCarStartTypeRemoved(CarEntity&) {
    // The object is kept after Stop, since its fade callbacks still run on it. It is freed at the
    // next start type or when the listeners go.
    if (carAnimation_) carAnimation_->Stop();
}

}  // namespace game
