/*
 * Turns ability results into vibration requests, plays a request when the device is free and keeps
 * it as an entity until its time is up. The systems do not call one another: they meet in the
 * vibration context, where an entity's VibrationType marks it as a request and its TimeRemaining
 * says how long it stays. A played request is not marked in any way; its mere presence in the
 * context is what holds back later ones.
 */
#include "game/core/sound/vibration_systems.h"

#include <span>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/vibration.h"
#include "game/types/ability_result_type.h"
#include "modules/platform/vibration_type.h"

namespace game {

using engine::ecs::Matcher;
using modules::platform::VibrationType;

namespace {

// A light or medium buzz when an ability's result lands on the player's car while the race is still on.
class VibrationOnAbilityResultSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    VibrationOnAbilityResultSystem(Contexts& contexts, VibrationService& vibrationService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) override;

private:
    VibrationService& vibrationService_;
};

// Plays a new vibration request only while no other is running; a request made meanwhile is dropped.
class VibrationCallSystem final : public engine::ecs::ReactiveSystem<VibrationEntity> {
public:
    VibrationCallSystem(Contexts& contexts, VibrationService& vibrationService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(VibrationEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<VibrationEntity>> entities) override;

private:
    VibrationService& vibrationService_;
    // Holds played vibrations as well as new requests, since an entity keeps its VibrationType
    // until it is destroyed.
    engine::ecs::Group<VibrationEntity>& requests_;
};

// Lets each played vibration live for its preset's length, so that it holds back new requests until then.
class VibrationReduceTimeSystem final : public engine::ecs::System {
public:
    VibrationReduceTimeSystem(Contexts& contexts, ITimeService& timeService);
    void Execute() override;

private:
    ITimeService& timeService_;
    engine::ecs::Group<VibrationEntity>& running_;
    // Kept between frames so that its storage can be reused.
    std::vector<engine::ecs::Ref<VibrationEntity>> buffer_;
};

VibrationOnAbilityResultSystem::VibrationOnAbilityResultSystem(Contexts& contexts, VibrationService& vibrationService)
    : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::AbilityResult().Added()})),
      vibrationService_(vibrationService) {}

// Execute relies on this check when it reads the ability result. Results without a target, on
// other cars or on a player who has already finished make no request.
bool VibrationOnAbilityResultSystem::Filter(AbilityEntity& entity) {
    if (!entity.hasAbilityResult() || !entity.hasTarget()) return false;
    const CarEntity* car = entity.target().value.get();
    return car != nullptr && car->isPlayer() && !car->isFinished();
}

void VibrationOnAbilityResultSystem::Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) {
    for (const auto& entity : entities) {
        // Any result other than Success gets the light impact.
        vibrationService_.CreateVibrationEntity(entity->abilityResult().type == AbilityResultType::Success
                                                    ? VibrationType::ImpactMedium
                                                    : VibrationType::ImpactLight);
    }
}

VibrationCallSystem::VibrationCallSystem(Contexts& contexts, VibrationService& vibrationService)
    : ReactiveSystem(contexts.vibration->CreateCollector({VibrationMatcher::VibrationType().Added()})),
      vibrationService_(vibrationService),
      requests_(contexts.vibration->GetGroup(VibrationMatcher::VibrationType())) {}

// The type is checked again because an entity may have lost it between being collected and being
// handled.
bool VibrationCallSystem::Filter(VibrationEntity& entity) { return entity.hasVibrationType(); }

// The count includes the new requests, and each one dropped lowers it: of several made in one frame with nothing
// running, the last one plays.
void VibrationCallSystem::Execute(std::span<const engine::ecs::Ref<VibrationEntity>> entities) {
    for (const auto& entity : entities) {
        // The collected Ref can outlast the entity's life in the context, so a destroyed one is
        // skipped before its type is read.
        if (!entity->entityEnabled()) continue;
        // The entity counts itself, so 1 means that nothing else is present. With one vibration
        // running and two new requests the count is 3: the first is dropped at 3, the second at 2,
        // and the running one stays.
        if (requests_.count() < 2) {
            vibrationService_.Play(entity->vibrationType().value);
        } else {
            entity->Destroy();
        }
    }
}

VibrationReduceTimeSystem::VibrationReduceTimeSystem(Contexts& contexts, ITimeService& timeService)
    : timeService_(timeService), running_(contexts.vibration->GetGroup(VibrationMatcher::TimeRemaining())) {}

void VibrationReduceTimeSystem::Execute() {
    const float delta = timeService_.DeltaTime();
    // The walk goes over the buffer, not the group itself, because destroying an entity takes it
    // out of the group.
    for (const auto& entity : running_.GetEntities(buffer_)) {
        // Reaching exactly zero ends the vibration too: with 0.5 s left and frames of 0.25 s, the
        // first frame stores 0.25 and the second destroys the entity, which frees the device for
        // the next request.
        if (const auto remaining = CountDown(entity->timeRemaining().value, delta)) {
            entity->ReplaceTimeRemaining(*remaining);
        } else {
            entity->Destroy();
        }
    }
}

VibrationService& RequireVibration(Services& services) {
    if (services.vibrationService() == nullptr || services.timeService() == nullptr) {
        throw std::logic_error("VibrationSystems needs the vibration and time services");
    }
    return *services.vibrationService();
}

}  // namespace

VibrationSystems::VibrationSystems(Contexts& contexts, VibrationService& vibrationService, ITimeService& timeService)
    : Feature("VibrationSystems") {
    // The order follows a request's life: made, played or dropped, counted down. If the countdown
    // ran ahead of the call system, a new request without a preset would be destroyed before it
    // could play.
    Add<VibrationOnAbilityResultSystem>(contexts, vibrationService);
    Add<VibrationCallSystem>(contexts, vibrationService);
    Add<VibrationReduceTimeSystem>(contexts, timeService);
}

VibrationSystems::VibrationSystems(Contexts& contexts, Services& services)
    : VibrationSystems(contexts, RequireVibration(services), *services.timeService()) {}

}  // namespace game
