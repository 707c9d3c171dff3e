/*
 * These tests cover how a player's shells and slots are stored in the prefs as text, changed and
 * counted, with two small suites for upgrade prices and card levels. ShellsStorageData supplies
 * the defaults and limits, while the prefs hold the two saved lists under separate keys.
 * ShellListDocument turns the lists into text and back. Slots are held by shared pointer, so a
 * caller that gets one from the list shares it with the list.
 */
#include "game/data/garage/shells_storage_data.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shell_list_document.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/model/shell.h"
#include "modules/framework/json/json_error.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// Rarity and cards are the same for each shell made here, so tests tell shells apart by id, car
// and level. The two cards appear as 1 and 6 in the stored form.
Shell MakeShell(std::string id, CarType car, int level) {
    return Shell{std::move(id), car, RarityType::Rare, level, {CardType::Turbo, CardType::Mine}};
}

// data_ is filled by hand instead of being read from the shipped content, which keeps the capacity
// of 2, the borders and the default slot fixed for the expected numbers below.
class ShellsStorageDataTest : public testsupport::ShippedContentTest {
protected:
    ShellsStorageDataTest() {
        RegisterGarageDataTypes(engine::Types());
        data_.defaultSlot.shell = MakeShell("", CarType::MonsterTruck, 1);
        data_.defaultSlot.abilities = {CardType::Turbo};
        data_.additionalAbilitiesBorders = {3, 6, 9};
        data_.shellsCapacityOnStart = 2;
    }

    ShellsStorageData data_;
};

TEST_F(ShellsStorageDataTest, NewPlayerHasTheDefaultSlotAndNothingIsWritten) {
    ShellsStorageData::SlotList& slots = data_.SavedSlots(prefs_);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->shell.carType, CarType::MonsterTruck);
    EXPECT_EQ(slots[0]->abilities, std::vector<CardType>{CardType::Turbo});
    EXPECT_FALSE(slots[0]->abilitiesLevel.has_value());
    // The list is returned by reference, so this changes the live entry; the asset's default must
    // not change with it.
    slots[0]->shell.level = 7;
    EXPECT_EQ(data_.defaultSlot.shell.level, 1);  // the list holds its own copy
    EXPECT_TRUE(data_.SavedShells(prefs_).empty());
    EXPECT_EQ(data_.ActiveSlotIndex(prefs_), 0);
    EXPECT_EQ(data_.ShellsCapacity(prefs_), 2);
    // Reading supplies defaults without saving them, so a missing key still means that nothing was
    // ever stored.
    EXPECT_FALSE(prefs_.HasKey(ShellsStorageData::SavedSlotsKey));
    EXPECT_FALSE(prefs_.HasKey(ShellsStorageData::SavedShellsKey));
}

// An empty text reads as no list; a damaged one is told and read as a new player's, and stays stored as it was.
TEST_F(ShellsStorageDataTest, DamagedOrEmptyListsReadAsANewPlayers) {
    prefs_.SetString(ShellsStorageData::SavedShellsKey, "");
    EXPECT_TRUE(data_.SavedShells(prefs_).empty());
    // The text breaks off inside its first record.
    const std::string damaged = "{\"$id\":0,\"$rcontent\":[{\"id\":";
    prefs_.SetString(ShellsStorageData::SavedSlotsKey, damaged);
    {
        testsupport::ExpectedError told("saved_slots");
        ASSERT_EQ(data_.SavedSlots(prefs_).size(), 1u);
    }
    EXPECT_EQ(data_.SavedSlots(prefs_)[0]->shell.carType, CarType::MonsterTruck);
    EXPECT_EQ(prefs_.GetString(ShellsStorageData::SavedSlotsKey, ""), damaged);
}

TEST_F(ShellsStorageDataTest, StoredFormIsTheReferenceDocument) {
    // Lists are numbered in the order they are met: the outer one has id 0 and the card list id 1.
    // Enumerations are stored as numbers, Taxi as 18 and Rare as 2, so renumbering a member would
    // change the meaning of saved games.
    EXPECT_EQ(ShellListDocument::WriteShells({MakeShell("a", CarType::Taxi, 2)}),
              "{\"$id\":0,\"$type\":\"0|List<Shell>\",\"$rlength\":1,\"$rcontent\":[\n"
              "{\"id\":\"a\",\"carType\":18,\"rarityType\":2,\"level\":2,\"abilities\":"
              "{\"$id\":1,\"$type\":\"1|List<CardType>\",\"$rlength\":2,\"$rcontent\":[1,6]}}\n]}");
    // A slot met twice is written as a reference and read back as one record.
    auto slot = std::make_shared<Slot>();
    slot->shell = MakeShell("b", CarType::Bee, 4);
    // The null in the middle checks that an empty entry keeps its place, so the list still has
    // three entries after reading.
    const std::string text = ShellListDocument::WriteSlots({slot, nullptr, slot});
    EXPECT_NE(text.find("\"$iref:1\""), std::string::npos);
    EXPECT_NE(text.find("\"$type\":2,"), std::string::npos);  // List<CardType> again, by number
    const ShellsStorageData::SlotList read = ShellListDocument::ReadSlots(text);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->shell.id, "b");
    EXPECT_EQ(read[0]->shell.abilities, slot->shell.abilities);
    EXPECT_EQ(read[1], nullptr);
    // Both entries point to the same object, so a change through one is seen through the other.
    EXPECT_EQ(read[2], read[0]);

    // The document reader itself throws on cut-off text; SavedSlots is the layer that turns such a
    // failure into a logged error and the default slot.
    EXPECT_THROW(ShellListDocument::ReadShells("{\"$id\":0,\"$rcontent\":[{\"id\":"),
                 modules::general::compact_json::JsonError);
}

TEST_F(ShellsStorageDataTest, UpgradeChangesOnlyTheListThatHoldsTheShell) {
    data_.SetSavedShells(prefs_, {MakeShell("list", CarType::Taxi, 2)});
    auto slot = std::make_shared<Slot>();
    slot->shell = MakeShell("slot", CarType::Bee, 5);
    data_.SetSavedSlots(prefs_, {slot});
    const std::string slotsBefore = prefs_.GetString(ShellsStorageData::SavedSlotsKey, "");

    // The shell passed in only says which one to upgrade. Its level of 0 is ignored: the stored
    // level 2 becomes 3.
    EXPECT_EQ(data_.UpgradeShell(prefs_, MakeShell("list", CarType::Taxi, 0)).level, 3);
    EXPECT_EQ(prefs_.GetString(ShellsStorageData::SavedSlotsKey, ""), slotsBefore);
    const std::string shellsBefore = prefs_.GetString(ShellsStorageData::SavedShellsKey, "");
    EXPECT_EQ(data_.UpgradeShell(prefs_, MakeShell("slot", CarType::Bee, 0)).level, 6);
    EXPECT_EQ(prefs_.GetString(ShellsStorageData::SavedShellsKey, ""), shellsBefore);
    // An id found in neither list gives back a shell with an empty id, even though a Bee is stored
    // under another id.
    EXPECT_TRUE(data_.UpgradeShell(prefs_, MakeShell("gone", CarType::Bee, 0)).id.empty());

    // What was stored reads back the same in a fresh asset.
    ShellsStorageData fresh;
    EXPECT_EQ(fresh.SavedShells(prefs_).at(0).level, 3);
    EXPECT_EQ(fresh.SavedSlots(prefs_).at(0)->shell.level, 6);
}

TEST_F(ShellsStorageDataTest, ReplacingASlotSwapsOrAppends) {
    // The start is x and y in the shell list and s in the only slot, with the entity standing for
    // y.
    data_.SetSavedShells(prefs_, {MakeShell("x", CarType::Taxi, 2), MakeShell("y", CarType::Bee, 3)});
    data_.SetSavedSlots(prefs_, {std::make_shared<Slot>(Slot{MakeShell("s", CarType::Bison, 4), {CardType::Emp}, {}})});
    ShellContext shells;
    ShellEntity& entity = shells.CreateEntity();
    entity.AddShell(MakeShell("y", CarType::Bee, 3));
    entity.AddLevel(3);
    entity.isReplaced(true);
    // The entity takes over the stored flag of the shell it receives, so "s" is marked as seen
    // before the swap and isNew is expected to be false after it.
    ShellsStorageData::SetIsNew(prefs_, MakeShell("s", CarType::Bison, 4), false);

    const std::shared_ptr<Slot> swapped = data_.ReplaceSlot(prefs_, 0, entity);
    EXPECT_EQ(swapped->shell.id, "y");
    // The cards placed for the old shell, here Emp, do not carry over to the new one.
    EXPECT_TRUE(swapped->abilities.empty());
    EXPECT_EQ(data_.SavedSlots(prefs_).at(0), swapped);
    EXPECT_EQ(data_.SavedShells(prefs_).at(1).id, "s");  // the slot's shell takes the new shell's place
    EXPECT_EQ(entity.shell().value.id, "s");
    EXPECT_EQ(entity.level().value, 4);
    EXPECT_FALSE(entity.isNew());
    EXPECT_FALSE(entity.isReplaced());

    ShellEntity& other = shells.CreateEntity();
    other.AddShell(MakeShell("x", CarType::Taxi, 2));
    // Index 5 is past the only slot, so a slot is appended. No shell comes back in exchange: x
    // leaves the list, s remains, and the entity has nothing left to show and is destroyed.
    data_.ReplaceSlot(prefs_, 5, other);
    EXPECT_EQ(data_.SavedSlots(prefs_).size(), 2u);
    EXPECT_EQ(data_.SavedShells(prefs_).size(), 1u);
    EXPECT_TRUE(other.isDestroyed());
}

TEST_F(ShellsStorageDataTest, BadgesCountNewAndFreePlaces) {
    data_.AddShells(
        prefs_, {MakeShell("a", CarType::Taxi, 1), MakeShell("b", CarType::Bee, 1), MakeShell("s", CarType::Bison, 1)});
    // Adding a shell also marks its car as collected.
    EXPECT_TRUE(Data::Cars()->GetPrefsStorage(CarType::Bee, prefs_).IsCollected());
    data_.SetSavedSlots(prefs_, {std::make_shared<Slot>(Slot{MakeShell("s", CarType::Bison, 1), {}, {}})});
    ShellsStorageData::SetIsNew(prefs_, MakeShell("b", CarType::Bee, 1), false);

    // Three saved shells against a capacity of 2 give -1; the count is not cut off at zero.
    EXPECT_EQ(ShellsStorageDataExtension::GetFreeShellsCount(data_, prefs_), -1);
    // Indexes start at zero, so with a capacity of 2 the shell at index 2 is the first one over
    // it.
    EXPECT_TRUE(data_.IsRedundant(prefs_, 2));
    EXPECT_FALSE(data_.IsRedundant(prefs_, 1));
    // Of the three, "b" was marked as seen and "s" is counted with the slots, which leaves "a".
    EXPECT_EQ(ShellsStorageDataExtension::GetNewScrollShellsCount(data_, prefs_), 1);  // "s" sits in a slot
    EXPECT_EQ(ShellsStorageDataExtension::GetNewSlotShellsCount(data_, prefs_), 1);
    data_.RemoveShell(prefs_, MakeShell("a", CarType::Taxi, 1));
    EXPECT_EQ(data_.SavedShells(prefs_).size(), 2u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ShellsUpgradeDataTest, PricesAndDustingFollowTheTable) {
    ShellsUpgradeData data;
    data.upgradeValues[RarityType::Rare] = {10, 20, 30};
    data.levelSum = 2;
    data.dustingRatio = 0.5f;
    // The first two prices, 10 + 20 = 30, halved by the ratio give 15.
    EXPECT_EQ(data.GetDustingGears(1, RarityType::Rare), 15);
    // Here the sum takes in the whole table, 60, and half of it is 30. Level 4 gives the same, as
    // there are no further prices to add.
    EXPECT_EQ(data.GetDustingGears(3, RarityType::Rare), 30);
    EXPECT_EQ(data.GetDustingGears(4, RarityType::Rare), 30);
    data.dustingRatio = 0;
    // Dusting pays at least one gear, even when the ratio brings the sum to zero.
    EXPECT_EQ(data.GetDustingGears(1, RarityType::Rare), 1);

    const Shell shell{"s", CarType::Taxi, RarityType::Rare, 2, {}};
    // The step up from level 2 costs the second entry, 20, and having exactly that amount is
    // enough.
    EXPECT_TRUE(data.CanUpgrade(shell, 20));
    EXPECT_FALSE(data.CanUpgrade(shell, 19));
    EXPECT_FALSE(data.CanUpgrade(Shell{"s", CarType::Taxi, RarityType::Rare, 4, {}}, 1000000));  // at the top
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(SlotAbilitiesTest, LevelsFollowThePlacedCards) {
    Slot slot;
    // None stands for an empty place and gets no level. Turbo is placed twice to show how a repeat
    // is handled.
    slot.abilities = {CardType::Turbo, CardType::None, CardType::Mine, CardType::Turbo};
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Turbo), 0);  // none until a race is set up
    int asked = 0;
    SlotAbilities::SetAbilitiesLevel(slot, [&](CardType card) { return card == CardType::Turbo ? ++asked * 10 : 3; });
    EXPECT_EQ(asked, 2);  // a repeated card is asked again and keeps the last answer
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Turbo), 20);
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Mine), 3);
    EXPECT_EQ(SlotAbilities::GetAbilityLevel(slot, CardType::Emp), 0);
    std::vector<CardType> order;
    // Turbo is reported once although it fills two places.
    SlotAbilities::EnumerateAbilities(slot, [&](CardType card, int) { order.push_back(card); });
    EXPECT_EQ(order, (std::vector<CardType>{CardType::Turbo, CardType::Mine}));
}

}  // namespace
}  // namespace game
