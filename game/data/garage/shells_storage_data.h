#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

class PrefsService;
class ShellEntity;

// Where the player's cars live. The designer sets the loadout a new player starts with, how many slots the hangar
// shows, the shell levels that open extra card places and the garage's starting capacity; the player's own shells
// and slots are kept in the settings, read once and then served from this asset. Every shell the player owns is in
// exactly one place: in a slot, or in the shells list that the hangar scrolls.
class ShellsStorageData {
public:
    static constexpr const char* SavedShellsKey = "saved_shells";
    static constexpr const char* SavedSlotsKey = "saved_slots";
    static constexpr const char* ActiveSlotIndexKey = "active_slot_index";
    static constexpr const char* ShellsStorageCapacity = "shells_capacity";

    using SlotList = std::vector<std::shared_ptr<Slot>>;

    // The extra card places that a shell of this level has: the number of borders at or below the level.
    int GetAdditionalAbilitiesCount(int level) const;

    // The saved lists, read on first use. Callers change the list in place and then store it with the setter.
    std::vector<Shell>& SavedShells(PrefsService& prefs) const;
    void SetSavedShells(PrefsService& prefs, std::vector<Shell> shells) const;
    // Without a saved list, a copy of the default slot.
    SlotList& SavedSlots(PrefsService& prefs) const;
    void SetSavedSlots(PrefsService& prefs, SlotList slots) const;
    int ActiveSlotIndex(PrefsService& prefs) const;
    // The slot the player races with; null when the index names no filled slot.
    const Slot* ActiveSlot(PrefsService& prefs) const;
    void SetActiveSlotIndex(PrefsService& prefs, int index) const;
    int ShellsCapacity(PrefsService& prefs) const;
    void SetShellsCapacity(PrefsService& prefs, int capacity) const;

    // Whether the hangar marks a shell new: until it is seen.
    static bool IsNew(PrefsService& prefs, const Shell& shell);
    static void SetIsNew(PrefsService& prefs, const Shell& shell, bool value);

    // Adds shells to the list, and marks their cars as owned at least once. The capacity is not checked here.
    void AddShells(PrefsService& prefs, const std::vector<Shell>& shells) const;
    void RemoveShell(PrefsService& prefs, const Shell& shell) const;
    // Raises the level of the shell with this id wherever it is kept; an empty shell when it is nowhere.
    Shell UpgradeShell(PrefsService& prefs, const Shell& shell) const;
    // Puts the shell that an entity of the hangar's list shows into a slot. Into a filled slot the two shells swap
    // places, and the entity shows the slot's old shell; past the last slot a new slot is added and the entity goes.
    std::shared_ptr<Slot> ReplaceSlot(PrefsService& prefs, int slotIndex, ShellEntity& shellEntity) const;
    // Whether a shell at this place of the hangar's list lies beyond the garage's capacity.
    bool IsRedundant(PrefsService& prefs, int scrollIndex) const;

    static void Describe(engine::TypeBuilder<ShellsStorageData>& type);

    Slot defaultSlot;
    int maxSlotsCount = 3;
    std::vector<int> additionalAbilitiesBorders;
    int shellsCapacityOnStart = 10;

private:
    mutable std::optional<std::vector<Shell>> cachedShells_;
    mutable std::optional<SlotList> cachedSlots_;
};

// Counts for the hangar's badges.
class ShellsStorageDataExtension {
public:
    // Negative when more shells came in than the garage holds.
    static int GetFreeShellsCount(const ShellsStorageData& data, PrefsService& prefs);
    // New shells of the list, leaving out any whose id a slot's shell shares.
    static int GetNewScrollShellsCount(const ShellsStorageData& data, PrefsService& prefs);
    static int GetNewSlotShellsCount(const ShellsStorageData& data, PrefsService& prefs);
    // Shells of the list, and of the slots, whose next level the gears at hand pay for.
    static int GetCanBeUpgradedScrollCarsCount(const ShellsStorageData& data, PrefsService& prefs,
                                               std::int64_t currentGears);
    static int GetCanBeUpgradedSlotCarsCount(const ShellsStorageData& data, PrefsService& prefs,
                                             std::int64_t currentGears);
};

void Describe(engine::TypeBuilder<Shell>& type);
void Describe(engine::TypeBuilder<Slot>& type);

}  // namespace game
