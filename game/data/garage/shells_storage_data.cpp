#include "game/data/garage/shells_storage_data.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/base/log.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shell_list_document.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/model/shell.h"

namespace game {

namespace {

Data::CacheSlot shellsStorageData;

}  // namespace

const ShellsStorageData* Data::ShellsStorage() {
    return Cached<ShellsStorageData>(&Data::shellsStorage, shellsStorageData);
}

int ShellsStorageData::GetAdditionalAbilitiesCount(int level) const {
    // One past the last border that the level reaches, so that unsorted borders read as the designer wrote them.
    int count = 0;
    for (std::size_t i = 0; i < additionalAbilitiesBorders.size(); ++i) {
        if (level >= additionalAbilitiesBorders[i]) count = static_cast<int>(i) + 1;
    }
    return count;
}

namespace {

constexpr const char* kNewShellPrefix = "new_shell_";

void Store(PrefsService& prefs, const char* key, const std::string& text) {
    prefs.SetData(key, std::as_bytes(std::span(text.data(), text.size())));
}

// A stored list read with its document reader; an empty or missing text, or one too damaged to read, gives the
// list that a new player has. The damage is logged, so that a broken save costs that list and not every start of
// the game; the damaged text stays stored until a feature stores the list again.
template <class List, class Reader>
List ReadStored(PrefsService& prefs, const char* key, Reader read, const std::string& fallback) {
    const std::optional<std::string> text = prefs.GetString(key, std::nullopt);
    if (text && !text->empty()) {
        try {
            return read(*text);
        } catch (const std::runtime_error& error) {
            engine::log::Error("ShellsStorage", std::string("the saved \"") + key + "\" cannot be read (" +
                                                    error.what() + "); it is taken as a new player's");
        }
    }
    return read(fallback);
}

}  // namespace

std::vector<Shell>& ShellsStorageData::SavedShells(PrefsService& prefs) const {
    if (!cachedShells_) {
        cachedShells_ = ReadStored<std::vector<Shell>>(prefs, SavedShellsKey, &ShellListDocument::ReadShells,
                                                       ShellListDocument::WriteShells({}));
    }
    return *cachedShells_;
}

void ShellsStorageData::SetSavedShells(PrefsService& prefs, std::vector<Shell> shells) const {
    Store(prefs, SavedShellsKey, ShellListDocument::WriteShells(shells));
    cachedShells_ = std::move(shells);
}

ShellsStorageData::SlotList& ShellsStorageData::SavedSlots(PrefsService& prefs) const {
    if (!cachedSlots_) {
        // Written and read back, so that the list holds its own copy and the asset's slot never changes.
        cachedSlots_ = ReadStored<SlotList>(prefs, SavedSlotsKey, &ShellListDocument::ReadSlots,
                                            ShellListDocument::WriteSlots({std::make_shared<Slot>(defaultSlot)}));
    }
    return *cachedSlots_;
}

void ShellsStorageData::SetSavedSlots(PrefsService& prefs, SlotList slots) const {
    Store(prefs, SavedSlotsKey, ShellListDocument::WriteSlots(slots));
    cachedSlots_ = std::move(slots);
}

int ShellsStorageData::ActiveSlotIndex(PrefsService& prefs) const { return prefs.GetInt(ActiveSlotIndexKey, 0); }

const Slot* ShellsStorageData::ActiveSlot(PrefsService& prefs) const {
    const SlotList& slots = SavedSlots(prefs);
    const int active = ActiveSlotIndex(prefs);
    if (active < 0 || static_cast<std::size_t>(active) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(active)].get();
}

void ShellsStorageData::SetActiveSlotIndex(PrefsService& prefs, int index) const {
    prefs.SetInt(ActiveSlotIndexKey, index);
}

int ShellsStorageData::ShellsCapacity(PrefsService& prefs) const {
    return prefs.GetInt(ShellsStorageCapacity, shellsCapacityOnStart);
}

void ShellsStorageData::SetShellsCapacity(PrefsService& prefs, int capacity) const {
    prefs.SetInt(ShellsStorageCapacity, capacity);
}

bool ShellsStorageData::IsNew(PrefsService& prefs, const Shell& shell) {
    return prefs.GetBool(kNewShellPrefix + shell.id, true);
}

void ShellsStorageData::SetIsNew(PrefsService& prefs, const Shell& shell, bool value) {
    prefs.SetBool(kNewShellPrefix + shell.id, value);
}

void ShellsStorageData::AddShells(PrefsService& prefs, const std::vector<Shell>& shells) const {
    std::vector<Shell>& saved = SavedShells(prefs);
    saved.insert(saved.end(), shells.begin(), shells.end());
    SetSavedShells(prefs, saved);
    const CarsData* cars = Data::Cars();
    for (const Shell& shell : shells) {
        CarPrefsStorage& car = cars->GetPrefsStorage(shell.carType, prefs);
        if (!car.IsCollected()) car.CollectCar();
    }
}

void ShellsStorageData::RemoveShell(PrefsService& prefs, const Shell& shell) const {
    std::vector<Shell>& saved = SavedShells(prefs);
    std::erase_if(saved, [&](const Shell& kept) { return kept.id == shell.id; });
    SetSavedShells(prefs, saved);
}

Shell ShellsStorageData::UpgradeShell(PrefsService& prefs, const Shell& shell) const {
    Shell upgraded{};
    std::vector<Shell>& saved = SavedShells(prefs);
    const auto inList = std::ranges::find(saved, shell.id, &Shell::id);
    if (inList != saved.end()) {
        ++inList->level;
        upgraded = *inList;
        SetSavedShells(prefs, saved);
    }
    SlotList& slots = SavedSlots(prefs);
    const auto inSlot =
        std::ranges::find_if(slots, [&](const auto& slot) { return slot && slot->shell.id == shell.id; });
    if (inSlot != slots.end()) {
        ++(*inSlot)->shell.level;
        upgraded = (*inSlot)->shell;
        SetSavedSlots(prefs, slots);
    }
    return upgraded;
}

std::shared_ptr<Slot> ShellsStorageData::ReplaceSlot(PrefsService& prefs, int slotIndex,
                                                     ShellEntity& shellEntity) const {
    auto slot = std::make_shared<Slot>();
    slot->shell = shellEntity.shell().value;
    std::vector<Shell>& shells = SavedShells(prefs);
    const auto place = std::ranges::find(shells, slot->shell.id, &Shell::id);
    if (place == shells.end()) return slot;
    SlotList& slots = SavedSlots(prefs);
    if (slotIndex >= 0 && static_cast<std::size_t>(slotIndex) < slots.size()) {
        const Shell old = slots[static_cast<std::size_t>(slotIndex)]->shell;
        *place = old;
        shellEntity.ReplaceShell(old);
        shellEntity.ReplaceLevel(old.level);
        shellEntity.isNew(IsNew(prefs, old));
        shellEntity.isReplaced(false);
        slots[static_cast<std::size_t>(slotIndex)] = slot;
    } else {
        shells.erase(place);
        shellEntity.isDestroyed(true);
        slots.push_back(slot);
    }
    SetSavedShells(prefs, shells);
    SetSavedSlots(prefs, slots);
    return slot;
}

bool ShellsStorageData::IsRedundant(PrefsService& prefs, int scrollIndex) const {
    return scrollIndex >= ShellsCapacity(prefs);
}

int ShellsStorageDataExtension::GetFreeShellsCount(const ShellsStorageData& data, PrefsService& prefs) {
    return data.ShellsCapacity(prefs) - static_cast<int>(data.SavedShells(prefs).size());
}

int ShellsStorageDataExtension::GetNewScrollShellsCount(const ShellsStorageData& data, PrefsService& prefs) {
    const ShellsStorageData::SlotList& slots = data.SavedSlots(prefs);
    return static_cast<int>(std::ranges::count_if(data.SavedShells(prefs), [&](const Shell& shell) {
        const bool inSlot =
            std::ranges::any_of(slots, [&](const auto& slot) { return slot && slot->shell.id == shell.id; });
        return !shell.id.empty() && ShellsStorageData::IsNew(prefs, shell) && !inSlot;
    }));
}

int ShellsStorageDataExtension::GetNewSlotShellsCount(const ShellsStorageData& data, PrefsService& prefs) {
    return static_cast<int>(std::ranges::count_if(data.SavedSlots(prefs), [&](const auto& slot) {
        return slot && !slot->shell.id.empty() && ShellsStorageData::IsNew(prefs, slot->shell);
    }));
}

int ShellsStorageDataExtension::GetCanBeUpgradedScrollCarsCount(const ShellsStorageData& data, PrefsService& prefs,
                                                                std::int64_t currentGears) {
    return static_cast<int>(std::ranges::count_if(data.SavedShells(prefs), [&](const Shell& shell) {
        return ShellsUpgradeData::CanUpgradeCar(shell, currentGears);
    }));
}

int ShellsStorageDataExtension::GetCanBeUpgradedSlotCarsCount(const ShellsStorageData& data, PrefsService& prefs,
                                                              std::int64_t currentGears) {
    return static_cast<int>(std::ranges::count_if(data.SavedSlots(prefs), [&](const auto& slot) {
        return slot && ShellsUpgradeData::CanUpgradeCar(slot->shell, currentGears);
    }));
}

void ShellsStorageData::Describe(engine::TypeBuilder<ShellsStorageData>& type) {
    type.Name("ShellsStorageData")
        .Constructor<>()
        .Field("defaultSlot", &ShellsStorageData::defaultSlot)
        .Field("maxSlotsCount", &ShellsStorageData::maxSlotsCount)
        .Field("additionalAbilitiesBorders", &ShellsStorageData::additionalAbilitiesBorders)
        .Field("shellsCapacityOnStart", &ShellsStorageData::shellsCapacityOnStart);
    type.Rule([](const ShellsStorageData& data, engine::RuleSink& sink) {
        if (data.defaultSlot.shell.level < 1) sink.Fail("defaultSlot", "the first shell needs a level of 1 or more");
        if (data.maxSlotsCount < 1) sink.Fail("maxSlotsCount", "the hangar needs at least one slot");
    });
}

void Describe(engine::TypeBuilder<Shell>& type) {
    type.Name("Shell")
        .Constructor<>()
        .Field("id", &Shell::id)
        .Field("carType", &Shell::carType)
        .Field("rarityType", &Shell::rarityType)
        .Field("level", &Shell::level)
        .Field("abilities", &Shell::abilities);
}

void Describe(engine::TypeBuilder<Slot>& type) {
    type.Name("Slot").Constructor<>().Field("shell", &Slot::shell).Field("abilities", &Slot::abilities);
}

}  // namespace game
