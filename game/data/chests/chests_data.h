#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/chest_type.h"
#include "game/types/chests_give_info.h"
#include "game/types/vfx_chest_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class IChestGiver;

// A shine effect of a chest view.
struct VfxChest {
    VfxChestType chestVfxType = VfxChestType::None;
    std::string path;  // the effect template's address

    static void Describe(engine::TypeBuilder<VfxChest>& type);
};

// Names the giver of a chest kind.
struct ChestGiverId {
    std::string value;

    static void Describe(engine::TypeBuilder<ChestGiverId>& type);
};

// The hangar's chests: their icons, names and effects, where each giver lives, and which chest a finishing place of
// a race earns: a fixed queue per place first, then a refilling cycle.
class ChestsData {
public:
    // The kind of content request for a chest giver named by id: a giver's address, or an id of
    // leagueBasedChestGiverPathsById.
    static constexpr const char* ChestGiverKeyKind = "chest giver";

    static constexpr int MaxChestSlots = 4;

    // A giver id is a key of the league-based givers or the address of a giver; any other id is an error of the data.
    const IChestGiver& GetChestGiverData(const std::string& idChestGiver) const;
    // The same without the error: null for an id that names no giver, as a damaged save may.
    const IChestGiver* FindChestGiverData(const std::string& idChestGiver) const;
    // The address of the chest's icon art.
    const std::string& GetChestIcon(ChestType chestType) const;
    // The chest's name as the game shows it, "RARE CHEST"; a kind without a name is a bare "CHEST".
    std::string ChestTitle(ChestType chestType) const;
    // A fresh copy of a place's configured cycle, for starting it again; empty for a place without one.
    std::vector<CountChestPlace> GetCopyChestsGivePlaceCycles(int place) const;
    // The give information of a new player: every place's queue and cycle, places without either left out.
    ChestsGiveInfo CreateChestsGiveInfo() const;

    static void Describe(engine::TypeBuilder<ChestsData>& type);

    std::map<ChestType, std::string> chestIcons;
    std::map<ChestType, std::vector<VfxChest>> openChestVfx;
    std::map<ChestType, std::vector<VfxChest>> hangarVfx;
    std::map<std::string, std::string> leagueBasedChestGiverPathsById;
    std::map<ChestType, ChestGiverId> baseChestGivers;
    std::map<int, std::vector<ChestType>> chestsGivePlaces;
    std::map<int, std::vector<CountChestPlace>> chestsGivePlaceCycles;
    std::vector<int> advertisementChestGivePlaces;
    float cardWeightLimit = 1;
    std::map<ChestType, std::string> chestNames;

private:
    // The address a giver id stands for: a league-based giver's key names its address.
    const std::string& GiverPath(const std::string& idChestGiver) const;
};

// The chest speed-up: it carries no tuning of its own.
struct ChestSpeedUpData {
    static void Describe(engine::TypeBuilder<ChestSpeedUpData>& type);
};

// Describes the chests' assets and the reward records they produce, so that content can name them.
void RegisterChestsDataTypes(engine::TypeRegistry& types);

}  // namespace game
