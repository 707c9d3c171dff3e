#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "game/chance/probability_calculator.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/game.h"

namespace engine {
class SkeletonAnimation;
struct AnimationClip;
template <class T>
class TypeBuilder;
namespace ecs {
template <class E>
class Group;
}
}  // namespace engine

namespace game {

class ITimeService;

// One of the driver's reactions: it hears its own events and plays the driver's clips on the one track they share.
// The latest reaction replaces whatever played; most fall back to an idle.
class BaseCharacterAnimationClip : public engine::Trackable {
public:
    static constexpr int TrackCar = 0;

    BaseCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car);
    virtual ~BaseCharacterAnimationClip() = default;
    virtual void CreateListeners() = 0;
    virtual void DestroyListeners() = 0;

protected:
    // A single pass of `clip`, then `idle` looping.
    void PlayThenIdle(std::string_view clip, std::string_view idle);
    void Loop(std::string_view clip);
    bool CarFinished() const;
    bool IsCar(const engine::ecs::Ref<CarEntity>& car) const { return car.get() == characterCar_.get(); }
    bool HandledByCar(const AbilityEntity& ability) const;

    engine::SkeletonAnimation& animation_;
    Contexts& contexts_;
    engine::ecs::Ref<CarEntity> characterCar_;
};

// The driver's face and pose in the race, from the countdown's smile to the finishing place's pose: ten reactions to
// the race's events, built when the car's view is bound.
class CharacterAnimationBehaviour final : public engine::Script, public IEventListener {
public:
    static void Describe(engine::TypeBuilder<CharacterAnimationBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;

    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

private:
    std::vector<std::unique_ptr<BaseCharacterAnimationClip>> clips_;
    // The driver's own chances (which cheer, which pose): they are looks only and leave the race's draws alone.
    engine::Random random_{0x5eed};
};

// The driver flinches at a shot of his own car's weapons.
class ShotCharacterAnimationClip final : public BaseCharacterAnimationClip,
                                         public IAnyRocketElementListener,
                                         public IAnyPreparationShockListener,
                                         public IAnyMineElementListener,
                                         public IAnySpikesElementListener,
                                         public IAnyFlamethrowerListener,
                                         public IAnyDroneElementListener {
public:
    using BaseCharacterAnimationClip::BaseCharacterAnimationClip;
    void CreateListeners() override;
    void DestroyListeners() override { elementListener_.Destroy(); }
    void OnAnyRocketElement(AbilityEntity& entity) override { React(entity); }
    void OnAnyPreparationShock(AbilityEntity& entity) override { React(entity); }
    void OnAnyMineElement(AbilityEntity& entity, const MineAbilityInfo*) override { React(entity); }
    void OnAnySpikesElement(AbilityEntity& entity, const SpikesAbilityInfo*) override { React(entity); }
    void OnAnyFlamethrower(AbilityEntity& entity, const FlamethrowerAbilityInfo*) override { React(entity); }
    void OnAnyDroneElement(AbilityEntity& entity, const DroneAbilityInfo*) override { React(entity); }

private:
    void React(const AbilityEntity& element);
    engine::ecs::ListenerHolder<AbilityEntity> elementListener_;
};

// The driver gloats at a place won and rages at one lost, once the race is under way and every rival has joined.
class PlaceCharacterAnimationClip final : public BaseCharacterAnimationClip, public ICarAnyPlaceListener {
public:
    PlaceCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car);
    void CreateListeners() override;
    void DestroyListeners() override;
    void OnAnyPlace(CarEntity& entity, std::int32_t value) override;

private:
    engine::ecs::Group<CarEntity>& loadingCars_;
    int previousPlace_ = -1;
};

// The driver smiles while the race waits and counts down, and settles into his idle at the go.
class TimeToStartCharacterAnimationClip final : public BaseCharacterAnimationClip,
                                                public IAnySessionListener,
                                                public IAnyTimeToStartGameListener {
public:
    TimeToStartCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car);
    void CreateListeners() override;
    void DestroyListeners() override { gameContextListener_.Destroy(); }
    void OnAnySession(GameEntity& entity) override;
    void OnAnyTimeToStartGame(GameEntity& entity, float value) override;

private:
    engine::ecs::ListenerHolder<GameEntity> gameContextListener_;
    engine::ecs::Group<CarEntity>& loadingCars_;
};

// The driver starts at a rocket or a shock aimed at his car.
class DangerCharacterAnimationClip final : public BaseCharacterAnimationClip, public IAbilityAnyTargetListener {
public:
    using BaseCharacterAnimationClip::BaseCharacterAnimationClip;
    void CreateListeners() override;
    void DestroyListeners() override { abilityListener_.Destroy(); }
    void OnAnyTarget(AbilityEntity& entity, engine::ecs::Ref<CarEntity> value) override;

private:
    engine::ecs::ListenerHolder<AbilityEntity> abilityListener_;
};

// The driver fumes when his car's ability is blocked.
class AbilityBlockedCharacterAnimationClip final : public BaseCharacterAnimationClip, public IAnyAbilityResultListener {
public:
    using BaseCharacterAnimationClip::BaseCharacterAnimationClip;
    void CreateListeners() override;
    void DestroyListeners() override { abilityResultEntity_.Destroy(); }
    void OnAnyAbilityResult(AbilityEntity& entity, AbilityResultType type) override;

private:
    engine::ecs::ListenerHolder<AbilityEntity> abilityResultEntity_;
};

// The driver cheers his car's ability that worked, no more often than a cheer lasts.
class AbilitySuccessCharacterAnimationClip final : public BaseCharacterAnimationClip, public IAnyAbilityResultListener {
public:
    AbilitySuccessCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car,
                                         const ITimeService& timeService, engine::Random& random);
    void CreateListeners() override;
    void DestroyListeners() override { abilityResultListener_.Destroy(); }
    void OnAnyAbilityResult(AbilityEntity& entity, AbilityResultType type) override;

private:
    engine::ecs::ListenerHolder<AbilityEntity> abilityResultListener_;
    float cooldown_;
    const ITimeService& timeService_;
    engine::Random& random_;
    float latestAnimationTime_ = 0;
};

// The driver is jolted when his car rides over a bump.
class BumpCharacterAnimationClip final : public BaseCharacterAnimationClip, public IOnBumpListener {
public:
    static constexpr float Cooldown = 0.5f;

    BumpCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car,
                               const ITimeService& timeService);
    void CreateListeners() override;
    void DestroyListeners() override;
    void OnOnBump(CarEntity& entity) override;

private:
    const ITimeService& timeService_;
    float latestAnimationTime_ = 0;
};

// Now and then the idle gives way to a cheer or a silly wobble: at each lap of an idle one of the three is drawn.
class IdleCharacterAnimationClip final : public BaseCharacterAnimationClip, public IWeightProvider {
public:
    IdleCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car,
                               engine::Random& random);
    void CreateListeners() override;
    void DestroyListeners() override { completed_.Disconnect(); }
    int Count() const override { return static_cast<int>(variationWeights_.size()); }
    float GetWeightAtIdx(int idx) const override { return variationWeights_[static_cast<std::size_t>(idx)]; }

private:
    std::vector<const engine::AnimationClip*> variationClips_;
    std::vector<float> variationWeights_{3, 1, 1};
    engine::Random& random_;
    engine::Connection completed_;
};

// The driver winces at every hit his car takes.
class DamagedCharacterAnimationClip final : public BaseCharacterAnimationClip, public IDamageListener {
public:
    using BaseCharacterAnimationClip::BaseCharacterAnimationClip;
    void CreateListeners() override;
    void DestroyListeners() override;
    void OnDamage(CarEntity& entity, float amount) override;
};

// The driver's pose for his finishing place, held to the end.
class FinishedCharacterAnimationClip final : public BaseCharacterAnimationClip, public IGameAnyPlaceListener {
public:
    FinishedCharacterAnimationClip(engine::SkeletonAnimation& animation, Contexts& contexts, CarEntity& car,
                                   engine::Random& random);
    void CreateListeners() override;
    void DestroyListeners() override { placeListener_.Destroy(); }
    void OnAnyPlace(GameEntity& entity, std::int32_t value) override;

private:
    engine::ecs::ListenerHolder<GameEntity> placeListener_;
    engine::Random& random_;
};

}  // namespace game
