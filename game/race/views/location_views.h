#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/script.h"
#include "engine/tween/animation_curve.h"
#include "game/core/views/event_listener.h"
#include "game/model/camera.h"
#include "game/model/game.h"
#include "game/model/location.h"

namespace engine {
class Node;
class ParticleSystem;
class SkeletonAnimation;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LocationContext;

// The finish line on the race's last stretch of road: while the stretch is shown it stands for the finish entity,
// whose place the cars are judged against, and the flag follows that place when the finish is pulled closer.
class FinishFlagBehaviour final : public engine::Script, public IEventListener, public ILocationPositionListener {
public:
    static void Describe(engine::TypeBuilder<FinishFlagBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPosition(LocationEntity& entity, engine::Vec3 value) override;

    engine::Handle<engine::Node> flagRoot;

private:
    // The world point of the flag for the stretch standing at `chunkAt`.
    engine::Vec3 FlagPointFor(engine::Vec3 chunkAt) const;

    LocationContext* locations_ = nullptr;
    engine::ecs::Ref<LocationEntity> chunk_;
    engine::ecs::Ref<LocationEntity> finishFlag_;
};

// Fireworks over the finish when the player wins: they go up as the player takes first place (unless he won by
// wrecking every rival) or as the finish comes into view after he did, and they go when it leaves.
class FinishVfxHandler final : public engine::Script, public engine::ecs::GroupObserver {
public:
    struct VfxPathWithRoot {
        std::string path;
        engine::Handle<engine::Node> root;

        static void Describe(engine::TypeBuilder<VfxPathWithRoot>& type);
    };

    static void Describe(engine::TypeBuilder<FinishVfxHandler>& type);

    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) override {}

    std::vector<VfxPathWithRoot> finishFires;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SpawnFires();
    void StopWatching();

    engine::ecs::Group<GameEntity>* playerFinishData_ = nullptr;
    bool watching_ = false;
    std::vector<engine::Handle<engine::Node>> vfxs_;
};

// The two marker flags before the finish: fallen until the race passes them, then they rise, throw their confetti
// as they come up and flutter.
class FlagTriggerBehaviour final : public engine::Script, public IEventListener, public ILocationTriggerListener {
public:
    static constexpr const char* FlagFallen = "fallen";
    static constexpr const char* FlagTriggerRise = "rise";
    static constexpr const char* FlagTriggerIdle = "idle_flag";
    static constexpr float FlagRiseOffsetDuration = 1.0f;

    static void Describe(engine::TypeBuilder<FlagTriggerBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnTrigger(LocationEntity& entity) override;

    engine::Handle<engine::SkeletonAnimation> skeletonAnimationFirstFlag;
    engine::Handle<engine::SkeletonAnimation> skeletonAnimationSecondFlag;
    engine::Handle<engine::ParticleSystem> flagConfettiFirst;
    engine::Handle<engine::ParticleSystem> flagConfettiSecond;

protected:
    void OnUpdate() override;

private:
    engine::ecs::Ref<LocationEntity> entity_;
    bool isTriggerFlag_ = false;
    float timeLeftShootConfetti_ = 0;
};

// Gives a location object the scale its entity holds.
class ScaleBehaviour final : public engine::Script, public IEventListener, public ILocationScaleListener {
public:
    static void Describe(engine::TypeBuilder<ScaleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnScale(LocationEntity& entity, engine::Vec3 value) override;

private:
    engine::ecs::Ref<LocationEntity> entity_;
};

// Scales an object by how far the main camera stands from the race.
class CameraDistanceScaleBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public ICameraPositionListener {
public:
    static void Describe(engine::TypeBuilder<CameraDistanceScaleBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnPosition(CameraEntity& entity, engine::Vec3 value) override;

    engine::AnimationCurve scaleCurve;

private:
    engine::ecs::Ref<CameraEntity> camera_;
};

// The room that a location's chunk takes, marked on its template: the location data holds the same size for the
// chunk, and a layer lays its chunks that far apart.
class SizeViewBehaviour final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<SizeViewBehaviour>& type);

    engine::Vec2 Size() const { return sizeValue; }

    engine::Vec2 sizeValue{0, 0};
};

// A bump in the road: a car that drives onto it is flagged for the frame, and its driver bounces.
class BumpTriggerBehaviour final : public engine::Script, public engine::ContactListener {
public:
    static void Describe(engine::TypeBuilder<BumpTriggerBehaviour>& type);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
