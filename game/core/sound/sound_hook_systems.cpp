/*
 * Ties sounds to the lives of abilities, cars and the race. Reactive systems collect abilities and
 * cars as they gain a component, filter them again when they run, and pass them to SoundService;
 * teardown stops what is left. No system here keeps a sound entity: the service finds the sounds
 * through the ability or car recorded on them.
 */
#include "game/core/sound/sound_hook_systems.h"

#include <string_view>

#include "engine/ecs/group.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/sound.h"
#include "game/types/card_type.h"

namespace game {

AbilityPreparationSoundSystem::AbilityPreparationSoundSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::AbilityPreparation().Added()})),
      soundService_(soundService) {}

// The component may have been removed between collection and this run, and Execute reads it
// without a check.
bool AbilityPreparationSoundSystem::Filter(AbilityEntity& entity) { return entity.hasAbilityPreparation(); }

void AbilityPreparationSoundSystem::Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) {
    for (const auto& entity : entities) {
        std::string_view key;
        switch (entity->abilityPreparation().card) {
            case CardType::TurboSlam: key = AudioKeys::Ability::TurboSlam::CHARGE_ACTIVATED; break;
            case CardType::SelfDestruction: key = AudioKeys::Ability::SelfDestruction::CHARGE_ACTIVATED; break;
            case CardType::Emp: key = AudioKeys::Ability::Emp::CHARGE_ACTIVATED; break;
            // Other cards have no charge-up sound; skipping the entity here keeps an empty key
            // from reaching the service.
            default: continue;
        }
        soundService_.PlaySoundAbility(key, *entity);
    }
}

CheckDestroyAbilityHandlerSoundsSystem::CheckDestroyAbilityHandlerSoundsSystem(Contexts& contexts,
                                                                               SoundService& soundService)
    : ReactiveSystem(contexts.ability->CreateCollector({AbilityMatcher::Destroyed().Added()})),
      soundService_(soundService) {}

// An ability flagged late in a step is gone by the next, when this runs; its sounds still name it.
bool CheckDestroyAbilityHandlerSoundsSystem::Filter(AbilityEntity& entity) {
    return entity.isDestroyed() || !entity.entityEnabled();
}

void CheckDestroyAbilityHandlerSoundsSystem::Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) {
    // The service only compares the ability's address with the one stored on each sound, so an
    // ability that is already disabled still finds its sounds.
    for (const auto& entity : entities) soundService_.StopAbilitySounds(*entity);
}

DestroySoundsHandledByCarSystem::DestroySoundsHandledByCarSystem(Contexts& contexts, SoundService& soundService)
    : ReactiveSystem(contexts.car->CreateCollector({CarMatcher::Destroyed().Added()})),
      soundService_(soundService),
      destroyedCars_(contexts.car->GetGroup(CarMatcher::Destroyed())) {}

// Stricter than the ability filter above: a car must still carry the mark when this runs.
bool DestroySoundsHandledByCarSystem::Filter(CarEntity& entity) { return entity.isDestroyed(); }

void DestroySoundsHandledByCarSystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) {
    for (const auto& entity : entities) soundService_.StopCarSounds(*entity);
}

void DestroySoundsHandledByCarSystem::TearDown() {
    // Covers cars marked after the last Execute, which would get no further run. A car handled
    // before may come up again, which only sets the same stop mark twice.
    destroyedCars_.ForEach([this](CarEntity& car) { soundService_.StopCarSounds(car); });
}

TearDownGameSoundsSystem::TearDownGameSoundsSystem(SoundService& soundService) : soundService_(soundService) {}

// StopSounds walks entities marked as Sound, a mark that PlaySound does not give to the Music
// category, so a track is left alone.
void TearDownGameSoundsSystem::TearDown() { soundService_.StopSounds(); }

}  // namespace game
