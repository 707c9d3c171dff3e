/*
 * Decides whether a perk is on, and describes the perk interface and the plain perk whose fields
 * other perks inherit.
 */
#include "game/data/perks/perk.h"

#include "engine/types/type_builder.h"

namespace game {

// Both limits are inclusive: an unlock level of 5 is met at 5 but not at 4. Rarities compare by
// enumerator value, so their order matters.
bool IPerk::IsUnlocked(RarityType rarity, int level) const {
    return static_cast<int>(rarity) >= static_cast<int>(unlockRarity()) && level >= unlockLevel();
}

void IPerk::Describe(engine::TypeBuilder<IPerk>& type) { type.Name("IPerk"); }

void Perk::Describe(engine::TypeBuilder<Perk>& type) {
    type.Name("Perk")
        .Base<IPerk>()
        .Constructor<>()
        .Field("type", &Perk::type_)
        .Field("unlockRarity", &Perk::unlockRarity_)
        .Field("unlockLevel", &Perk::unlockLevel_)
        .Field("description", &Perk::description_)
        .Field("affectedCards", &Perk::affectedCards_);
}

}  // namespace game
