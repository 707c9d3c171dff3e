/*
 * Checks the player's stored cars: the list of loose shells and the slots that hold a shell with
 * its abilities. ShellsStorage takes its defaults and limits from data_ and keeps both lists in
 * prefs_ as text, which ShellListDocument writes and reads. Some tests put text into prefs_
 * themselves to see how it is read, others go through the setters and look at the stored result.
 * Swaps and badges involve both lists at once, since a shell that enters a slot changes what the
 * loose list holds or counts.
 */
#include "game/storage/shells_storage.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shell_list_document.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/model/shell.h"
#include "game/storage/car_prefs_storage.h"
#include "modules/framework/json/json_error.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// Rarity and abilities are the same for every shell made here, so shells in these tests differ by
// id, car and level alone.
Shell MakeShell(std::string id, CarType car, int level) {
    return Shell{std::move(id), car, RarityType::Rare, level, {CardType::Turbo, CardType::Mine}};
}

class ShellsStorageTest : public testsupport::ShippedContentTest {
protected:
    // storage_ is already built when this body runs, so it must look at data_ itself and not at a
    // copy. The same link lets a test change data_ later, as the one on the active slot does with
    // maxSlotsCount.
    ShellsStorageTest() {
        RegisterGarageDataTypes(engine::Types());
        data_.defaultSlot.shell = MakeShell("", CarType::MonsterTruck, 1);
        data_.defaultSlot.abilities = {CardType::Turbo};
        data_.additionalAbilitiesBorders = {3, 6, 9};
        data_.shellsCapacityOnStart = 2;
    }

    ShellsStorageData data_;
    ShellsStorage storage_{data_, prefs_};
};

TEST_F(ShellsStorageTest, NewPlayerHasTheDefaultSlotAndNothingIsWritten) {
    ShellsStorage::SlotList& slots = storage_.SavedSlots();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->shell.carType, CarType::MonsterTruck);
    EXPECT_EQ(slots[0]->abilities, std::vector<CardType>{CardType::Turbo});
    EXPECT_FALSE(slots[0]->abilitiesLevel.has_value());
    slots[0]->shell.level = 7;
    EXPECT_EQ(data_.defaultSlot.shell.level, 1);  // the list holds its own copy
    EXPECT_TRUE(storage_.SavedShells().empty());
    EXPECT_EQ(storage_.ActiveSlotIndex(), 0);
    EXPECT_EQ(storage_.ShellsCapacity(), 2);
    // Neither the reads nor the change made in place above has stored anything: a new player's
    // prefs stay without either key.
    EXPECT_FALSE(prefs_.HasKey(ShellsStorage::SavedSlotsKey));
    EXPECT_FALSE(prefs_.HasKey(ShellsStorage::SavedShellsKey));
}

// An empty text reads as no list; one damaged past every entry is told, kept aside as it was, and read and stored as
// a new player's.
TEST_F(ShellsStorageTest, DamagedOrEmptyListsReadAsANewPlayers) {
    prefs_.SetString(ShellsStorage::SavedShellsKey, "");
    EXPECT_TRUE(storage_.SavedShells().empty());
    // The text breaks off inside its first entry, so there is no whole entry to rescue.
    const std::string damaged = "{\"$id\":0,\"$rcontent\":[{\"id\":";
    prefs_.SetString(ShellsStorage::SavedSlotsKey, damaged);
    {
        // The block ties the expected error to the first read. The read after it is outside, as
        // the list has been replaced by then and there is nothing more to report.
        testsupport::ExpectedError told("saved_slots");
        ASSERT_EQ(storage_.SavedSlots().size(), 1u);
    }
    EXPECT_EQ(storage_.SavedSlots()[0]->shell.carType, CarType::MonsterTruck);
    // The old text is kept under a key of its own, unchanged, while the usual key now holds a
    // readable list of one slot, so the next start does not meet the damage again.
    EXPECT_EQ(prefs_.GetString("saved_slots_damaged", ""), damaged);
    EXPECT_EQ(ShellListDocument::ReadSlots(prefs_.GetString(ShellsStorage::SavedSlotsKey, "")).size(), 1u);
}

TEST_F(ShellsStorageTest, StoredFormIsTheReferenceDocument) {
    // The text is compared to the letter, line breaks included. Enumerations are stored as numbers
    // (Taxi 18, Rare 2, Turbo 1, Mine 6), so those numbers are part of the saved form. Objects are
    // numbered as they are met, the list 0 and the abilities 1, and a type is written as number
    // and name on first use.
    EXPECT_EQ(ShellListDocument::WriteShells({MakeShell("a", CarType::Taxi, 2)}),
              "{\"$id\":0,\"$type\":\"0|List<Shell>\",\"$rlength\":1,\"$rcontent\":[\n"
              "{\"id\":\"a\",\"carType\":18,\"rarityType\":2,\"level\":2,\"abilities\":"
              "{\"$id\":1,\"$type\":\"1|List<CardType>\",\"$rlength\":2,\"$rcontent\":[1,6]}}\n]}");
    // A slot met twice is written as a reference and read back as one record.
    auto slot = std::make_shared<Slot>();
    slot->shell = MakeShell("b", CarType::Bee, 4);
    // The list itself has id 0 and the slot id 1, so its second appearance is written as a
    // reference to 1. The null between them keeps its place, so the entries after it keep their
    // index.
    const std::string text = ShellListDocument::WriteSlots({slot, nullptr, slot});
    EXPECT_NE(text.find("\"$iref:1\""), std::string::npos);
    EXPECT_NE(text.find("\"$type\":2,"), std::string::npos);  // List<CardType> again, by number
    const ShellsStorage::SlotList read = ShellListDocument::ReadSlots(text);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->shell.id, "b");
    EXPECT_EQ(read[0]->shell.abilities, slot->shell.abilities);
    EXPECT_EQ(read[1], nullptr);
    // Shared pointers compare by address, so this asks for the very same record and not for an
    // equal copy. A change made through one entry shows in the other.
    EXPECT_EQ(read[2], read[0]);

    // The reader throws on damaged text; falling back to a new player's list, as tested above, is
    // the work of ShellsStorage.
    EXPECT_THROW(ShellListDocument::ReadShells("{\"$id\":0,\"$rcontent\":[{\"id\":"),
                 modules::general::compact_json::JsonError);
}

TEST_F(ShellsStorageTest, UpgradeChangesOnlyTheListThatHoldsTheShell) {
    storage_.SetSavedShells({MakeShell("list", CarType::Taxi, 2)});
    auto slot = std::make_shared<Slot>();
    slot->shell = MakeShell("slot", CarType::Bee, 5);
    storage_.SetSavedSlots({slot});
    // The whole text is kept, so any change to the list that should stay untouched shows up in the
    // comparison.
    const std::string slotsBefore = prefs_.GetString(ShellsStorage::SavedSlotsKey, "");

    // The shell passed in says level 0 while the stored one has 2, and the answer is 3: level
    // plays no part in finding the shell, and the upgrade counts from the stored level.
    EXPECT_EQ(storage_.UpgradeShell(MakeShell("list", CarType::Taxi, 0)).level, 3);
    EXPECT_EQ(prefs_.GetString(ShellsStorage::SavedSlotsKey, ""), slotsBefore);
    const std::string shellsBefore = prefs_.GetString(ShellsStorage::SavedShellsKey, "");
    EXPECT_EQ(storage_.UpgradeShell(MakeShell("slot", CarType::Bee, 0)).level, 6);
    EXPECT_EQ(prefs_.GetString(ShellsStorage::SavedShellsKey, ""), shellsBefore);
    // A shell found in neither list is answered with a shell without an id, not with an exception,
    // so callers have to look at the id.
    EXPECT_TRUE(storage_.UpgradeShell(MakeShell("gone", CarType::Bee, 0)).id.empty());

    // What was stored reads back the same in a fresh storage.
    ShellsStorage fresh(data_, prefs_);
    EXPECT_EQ(fresh.SavedShells().at(0).level, 3);
    EXPECT_EQ(fresh.SavedSlots().at(0)->shell.level, 6);
}

TEST_F(ShellsStorageTest, ReplacingASlotSwapsOrAppends) {
    storage_.SetSavedShells({MakeShell("x", CarType::Taxi, 2), MakeShell("y", CarType::Bee, 3)});
    storage_.SetSavedSlots({std::make_shared<Slot>(Slot{MakeShell("s", CarType::Bison, 4), {CardType::Emp}, {}})});
    ShellContext shells;
    ShellEntity& entity = shells.CreateEntity();
    entity.AddShell(MakeShell("y", CarType::Bee, 3));
    entity.AddLevel(3);
    entity.isReplaced(true);
    // Marks the slot's shell as seen beforehand, so that the entity's new flag can be checked to
    // follow the shell it takes over.
    storage_.SetIsNew(MakeShell("s", CarType::Bison, 4), false);

    // The entity stands for "y", second in the loose list, and slot 0 holds "s". The two trade
    // places, and the entity then stands for "s": its id, its level 4 and its new flag, with the
    // replaced mark cleared.
    const std::shared_ptr<Slot> swapped = storage_.ReplaceSlot(0, entity);
    EXPECT_EQ(swapped->shell.id, "y");
    // The Emp of the old slot does not pass to the new shell, which starts with no abilities.
    EXPECT_TRUE(swapped->abilities.empty());
    // The storage holds the returned record itself, not a copy.
    EXPECT_EQ(storage_.SavedSlots().at(0), swapped);
    EXPECT_EQ(storage_.SavedShells().at(1).id, "s");  // the slot's shell takes the new shell's place
    EXPECT_EQ(entity.shell().value.id, "s");
    EXPECT_EQ(entity.level().value, 4);
    EXPECT_FALSE(entity.isNew());
    EXPECT_FALSE(entity.isReplaced());

    ShellEntity& other = shells.CreateEntity();
    other.AddShell(MakeShell("x", CarType::Taxi, 2));
    // Index 5 is past the single slot, so the shell is appended and becomes slot 1, with no gap
    // before it. No shell comes back in exchange: "x" leaves the loose list, which shrinks from 2
    // to 1, and its entity is destroyed.
    storage_.ReplaceSlot(5, other);
    EXPECT_EQ(storage_.SavedSlots().size(), 2u);
    EXPECT_EQ(storage_.SavedShells().size(), 1u);
    EXPECT_TRUE(other.isDestroyed());
}

// A saved index that names no slot with a car, such as an empty slot chosen before empty slots took no tap, gives way
// to the first slot that holds one; with no car in any slot it stays as saved.
TEST_F(ShellsStorageTest, TheSlotRacedWithHoldsACar) {
    data_.maxSlotsCount = 3;
    storage_.SetSavedSlots({std::make_shared<Slot>(Slot{MakeShell("s", CarType::Bison, 4), {}, {}})});
    // Index 2 is within the three slots allowed, but just slot 0 exists.
    storage_.SetActiveSlotIndex(2);
    EXPECT_EQ(storage_.ActiveSlotIndex(), 0);
    ASSERT_NE(storage_.ActiveSlot(), nullptr);
    EXPECT_EQ(storage_.ActiveSlot()->shell.id, "s");
    storage_.SetSavedSlots({});
    // The saved index is still 2, so the earlier answer of 0 was worked out on reading and not
    // written back.
    EXPECT_EQ(storage_.ActiveSlotIndex(), 2);
    EXPECT_EQ(storage_.ActiveSlot(), nullptr);
}

TEST_F(ShellsStorageTest, BadgesCountNewAndFreePlaces) {
    storage_.AddShells(
        {MakeShell("a", CarType::Taxi, 1), MakeShell("b", CarType::Bee, 1), MakeShell("s", CarType::Bison, 1)});
    // Adding a shell also marks its car as collected, in the car's own prefs.
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(CarType::Bee, prefs_).IsCollected());
    storage_.SetSavedSlots({std::make_shared<Slot>(Slot{MakeShell("s", CarType::Bison, 1), {}, {}})});
    storage_.SetIsNew(MakeShell("b", CarType::Bee, 1), false);

    // Three shells against room for 2 give -1: the count is not held at 0, so a negative number
    // tells how many are over.
    EXPECT_EQ(storage_.GetFreeShellsCount(), -1);
    // With room for 2, index 2, the third shell, is over, while index 1 still fits.
    EXPECT_TRUE(storage_.IsRedundant(2));
    EXPECT_FALSE(storage_.IsRedundant(1));
    // A shell counts as new until told otherwise, so "a" and "s" are new and "b" is not. "s" is in
    // the loose list too, but as it also sits in a slot it counts for the slots and not here,
    // which leaves "a".
    EXPECT_EQ(storage_.GetNewScrollShellsCount(), 1);  // "s" sits in a slot
    EXPECT_EQ(storage_.GetNewSlotShellsCount(), 1);
    storage_.RemoveShell(MakeShell("a", CarType::Taxi, 1));
    EXPECT_EQ(storage_.SavedShells().size(), 2u);
}

}  // namespace
}  // namespace game
