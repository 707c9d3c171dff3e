/*
 * Builds the road entities for mine and spikes cards. Both systems get a common base from
 * CreateTrap, add the element that tells the trap's kind and carries its card info, and play a
 * sound on the new entity. Damage and slowing happen later, when the trap's view script reads that
 * info back on contact.
 */
#include "game/abilities/traps/trap_systems.h"

#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"

namespace game {

namespace {

// A trap on the road: it blinks behind its car while it arms, under the race's root.
AbilityEntity& CreateTrap(AbilityContext& abilities, CarEntity& owner, AbilityElementType element, float blinkSeconds) {
    AbilityEntity& trap = abilities.CreateEntity();
    // The handler names the car that laid the trap: on contact it spares that car, supplies its
    // upgrade perk and credits it with the result.
    trap.AddHandler(engine::ecs::Ref<CarEntity>(owner));
    // Removal of this blink is what arms the trap in its view script, so the blink also sets how
    // long cars can pass over it unharmed.
    trap.AddElementBlink(blinkSeconds);
    trap.AddAsset(AbilityElementPath(element));
    trap.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
    trap.isPoolView(true);
    return trap;
}

}  // namespace

CreateMineSystem::CreateMineSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Mine),
      abilities_(*contexts.ability),
      sound_(*services.soundService()) {}

void CreateMineSystem::Create(AbilityEntity&, CarEntity& owner, const MineAbilityInfo& info) {
    AbilityEntity& mine = CreateTrap(abilities_, owner, AbilityElementType::Mine, info.blinkingTime);
    // The element keeps a pointer that is read when a car touches the mine, long after Create has
    // returned, so the info must outlive the trap.
    mine.AddMineElement(&info);
    sound_.PlaySoundAbility(AudioKeys::Ability::Mine::CHARGE_ACTIVATED, mine);
}

CreateSpikesSystem::CreateSpikesSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Spikes),
      abilities_(*contexts.ability),
      sound_(*services.soundService()) {}

// Spikes rattle onto the road as they are dropped, so that they sound like no other card.
void CreateSpikesSystem::Create(AbilityEntity&, CarEntity& owner, const SpikesAbilityInfo& info) {
    AbilityEntity& spikes = CreateTrap(abilities_, owner, AbilityElementType::Spikes, info.blinkingTime);
    spikes.AddSpikesElement(&info);
    sound_.PlaySoundAbility(AudioKeys::Ability::Spikes::DROP, spikes);
}

}  // namespace game
