/*
 * Takes a harpoon from its shot to its end by moving one hook entity through the states
 * FreeFlight, Overtake and EmptyReel. Creation makes a gun and a hook; the hook's view then starts
 * the flight and, on a hit, sets Overtake and the target. The systems that watch a hooked car
 * either destroy the pair or switch the hook to EmptyReel, upon which the reel system ties it to
 * its car with a joint. The reel's clock shortens that joint and at last marks both entities
 * destroyed.
 */
#include "game/abilities/gadgets/harpoon_systems.h"

#include <algorithm>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/car_selector.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/harpoon_hook_state.h"

namespace game {

namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

bool IsState(const AbilityEntity& hook, HarpoonHookState state) {
    return hook.hasHarpoonHookState() && hook.harpoonHookState().value == state;
}

// A hooked car and the harpoon's car no longer pull on each other.
void LetGo(CarsMotionService& motion, SoundService& sound, AbilityEntity& hook) {
    // The target is read first and removed last. Its removal also wakes
    // HarpoonReelOnTargetRemovedSystem, so a caller has to go straight on to destroy the hook or
    // set EmptyReel: that system's filter turns away both, and DETACH is not played twice. The
    // callers' groups demand a target and a handler, so only their values are checked here.
    sound.PlaySound(Keys::Harpoon::DETACH);
    if (hook.target().value) motion.RemoveSpeedEffectorsFromCar(*hook.target().value, CardType::Harpoon);
    if (hook.handler().value) motion.RemoveSpeedEffectorsFromCar(*hook.handler().value, CardType::Harpoon);
    hook.RemoveTarget();
}

// A loose hook hangs in the world, no more on the car it held.
void HangInTheWorld(AbilityEntity& hook) {
    if (IView* view = hook.hasView() ? hook.view().value.get() : nullptr)
        view->SetParent(AbilityPlaces::RaceRoot(), /*worldPositionStays=*/true);
}

void EndHarpoon(AbilityEntity& hook) {
    hook.isDestroyed(true);
    if (hook.hasAbilityHandler() && hook.abilityHandler().value) hook.abilityHandler().value->isDestroyed(true);
}

// The flight: the hook turns toward the nearest car ahead of its car as it flies, and gives up beyond its range.
class HarpoonLaunchSystem final : public engine::ecs::System {
public:
    explicit HarpoonLaunchSystem(Contexts& contexts)
        : cars_(*contexts.car),
          flying_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::HarpoonHookState(), AbilityMatcher::Handler(),
                              AbilityMatcher::HarpoonHook(), AbilityMatcher::HarpoonLaunch()}))) {}

    void Execute() override {
        for (const Ref<AbilityEntity>& hook : flying_.GetEntities(buffer_)) {
            engine::Node* view = AbilityPlaces::ViewNode(*hook);
            CarEntity* owner = hook->handler().value.get();
            if (view == nullptr || owner == nullptr || !hook->isHarpoonLaunch()) continue;
            CarSelectorFiltered selector(cars_);
            selector.AddLast(std::make_unique<SelfExcludeCarSelectorFilter>(*owner))
                .AddLast(std::make_unique<ForwardCarSelectorFilter>(*owner));
            const engine::Vec3 at = view->position();
            // With no car ahead the hook points along +x. The turn below takes 90 degrees off the
            // aim's angle, so it is the node's own +y that ends up on the mark: an aim of (1, 0)
            // gives 0 - 90 = -90 degrees, an aim of (0, 1) gives 0.
            engine::Vec3 aim{1, 0, 0};
            if (const CarEntity* ahead = GetSingleCar(selector)) aim = CarEntityExtension::ShownPosition(*ahead) - at;
            // Only the hook turns to its mark; its path stays the throw's.
            view->SetRotation(glm::angleAxis(std::atan2(aim.y, aim.x) - glm::half_pi<float>(), engine::Vec3{0, 0, 1}));
            // The range is measured from where the car is now, not from where it fired, so a car
            // that drives after its hook lets it fly further. A car without a position makes the
            // distance 0, which exceeds no range.
            const engine::Vec3 from = owner->hasPosition() ? owner->position().value : at;
            if (glm::length(at - from) > hook->harpoonHook().info->fireDistance &&
                IsState(*hook, HarpoonHookState::FreeFlight)) {
                // The state goes first: dropping the flag is what makes the hook match LooseHook,
                // and HarpoonReelSystem accepts it only if it is in EmptyReel by then.
                hook->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
                hook->isHarpoonLaunch(false);
            }
        }
    }

private:
    CarContext& cars_;
    engine::ecs::Group<AbilityEntity>& flying_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// Matches a hook that is neither in flight nor being reeled, and so also one that has just bitten
// a car; the state check in the filter holds that one back. Going from Overtake to EmptyReel
// changes only the state's value, so the collector relies on a replaced component being reported
// as an addition too.
const Matcher& LooseHook() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::HarpoonHookState(), AbilityMatcher::HarpoonHook()})
                                       .NoneOf({AbilityMatcher::HarpoonLaunch(), AbilityMatcher::HarpoonReel()});
    return matcher;
}

// A loose hook is tied back to its car by a rope as long as the gap between them, which the reel then shortens.
class HarpoonReelSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit HarpoonReelSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({LooseHook().Added()})) {}

protected:
    // Looks at the hook afresh, as it may have changed since it was collected. The check for
    // destroyed matters at the end of a reeling: taking the reel off makes the hook match
    // LooseHook once more, and without the check it would be reeled again.
    bool Filter(AbilityEntity& entity) override {
        return IsState(entity, HarpoonHookState::EmptyReel) && entity.hasHarpoonHook() && !entity.isHarpoonLaunch() &&
               !entity.hasHarpoonReel() && !entity.isDestroyed();
    }

    void Execute(std::span<const Ref<AbilityEntity>> hooks) override {
        for (const Ref<AbilityEntity>& hook : hooks) {
            engine::Node* view = AbilityPlaces::ViewNode(*hook);
            CarEntity* owner = hook->hasHandler() ? hook->handler().value.get() : nullptr;
            engine::RigidBody* body = hook->hasRigidbody() ? hook->rigidbody().value.get() : nullptr;
            engine::Node* ownerBody = owner != nullptr ? AbilityPlaces::CarBody(*owner) : nullptr;
            auto* ownerRigid = ownerBody != nullptr ? ownerBody->GetScript<engine::RigidBody>() : nullptr;
            auto* joint = view != nullptr ? view->GetScript<engine::DistanceJoint>() : nullptr;
            const float reelTime = hook->harpoonHook().info->reelTime;
            // The owner's position is asked for last: ownerRigid can only be set if there is an
            // owner, so a null owner ends the chain before it is read.
            if (view == nullptr || body == nullptr || ownerRigid == nullptr || joint == nullptr ||
                !owner->hasPosition()) {
                // Nothing to reel it in by: it is gone once its reel's time is over.
                hook->AddHarpoonReel(reelTime, 0, engine::Handle<engine::DistanceJoint>());
                continue;
            }
            const float start = glm::length(view->position() - owner->position().value);
            // A bite makes the body kinematic and takes it out of the simulation, and the joint
            // could not pull it like that.
            body->SetKind(engine::BodyKind::Dynamic);
            body->SetSimulated(true);
            if (engine::Node* ownerView = AbilityPlaces::ViewNode(*owner)) view->SetParent(ownerView, true);
            // Body, anchors and length are set before the joint is switched on, so that it does
            // not start on what an earlier use left in it. With the present gap as its length, the
            // rope does not jerk the hook when tied.
            joint->SetConnectedBody(engine::Handle<engine::RigidBody>(ownerRigid));
            joint->SetAnchor({0, 0});
            joint->SetConnectedAnchor({0, 0});
            joint->SetDistance(start);
            joint->SetEnabled(true);
            hook->AddHarpoonReel(reelTime, start, engine::Handle<engine::DistanceJoint>(joint));
        }
    }
};

// A hooked car that comes level with the harpoon's car ends the harpoon at once; one that gets too far ahead breaks
// the rope.
class HarpoonOvertakeUpdateSystem final : public engine::ecs::System {
public:
    // The match does not ask for Overtake, so a hook whose time has run out but which still has
    // its target is watched here as well.
    HarpoonOvertakeUpdateSystem(Contexts& contexts, Services& services)
        : motion_(*services.carsMotionService()),
          sound_(*services.soundService()),
          hooked_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::HarpoonHook(), AbilityMatcher::Target(), AbilityMatcher::Handler(),
                              AbilityMatcher::HarpoonHookState(), AbilityMatcher::AbilityHandler()})
                  .NoneOf({AbilityMatcher::Destroyed()}))) {}

    void Execute() override {
        for (const Ref<AbilityEntity>& hook : hooked_.GetEntities(buffer_)) {
            if (hook->isDestroyed() || !hook->hasTarget() || !hook->target().value || !hook->handler().value) continue;
            const HarpoonAbilityInfo& info = *hook->harpoonHook().info;
            // Signed and along x only: positive while the hooked car is in front. With an
            // overtakeOffset of 2 and a breakingDistance of 30, cars at 11 and 10 give a gap of 1
            // and end the harpoon; cars at 45 and 10 give 35 and break the rope.
            const float gap = CarEntityExtension::ShownPosition(*hook->target().value).x -
                              CarEntityExtension::ShownPosition(*hook->handler().value).x;
            if (gap < info.overtakeOffset) {
                LetGo(motion_, sound_, *hook);
                EndHarpoon(*hook);
            } else if (gap > info.breakingDistance) {
                LetGo(motion_, sound_, *hook);
                hook->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
            }
        }
    }

private:
    CarsMotionService& motion_;
    SoundService& sound_;
    engine::ecs::Group<AbilityEntity>& hooked_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A hooked car shakes the hook off with an ability of one of the kinds that the harpoon's level names.
class HarpoonAbilityUpdateSystem final : public engine::ecs::System {
public:
    HarpoonAbilityUpdateSystem(Contexts& contexts, Services& services)
        : carsAbility_(*services.carsAbilityService()),
          motion_(*services.carsMotionService()),
          sound_(*services.soundService()),
          hooked_(
              contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::HarpoonHook(), AbilityMatcher::Target(),
                                                         AbilityMatcher::Handler(), AbilityMatcher::HarpoonHookState()})
                                             .NoneOf({AbilityMatcher::Destroyed()}))) {}

    void Execute() override {
        for (const Ref<AbilityEntity>& hook : hooked_.GetEntities(buffer_)) {
            if (!IsState(*hook, HarpoonHookState::Overtake) || !hook->hasTarget() || !hook->target().value) continue;
            const CarEntity& target = *hook->target().value;
            const auto& kinds = hook->harpoonHook().info->typesReelingHarpoon;
            const bool shaken = std::ranges::any_of(
                kinds, [&](CardType kind) { return carsAbility_.GetAbilityByCarHandler(target, kind) != nullptr; });
            if (!shaken) continue;
            LetGo(motion_, sound_, *hook);
            hook->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
            // The hook would otherwise ride on with the car that shook it off until the reel
            // system gives it a new parent.
            HangInTheWorld(*hook);
        }
    }

private:
    CarsAbilityService& carsAbility_;
    CarsMotionService& motion_;
    SoundService& sound_;
    engine::ecs::Group<AbilityEntity>& hooked_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

const Matcher& CarAbility() {
    static const Matcher matcher =
        Matcher::AllOf({AbilityMatcher::Handler(), AbilityMatcher::Card()}).NoneOf({AbilityMatcher::Destroyed()});
    return matcher;
}

// A hooked car's turbo tows the harpoon's car along on the turbo's curve instead of the harpoon's, once a hook.
class HarpoonAbilityDragSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    HarpoonAbilityDragSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({CarAbility().Added()})),
          motion_(*services.carsMotionService()),
          connected_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::HarpoonHook(), AbilityMatcher::Target(), AbilityMatcher::Handler()})
                  .NoneOf({AbilityMatcher::Destroyed(), AbilityMatcher::HarpoonDragging()}))) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        if (!entity.hasHandler() || !entity.hasCard() || entity.isDestroyed() || connected_.count() == 0) return false;
        bool towing = false;
        connected_.ForEach(
            [&](const AbilityEntity& hook) { towing = towing || Tows(hook, entity, entity.card().type); });
        return towing;
    }

    void Execute(std::span<const Ref<AbilityEntity>> abilities) override {
        for (const Ref<AbilityEntity>& ability : abilities) {
            // The harpoon's list may let other kinds through the filter, but only a turbo is acted
            // on, and its level is needed to pick the curve.
            if (ability->card().type != CardType::Turbo || !ability->hasLevel()) continue;
            const auto* turbo = LoadAbilityInfo<TurboAbilityInfo>(CardType::Turbo, ability->level().value);
            if (turbo == nullptr) continue;
            // The group is read again for each ability: a hook marked by an earlier turbo of the
            // same batch has left it, so its car is not given a second curve.
            for (const Ref<AbilityEntity>& hook : connected_.GetEntities(buffer_)) {
                if (!Tows(*hook, *ability, CardType::Turbo) || !hook->handler().value) continue;
                CarEntity& owner = *hook->handler().value;
                // The harpoon's pull comes off the owner first, so that the two curves do not act
                // together; the hooked car keeps its slowdown. The new curve is filed under Turbo,
                // so LetGo, which asks for what is filed under Harpoon, does not take it away.
                motion_.RemoveSpeedEffectorsFromCar(owner, CardType::Harpoon);
                motion_.ApplySpeedCurve(owner, turbo->speedCurve, CardType::Turbo);
                hook->isHarpoonDragging(true);
            }
        }
    }

private:
    static bool Tows(const AbilityEntity& hook, const AbilityEntity& ability, CardType card) {
        const auto& kinds = hook.harpoonHook().info->typesBindingSpeed;
        return hook.target().value == ability.handler().value && std::ranges::find(kinds, card) != kinds.end();
    }

    CarsMotionService& motion_;
    engine::ecs::Group<AbilityEntity>& connected_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A hook's time on its car is over: it comes loose, though it still holds the car until it is reeled in.
class RemoveHarpoonDurationSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveHarpoonDurationSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::TimeRemaining().Removed()})) {}

protected:
    // Other entities lose their timers too, such as the sparks of a bite; they have no hook state
    // and stop here.
    bool Filter(AbilityEntity& entity) override {
        return !entity.hasTimeRemaining() && entity.hasHarpoonHookState() && entity.isHarpoonElement() &&
               !entity.isDestroyed();
    }

    void Execute(std::span<const Ref<AbilityEntity>> hooks) override {
        // Only the state changes. The target stays, so HarpoonOvertakeUpdateSystem goes on
        // comparing the two cars while the hook is reeled.
        for (const Ref<AbilityEntity>& hook : hooks) hook->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
    }
};

// The reel shortens the rope to nothing over its time; the first frame whose time is below 0 ends the harpoon.
class ReduceHarpoonReelTimeSystem final : public engine::ecs::System {
public:
    ReduceHarpoonReelTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time),
          reeling_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::HarpoonReel(), AbilityMatcher::AbilityHandler()}))) {}

    // The length follows from the time left, not from the last length. With a reelTime of 2 and a
    // startDistance of 10, 0.5 left gives a progress of 0.75 and a rope of 2.5. The clamp holds
    // the length at 0 once the time is below 0, and a reelTime of 0 counts as done instead of
    // being divided by.
    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& hook : reeling_.GetEntities(buffer_)) {
            auto& reel = hook->harpoonReel();
            reel.time -= delta;
            const float reelTime = hook->harpoonHook().info->reelTime;
            const float progress = reelTime > 0 ? std::clamp((reelTime - reel.time) / reelTime, 0.0f, 1.0f) : 1.0f;
            if (reel.joint2D) reel.joint2D->SetDistance(reel.startDistance * (1 - progress));
        }
    }

    // Runs apart from Execute, so the last length is set before the reel is taken off. A time of
    // exactly 0 stays for one more frame.
    void Cleanup() override {
        for (const Ref<AbilityEntity>& hook : reeling_.GetEntities(buffer_)) {
            if (hook->harpoonReel().time >= 0) continue;
            hook->RemoveHarpoonReel();
            EndHarpoon(*hook);
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& reeling_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A hooked car is destroyed: its hook comes loose where it is and is reeled in.
class HarpoonReelOnTargetRemovedSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    HarpoonReelOnTargetRemovedSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::Target().Removed()})),
          sound_(*services.soundService()) {}

protected:
    // LetGo removes targets as well, but its callers leave the hook destroyed or in EmptyReel. A
    // hook still in Overtake without a target has thus lost its car some other way.
    bool Filter(AbilityEntity& entity) override {
        return entity.hasHarpoonHook() && IsState(entity, HarpoonHookState::Overtake) && !entity.isDestroyed() &&
               !entity.hasTarget();
    }

    void Execute(std::span<const Ref<AbilityEntity>> hooks) override {
        for (const Ref<AbilityEntity>& hook : hooks) {
            hook->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
            HangInTheWorld(*hook);
            sound_.PlaySound(Keys::Harpoon::DETACH);
        }
    }

private:
    SoundService& sound_;
};

}  // namespace

CreateHarpoonSystem::CreateHarpoonSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Harpoon), tools_(contexts, services) {}

// Makes the two entities and no more: the hook gets its state, launch flag, rigid body and speed
// from HarpoonHookBehaviour once its view is there, and until then the flight system does not
// match it.
void CreateHarpoonSystem::Create(AbilityEntity& preparation, CarEntity& owner, const HarpoonAbilityInfo& info) {
    engine::Node* root =
        AbilityPlaces::AppearRoot(tools_.carsAbility, owner, preparation.emitter().type, CardType::Harpoon);
    AbilityEntity& gun = tools_.abilities.CreateEntity();
    gun.isHarpoonElement(true);
    gun.AddHandler(Ref<CarEntity>(owner));
    gun.AddAsset(AbilityElementPath(AbilityElementType::Harpoon));
    gun.AddCard(CardType::Harpoon);
    gun.AddParent(engine::Handle<engine::Node>(root), false);

    AbilityEntity& hook = tools_.abilities.CreateEntity();
    hook.isHarpoonElement(true);
    // The entity keeps a pointer to the info, not a copy, so the info must outlive the hook.
    hook.AddHarpoonHook(&info);
    hook.AddAsset(AbilityElementPath(AbilityElementType::HarpoonHook));
    // The hook goes beside the gun's root rather than under it, so it does not follow the root's
    // moves once it flies.
    hook.AddParent(engine::Handle<engine::Node>(root != nullptr ? root->parent() : nullptr), false);
    // The hook leaves from the gun's muzzle.
    if (root != nullptr) hook.AddPosition(root->position());
    hook.AddHandler(Ref<CarEntity>(owner));
    // This link is how the rope on the gun finds its hook and how EndHarpoon finds the gun.
    hook.AddAbilityHandler(Ref<AbilityEntity>(gun));
    hook.AddCard(CardType::Harpoon);
    tools_.sound.PlaySound(Keys::Harpoon::SHOT);
    tools_.sound.PlaySoundAbility(Keys::Harpoon::FLY, hook);
}

// The order decides how soon a hook is tied: a flight that ends in HarpoonLaunchSystem reaches
// HarpoonReelSystem in the same pass, while a hook that comes loose in one of the later systems
// waits for the next. The clock runs last, so a rope is already shortened in the pass that ties
// it.
HarpoonSystems::HarpoonSystems(Contexts& contexts, Services& services) : Feature("HarpoonSystems") {
    Add<CreateHarpoonSystem>(contexts, services);
    Add<HarpoonLaunchSystem>(contexts);
    Add<HarpoonReelSystem>(contexts);
    Add<HarpoonOvertakeUpdateSystem>(contexts, services);
    Add<HarpoonAbilityUpdateSystem>(contexts, services);
    Add<HarpoonAbilityDragSystem>(contexts, services);
    Add<RemoveHarpoonDurationSystem>(contexts);
    Add<ReduceHarpoonReelTimeSystem>(contexts, *services.timeService());
}

std::unique_ptr<engine::ecs::System> CreateHarpoonReelOnTargetRemovedSystem(Contexts& contexts, Services& services) {
    return std::make_unique<HarpoonReelOnTargetRemovedSystem>(contexts, services);
}

}  // namespace game
