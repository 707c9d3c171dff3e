/*
 * Keeps the player's shells in two lists, the garage's and the slots', each read from the settings
 * on first use, mended where values are unknown or out of range, and then served from memory.
 * Changes follow one path: a method takes a list by reference from `SavedShells` or `SavedSlots`,
 * edits it and hands it to the matching setter, which writes the whole list; an edit without the
 * setter stays in memory only. The active slot, the capacity and the new marks are read from the
 * settings at each call. An empty slot is a null entry.
 */
#include "game/storage/shells_storage.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shell_list_document.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/model/enumerations.h"
#include "game/model/shell.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/progress_cache.h"

namespace game {

ShellsStorage::ShellsStorage(const ShellsStorageData& tuning, PrefsService& prefs) : tuning_(tuning), prefs_(prefs) {}

ShellsStorage& ShellsStorage::Player(PrefsService& prefs) {
    static ProgressCacheKey key;
    static std::optional<ShellsStorage> player;
    // `Renew` stands first so that it runs on the very first call too; behind `!player` it would
    // be skipped then, and the second call would build the storage again. Building anew destroys
    // the old lists, so references into them must not be kept across a change of content or
    // settings.
    if (key.Renew(prefs) || !player) {
        const ShellsStorageData* tuning = Data::ShellsStorage();
        if (!tuning) throw std::logic_error("The player's shells are read before the content has the garage's tuning");
        player.emplace(*tuning, prefs);
    }
    return *player;
}

namespace {

constexpr const char* kNewShellPrefix = "new_shell_";
// More garage places than any player buys: a larger stored capacity is a damaged one.
constexpr int kMostShellPlaces = 10000;

void Store(PrefsService& prefs, const char* key, const std::string& text) {
    prefs.SetData(key, std::as_bytes(std::span(text.data(), text.size())));
}

// The whole entries of a damaged list's text, in order: each object, reference or null of its content that is
// written out to its end. A text cut short or broken inside an entry yields the entries before the break.
std::vector<std::string> WholeEntries(const std::string& text) {
    std::vector<std::string> entries;
    static constexpr std::string_view kContent = "\"$rcontent\":[";
    // The marker has to match the text to the letter, without spaces; when it is missing, no entry
    // can be recovered.
    std::size_t at = text.find(kContent);
    if (at == std::string::npos) return entries;
    at += kContent.size();
    while (at < text.size()) {
        const char first = text[at];
        if (first == ' ' || first == '\n' || first == '\r' || first == '\t' || first == ',') {
            ++at;
            continue;
        }
        if (first == ']') break;
        // A null is an entry of its own: it stands for an empty slot and keeps the slots after it
        // at their indices.
        if (text.compare(at, 4, "null") == 0) {
            entries.emplace_back("null");
            at += 4;
            continue;
        }
        if (first != '{' && first != '"') break;
        // Walks to the entry's end, minding the brackets that its texts hold.
        int depth = 0;
        // Brackets inside a text do not count. In `{"a":"}"}` the first closing brace is skipped
        // as text, and the second brings the depth from 1 back to 0 and ends the entry.
        bool inText = false;
        std::size_t end = at;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (inText) {
                // The character after a backslash is stepped over, so an escaped quote does not
                // end the text.
                if (c == '\\')
                    ++end;
                else if (c == '"')
                    inText = false;
                // An entry that is a bare text, a reference, has no brackets to close and ends at
                // its closing quote.
                if (!inText && first == '"' && depth == 0) break;
                continue;
            }
            if (c == '"')
                inText = true;
            else if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                break;
        }
        // The end was not reached, so the entry was cut short and is dropped. A backslash as the
        // last character moves `end` one past the size, which is why this is not a test for
        // equality.
        if (end >= text.size()) break;
        entries.push_back(text.substr(at, end - at + 1));
        at = end + 1;
    }
    return entries;
}

// The entries of a damaged list that still read, each taken with those before it, so that a slot named again by a
// later reference still finds its record.
template <class List, class Reader>
List ReadableEntries(const std::string& text, Reader read) {
    // Holds only entries that have read well together. With A, B and C where B is broken, the
    // texts tried are A, then A,B, which throws, then A,C.
    std::string accepted;
    for (const std::string& entry : WholeEntries(text)) {
        const std::string candidate = accepted.empty() ? entry : accepted + "," + entry;
        try {
            // The result is thrown away here; what matters is whether reading throws.
            read("{\"$rcontent\":[" + candidate + "]}");
            accepted = candidate;
        } catch (const std::runtime_error&) {
            // This entry is lost with the damage; the next may still read.
        }
    }
    return read("{\"$rcontent\":[" + accepted + "]}");
}

// A stored list read with its document reader; an empty or missing text gives the list that a new player has. A text
// too damaged to read is kept aside as it stands, for whoever can mend it, and every entry of it that still reads is
// taken, or a new player's list when none does; `damaged` tells the caller to store what was read, so that the damage
// is named once.
template <class List, class Reader>
List ReadStored(PrefsService& prefs, const char* key, Reader read, const std::string& fallback, bool& damaged) {
    damaged = false;
    const std::optional<std::string> text = prefs.GetString(key, std::nullopt);
    // `damaged` stays false here, so a new player's list is not stored merely because it was read.
    if (!text || text->empty()) return read(fallback);
    try {
        return read(*text);
    } catch (const std::runtime_error& error) {
        damaged = true;
        const std::string aside = std::string(key) + "_damaged";
        // Kept before the recovery starts, while the key still holds the unreadable text; the
        // caller overwrites that key once it sees `damaged`.
        prefs.SetString(aside, *text);
        List readable = ReadableEntries<List>(*text, read);
        const std::string taken = readable.empty() ? "a new player's list is taken"
                                                   : std::to_string(readable.size()) + " readable entries are taken";
        engine::log::Error("ShellsStorage", std::string("the saved \"") + key + "\" cannot be read (" + error.what() +
                                                "); it is kept as \"" + aside + "\" and " + taken);
        // An empty result counts as nothing recovered, so the slots fall back to the default slot
        // rather than to no slot at all.
        return readable.empty() ? read(fallback) : readable;
    }
}

bool IsKnownCard(CardType card) { return std::ranges::count(CardsDataExtension::AllCardTypes(), card) > 0; }

void LogTaken(const char* key, const std::string& what) {
    engine::log::Error("ShellsStorage", std::string("the saved \"") + key + "\" holds " + what);
}

// A shell of a damaged or hand-edited list made sound: an unknown car becomes the default slot's, an unknown rarity
// the lowest, a level outside its price list the nearest one in it, and unknown cards leave its built-in list. Its id
// stays. Answers whether anything was changed.
bool MakeSound(Shell& shell, const char* key, const ShellsStorageData& tuning) {
    bool changed = false;
    const std::string name = "shell \"" + shell.id + "\"";
    if (!Data::Cars()->carIds.contains(shell.carType)) {
        LogTaken(key, name + " of the unknown car " + std::to_string(static_cast<int>(shell.carType)) + "; " +
                          std::string(ToString(tuning.defaultSlot.shell.carType)) + " is taken instead");
        shell.carType = tuning.defaultSlot.shell.carType;
        changed = true;
    }
    if (shell.rarityType < RarityType::Common || shell.rarityType > RarityType::Legendary) {
        LogTaken(key, name + " of the unknown rarity " + std::to_string(static_cast<int>(shell.rarityType)) +
                          "; Common is taken instead");
        shell.rarityType = RarityType::Common;
        changed = true;
    }
    const ShellsUpgradeData* upgrades = Data::ShellsUpgrade();
    // Looked up after the rarity is mended, since the price list depends on it. Without upgrade
    // data the iterator is only a placeholder, and the test of `upgrades` below keeps it from
    // being compared.
    const auto prices =
        upgrades ? upgrades->upgradeValues.find(shell.rarityType) : decltype(upgrades->upgradeValues.end()){};
    if (upgrades && prices != upgrades->upgradeValues.end()) {
        // Each price pays for one step, so 4 prices allow levels 1 to 5: a saved level 9 becomes 5
        // and a saved 0 becomes 1. A rarity without a price list leaves the level as it is.
        const int top = static_cast<int>(prices->second.size()) + 1;
        const int level = std::clamp(shell.level, 1, top);
        if (level != shell.level) {
            LogTaken(key, name + " at level " + std::to_string(shell.level) + ", out of 1 to " + std::to_string(top) +
                              "; " + std::to_string(level) + " is taken instead");
            shell.level = level;
            changed = true;
        }
    }
    changed |= std::erase_if(shell.abilities, [&](CardType card) {
                   if (IsKnownCard(card)) return false;
                   LogTaken(key, name + " with the unknown card " + std::to_string(static_cast<int>(card)) +
                                     "; it is left out");
                   return true;
               }) > 0;
    return changed;
}

}  // namespace

// The settings are read only while the cache is empty. The reference returned is to the cache
// itself, so callers can edit it in place, but have to call `SetSavedShells` for the change to be
// saved.
std::vector<Shell>& ShellsStorage::SavedShells() {
    if (!cachedShells_) {
        bool changed = false;
        cachedShells_ = ReadStored<std::vector<Shell>>(prefs_, SavedShellsKey, &ShellListDocument::ReadShells,
                                                       ShellListDocument::WriteShells({}), changed);
        // `|=` evaluates its right side even when `changed` is already true, so each shell is
        // checked; `||` would stop mending after the first change.
        for (Shell& shell : *cachedShells_) changed |= MakeSound(shell, SavedShellsKey, tuning_);
        if (changed) SetSavedShells(*cachedShells_);
    }
    return *cachedShells_;
}

// Taken by value because callers pass the cache itself: the copy is what moves into the cache, so
// the list is never moved onto itself. References to the list stay good after the call, but
// iterators and references to its shells do not.
void ShellsStorage::SetSavedShells(std::vector<Shell> shells) {
    Store(prefs_, SavedShellsKey, ShellListDocument::WriteShells(shells));
    cachedShells_ = std::move(shells);
}

ShellsStorage::SlotList& ShellsStorage::SavedSlots() {
    if (!cachedSlots_) {
        // Written and read back, so that the list holds its own copy and the asset's slot never changes.
        bool changed = false;
        cachedSlots_ =
            ReadStored<SlotList>(prefs_, SavedSlotsKey, &ShellListDocument::ReadSlots,
                                 ShellListDocument::WriteSlots({std::make_shared<Slot>(tuning_.defaultSlot)}), changed);
        for (const std::shared_ptr<Slot>& slot : *cachedSlots_) {
            // An empty slot has no shell or deck to check and stays in the list as it is.
            if (!slot) continue;
            changed |= MakeSound(slot->shell, SavedSlotsKey, tuning_);
            changed |= std::erase_if(slot->abilities, [](CardType card) {
                           if (IsKnownCard(card)) return false;
                           LogTaken(SavedSlotsKey, "the unknown card " + std::to_string(static_cast<int>(card)) +
                                                       " in a slot's deck; it is left out");
                           return true;
                       }) > 0;
        }
        if (changed) SetSavedSlots(*cachedSlots_);
    }
    return *cachedSlots_;
}

// The copied list shares its `Slot` objects with the cache, so pointers to slots that stay in the
// list remain good after storing.
void ShellsStorage::SetSavedSlots(SlotList slots) {
    Store(prefs_, SavedSlotsKey, ShellListDocument::WriteSlots(slots));
    cachedSlots_ = std::move(slots);
}

// Falls back to the first filled slot when the saved place is empty or beyond the list. With slots
// empty, A, empty and a saved index of 2, the answer is 1. The fallback is not stored, and with no
// filled slot the saved index is returned as it is.
int ShellsStorage::ActiveSlotIndex() {
    const int saved = ReadSavedInt(prefs_, ActiveSlotIndexKey, 0, 0, std::max(tuning_.maxSlotsCount - 1, 0));
    const SlotList& slots = SavedSlots();
    if (static_cast<std::size_t>(saved) < slots.size() && slots[static_cast<std::size_t>(saved)]) return saved;
    const auto filled = std::ranges::find_if(slots, [](const std::shared_ptr<Slot>& slot) { return slot != nullptr; });
    return filled == slots.end() ? saved : static_cast<int>(filled - slots.begin());
}

// Null when no slot is filled. The slot belongs to the list, so the pointer is good only while the
// slot stays there.
const Slot* ShellsStorage::ActiveSlot() {
    const SlotList& slots = SavedSlots();
    const int active = ActiveSlotIndex();
    if (active < 0 || static_cast<std::size_t>(active) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(active)].get();
}

void ShellsStorage::SetActiveSlotIndex(int index) { prefs_.SetInt(ActiveSlotIndexKey, index); }

// A shell put into a slot leaves the garage list, so both lists have to be searched. Empty slots
// are skipped and `test` is not called for them.
bool ShellsStorage::AnyOwned(const std::function<bool(const Shell&)>& test) {
    return std::ranges::any_of(SavedSlots(), [&](const auto& slot) { return slot && test(slot->shell); }) ||
           std::ranges::any_of(SavedShells(), test);
}

int ShellsStorage::ShellsCapacity() const {
    // A capacity never stored reads as the starting one; a stored 12000 is brought down to 10000
    // and saved so.
    return ReadSavedInt(prefs_, ShellsStorageCapacity, tuning_.shellsCapacityOnStart, 0, kMostShellPlaces);
}

void ShellsStorage::SetShellsCapacity(int capacity) { prefs_.SetInt(ShellsStorageCapacity, capacity); }

bool ShellsStorage::IsNew(const Shell& shell) const {
    // A shell without a stored mark counts as new, so newly added shells need no mark until they
    // have been seen.
    return ReadSavedFlag(prefs_, kNewShellPrefix + shell.id, true, "Garage");
}

void ShellsStorage::SetIsNew(const Shell& shell, bool value) { prefs_.SetBool(kNewShellPrefix + shell.id, value); }

// Puts the shells at the end of the garage list and collects the car models that the player did
// not have yet. Capacity is not checked here. `shells` must not be the saved list itself, as a
// vector cannot insert a range of its own elements.
void ShellsStorage::AddShells(const std::vector<Shell>& shells) {
    std::vector<Shell>& saved = SavedShells();
    saved.insert(saved.end(), shells.begin(), shells.end());
    SetSavedShells(saved);
    for (const Shell& shell : shells) {
        CarPrefsStorage& car = CarsProgress::GetPrefsStorage(shell.carType, prefs_);
        if (!car.IsCollected()) car.CollectCar();
    }
}

// Removes by id and from the garage list only; a shell in a slot is not touched.
void ShellsStorage::RemoveShell(const Shell& shell) {
    std::vector<Shell>& saved = SavedShells();
    std::erase_if(saved, [&](const Shell& kept) { return kept.id == shell.id; });
    SetSavedShells(saved);
}

// Raises the level by one wherever the id is found, in the garage or in a slot, and returns the
// upgraded copy. Price and top level are not checked here. An unknown id changes nothing and
// returns a default `Shell`.
Shell ShellsStorage::UpgradeShell(const Shell& shell) {
    Shell upgraded{};
    std::vector<Shell>& saved = SavedShells();
    const auto inList = std::ranges::find(saved, shell.id, &Shell::id);
    if (inList != saved.end()) {
        ++inList->level;
        // Copied before the save, since storing replaces the list's contents and `inList` no
        // longer points into it afterwards.
        upgraded = *inList;
        SetSavedShells(saved);
    }
    SlotList& slots = SavedSlots();
    const auto inSlot =
        std::ranges::find_if(slots, [&](const auto& slot) { return slot && slot->shell.id == shell.id; });
    if (inSlot != slots.end()) {
        ++(*inSlot)->shell.level;
        upgraded = (*inSlot)->shell;
        SetSavedSlots(slots);
    }
    return upgraded;
}

// Moves the entity's shell from the garage into a slot. An existing slot swaps shells with it, so
// the garage keeps its count; any other index adds a slot at the end, so index 5 with 2 slots
// fills place 2. The new slot gets only the shell, not the old slot's deck. The slot returned is
// the one kept in the list, unless the shell is not in the garage: then nothing is stored.
std::shared_ptr<Slot> ShellsStorage::ReplaceSlot(int slotIndex, ShellEntity& shellEntity) {
    auto slot = std::make_shared<Slot>();
    slot->shell = shellEntity.shell().value;
    std::vector<Shell>& shells = SavedShells();
    const auto place = std::ranges::find(shells, slot->shell.id, &Shell::id);
    if (place == shells.end()) return slot;
    SlotList& slots = SavedSlots();
    if (slotIndex >= 0 && static_cast<std::size_t>(slotIndex) < slots.size()) {
        // A copy, because the old shell goes on living in the garage, at the place that the new
        // one leaves, after its slot is replaced.
        const Shell old = slots[static_cast<std::size_t>(slotIndex)]->shell;
        *place = old;
        // The entity keeps its place in the garage and from here on stands for the shell that came
        // out of the slot.
        shellEntity.ReplaceShell(old);
        shellEntity.ReplaceLevel(old.level);
        shellEntity.isNew(IsNew(old));
        shellEntity.isReplaced(false);
        slots[static_cast<std::size_t>(slotIndex)] = slot;
    } else {
        // No shell comes back in exchange, so the garage list gets shorter and the entity has
        // nothing left to show.
        shells.erase(place);
        shellEntity.isDestroyed(true);
        slots.push_back(slot);
    }
    // Both lists are stored, as the shell has changed sides: with only one of them saved, it would
    // be in both lists or in neither after a restart.
    SetSavedShells(shells);
    SetSavedSlots(slots);
    return slot;
}

// Indices start at 0, so with a capacity of 20 index 19 still has a place and 20 has none.
bool ShellsStorage::IsRedundant(int scrollIndex) const { return scrollIndex >= ShellsCapacity(); }

// Can be negative: 23 shells in 20 places give -3.
int ShellsStorage::GetFreeShellsCount() { return ShellsCapacity() - static_cast<int>(SavedShells().size()); }

int ShellsStorage::GetNewScrollShellsCount() {
    const ShellsStorage::SlotList& slots = SavedSlots();
    return static_cast<int>(std::ranges::count_if(SavedShells(), [&](const Shell& shell) {
        const bool inSlot =
            std::ranges::any_of(slots, [&](const auto& slot) { return slot && slot->shell.id == shell.id; });
        // Shells without an id are not counted, and one that is also in a slot is left to
        // `GetNewSlotShellsCount`, so that it is not counted twice.
        return !shell.id.empty() && IsNew(shell) && !inSlot;
    }));
}

int ShellsStorage::GetNewSlotShellsCount() {
    return static_cast<int>(std::ranges::count_if(
        SavedSlots(), [&](const auto& slot) { return slot && !slot->shell.id.empty() && IsNew(slot->shell); }));
}

// Each shell is judged against the whole of `currentGears`, so the count can be higher than the
// number of upgrades that the gears would pay for together.
int ShellsStorage::GetCanBeUpgradedScrollCarsCount(std::int64_t currentGears) {
    return static_cast<int>(std::ranges::count_if(
        SavedShells(), [&](const Shell& shell) { return ShellsUpgradeData::CanUpgradeCar(shell, currentGears); }));
}

int ShellsStorage::GetCanBeUpgradedSlotCarsCount(std::int64_t currentGears) {
    return static_cast<int>(std::ranges::count_if(SavedSlots(), [&](const auto& slot) {
        return slot && ShellsUpgradeData::CanUpgradeCar(slot->shell, currentGears);
    }));
}

}  // namespace game
