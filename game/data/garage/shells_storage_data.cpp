/*
 * Gives access to the designer's settings for the player's shells and slots, works out how many
 * extra card places a level opens, and describes the asset along with Shell and Slot to the type
 * system. The rule attached to the asset checks the starting loadout and the number of slots.
 */
#include "game/data/garage/shells_storage_data.h"

#include <algorithm>

#include "game/data/data.h"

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
    // The loop does not stop at the first border above the level, because a later one may still be
    // reached. Borders 3, 6, 9 give level 7 two places; borders 5, 2, 8 give level 3 two as well,
    // since the second is the last one reached. With no borders the count is 0.
    for (std::size_t i = 0; i < additionalAbilitiesBorders.size(); ++i) {
        if (level >= additionalAbilitiesBorders[i]) count = static_cast<int>(i) + 1;
    }
    return count;
}

void ShellsStorageData::Describe(engine::TypeBuilder<ShellsStorageData>& type) {
    type.Name("ShellsStorageData")
        .Constructor<>()
        .Field("defaultSlot", &ShellsStorageData::defaultSlot)
        .Field("maxSlotsCount", &ShellsStorageData::maxSlotsCount)
        .Field("additionalAbilitiesBorders", &ShellsStorageData::additionalAbilitiesBorders)
        .Field("shellsCapacityOnStart", &ShellsStorageData::shellsCapacityOnStart);
    type.Rule([](const ShellsStorageData& data, engine::RuleSink& sink) {
        // Levels count from 1, and the upgrade prices are indexed by level minus one.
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
