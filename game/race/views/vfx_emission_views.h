#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/script.h"
#include "game/core/views/event_listener.h"
#include "game/model/ability.h"
#include "modules/framework/utilities/object_pool.h"

namespace engine {
class ParticleRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// What a particle system emits, kept to be given back: its rate and its bursts.
class VfxEmissionDef {
public:
    static std::vector<VfxEmissionDef> ExportEmissions(const std::vector<engine::ParticleSystem*>& systems);
    void Apply() const;

private:
    engine::ParticleSystem* system_ = nullptr;
    float rateMin_ = 0, rateMax_ = 0;
    std::vector<engine::ParticleBurst> bursts_;
};

// Emits for as long as its ability says it does.
class EmitBehaviour final : public engine::Script,
                            public IEventListener,
                            public IEmitDurationListener,
                            public IEmitDurationRemovedListener {
public:
    static void Describe(engine::TypeBuilder<EmitBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnEmitDuration(AbilityEntity& entity, float value) override;
    void OnEmitDurationRemoved(AbilityEntity& entity) override;

    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

private:
    void SetEmitting(bool emitting);

    engine::ecs::Ref<AbilityEntity> entity_;
};

// An effect that stops making particles once its owner goes, letting the last ones fade, and emits as before when it
// comes out of its pool again. Its owner is the car (`Handler`) or the ability (`AbilityHandler`) it is bound to.
class VfxStopEmission : public engine::Script, public IEventListener, public modules::general::obsolete::IPoolCallback {
public:
    void DestroyListeners() override;
    void OnCreateFromPool() override {}
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

protected:
    void StopEmission();

    engine::ecs::Ref<AbilityEntity> entity_;

private:
    std::vector<VfxEmissionDef> emissions_;
};

class VfxStopEmissionOnHandlerRemoveBehaviour final : public VfxStopEmission, public IAbilityHandlerRemovedListener {
public:
    static void Describe(engine::TypeBuilder<VfxStopEmissionOnHandlerRemoveBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnHandlerRemoved(AbilityEntity&) override { StopEmission(); }
};

class VfxStopEmissionOnAbilityHandlerRemoveBehaviour final : public VfxStopEmission,
                                                             public IAbilityAbilityHandlerRemovedListener {
public:
    static void Describe(engine::TypeBuilder<VfxStopEmissionOnAbilityHandlerRemoveBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAbilityHandlerRemoved(AbilityEntity&) override { StopEmission(); }
};

// Throws the wheels of the car that burst: the debris takes that model's wheel picture.
class VfxWheelBehaviour final : public engine::Script, public IEventListener, public IWheelListener {
public:
    static void Describe(engine::TypeBuilder<VfxWheelBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnWheel(AbilityEntity& entity, CarType type) override;

    engine::Handle<engine::ParticleRenderer> wheelParticleSystem;

private:
    engine::ecs::Ref<AbilityEntity> entity_;
};

}  // namespace game
