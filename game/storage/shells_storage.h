#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/garage/shells_storage_data.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

class PrefsService;
class ShellEntity;

// The player's shells and slots, kept in the settings over the garage's tuning: read once and then served from here,
// every change stored at once. Every shell the player owns is in exactly one place: in a slot, or in the shells list
// that the hangar scrolls.
class ShellsStorage {
public:
    static constexpr const char* SavedShellsKey = "saved_shells";
    static constexpr const char* SavedSlotsKey = "saved_slots";
    static constexpr const char* ActiveSlotIndexKey = "active_slot_index";
    static constexpr const char* ShellsStorageCapacity = "shells_capacity";

    using SlotList = std::vector<std::shared_ptr<Slot>>;

    ShellsStorage(const ShellsStorageData& tuning, PrefsService& prefs);

    // The player's, over the content's tuning and the settings service given, kept while both serve the game.
    static ShellsStorage& Player(PrefsService& prefs);

    // The saved lists, read on first use. Callers change the list in place and then store it with the setter.
    std::vector<Shell>& SavedShells();
    void SetSavedShells(std::vector<Shell> shells);
    // Without a saved list, a copy of the default slot.
    SlotList& SavedSlots();
    void SetSavedSlots(SlotList slots);
    // The slot the player races with: the saved index, or, when it names no slot with a car, the first slot that
    // holds one, so that the garage, the map and the race all take a car the player has. The saved index when no slot
    // holds a car.
    int ActiveSlotIndex();
    // The slot the player races with; null when no slot holds a car.
    const Slot* ActiveSlot();
    void SetActiveSlotIndex(int index);
    int ShellsCapacity() const;
    void SetShellsCapacity(int capacity);

    // Whether a shell the player owns, in a slot or in the list, passes the test.
    bool AnyOwned(const std::function<bool(const Shell&)>& test);

    // Whether the hangar marks a shell new: until it is seen.
    bool IsNew(const Shell& shell) const;
    void SetIsNew(const Shell& shell, bool value);

    // Adds shells to the list, and marks their cars as owned at least once. The capacity is not checked here.
    void AddShells(const std::vector<Shell>& shells);
    void RemoveShell(const Shell& shell);
    // Raises the level of the shell with this id wherever it is kept; an empty shell when it is nowhere.
    Shell UpgradeShell(const Shell& shell);
    // Puts the shell that an entity of the hangar's list shows into a slot. Into a filled slot the two shells swap
    // places, and the entity shows the slot's old shell; past the last slot a new slot is added and the entity goes.
    std::shared_ptr<Slot> ReplaceSlot(int slotIndex, ShellEntity& shellEntity);
    // Whether a shell at this place of the hangar's list lies beyond the garage's capacity.
    bool IsRedundant(int scrollIndex) const;

    // Counts for the hangar's badges. Negative when more shells came in than the garage holds.
    int GetFreeShellsCount();
    // New shells of the list, leaving out any whose id a slot's shell shares.
    int GetNewScrollShellsCount();
    int GetNewSlotShellsCount();
    // Shells of the list, and of the slots, whose next level the gears at hand pay for.
    int GetCanBeUpgradedScrollCarsCount(std::int64_t currentGears);
    int GetCanBeUpgradedSlotCarsCount(std::int64_t currentGears);

private:
    const ShellsStorageData& tuning_;
    PrefsService& prefs_;
    std::optional<std::vector<Shell>> cachedShells_;
    std::optional<SlotList> cachedSlots_;
};

}  // namespace game
