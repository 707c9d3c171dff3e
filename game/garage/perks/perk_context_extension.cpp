/*
 * Provides the perk groups by car and by slot, both without perks flagged as destroyed, and
 * searches a group for one car's perk or the record behind it.
 */
#include "game/garage/perks/perk_context_extension.h"

#include <stdexcept>
#include <string>

#include "engine/ecs/group.h"
#include "game/core/utilities/group_extension.h"
#include "game/data/perks/perk.h"
#include "game/model/car.h"
#include "game/model/enumerations.h"
#include "game/model/perk.h"

namespace game {

engine::ecs::Group<PerkEntity>& PerkContextExtension::GetPerksWithCarHandler(PerkContext& perks) {
    return perks.GetGroup(
        PerkMatcher::AllOf({PerkMatcher::Perk(), PerkMatcher::Handler()}).NoneOf({PerkMatcher::Destroyed()}));
}

engine::ecs::Group<PerkEntity>& PerkContextExtension::GetPerksWithSlotHandler(PerkContext& perks) {
    return perks.GetGroup(
        PerkMatcher::AllOf({PerkMatcher::Perk(), PerkMatcher::SlotHandler()}).NoneOf({PerkMatcher::Destroyed()}));
}

engine::ecs::Ref<PerkEntity> PerkContextExtension::FindCarPerk(const engine::ecs::Group<PerkEntity>& perks,
                                                               const CarEntity& car, PerkType type) {
    // Cars are compared by address, so another entity of the same car type does not match. The
    // handler is read unchecked: the group passed in must hold only perks that have one, as
    // GetPerksWithCarHandler's does.
    return IGroupExtension::Find(
        perks, [&](const PerkEntity& perk) { return perk.perk().type == type && perk.handler().value.get() == &car; });
}

const IPerk* PerkContextExtension::FindCarPerkRecord(const engine::ecs::Group<PerkEntity>& perks, const CarEntity& car,
                                                     PerkType type) {
    const engine::ecs::Ref<PerkEntity> perk = FindCarPerk(perks, car, type);
    return perk ? perk->perk().perk : nullptr;
}

// Reached from AsRecord when a record exists but its cast fails; a missing perk gives null before
// that and does not throw.
void PerkContextExtension::ThrowWrongRecord(PerkType type) {
    throw std::invalid_argument("a perk of the type " + std::string(ToString(type)) +
                                " holds the record of another type");
}

}  // namespace game
