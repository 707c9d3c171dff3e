#pragma once

#include <map>
#include <string>

#include "engine/math/math.h"
#include "engine/types/type_builder.h"
#include "game/types/rarity_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// The star that marks a perk on the shell panel.
class PerkData {
public:
    std::string star;  // the art's address

    static void Describe(engine::TypeBuilder<PerkData>& type);
};

// How the shell panel shows perks: a star by the rarity that unlocks a perk, a grey star for one still locked, and the
// colour of the perk's text by whether it is on, locked, or one upgrade away with the gears at hand.
class PerksData {
public:
    // The star of an unlocked perk of this unlock rarity; null when the designer set none.
    const PerkData* GetPerkData(RarityType rarity) const;

    static void Describe(engine::TypeBuilder<PerksData>& type);

    std::map<RarityType, const PerkData*> perks;
    const PerkData* inactivePerkData = nullptr;
    engine::Color activeDescriptionColor;
    engine::Color inactiveDescriptionColor;
    engine::Color readyToUnlockDescriptionColor;
};

// Describes the perks' records and their display data.
void RegisterPerksDataTypes(engine::TypeRegistry& types);

}  // namespace game
