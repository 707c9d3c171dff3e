#include "game/core/prefs/save_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/data/garage/shell_list_document.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

class SaveFormatTest : public testsupport::ServiceTest {};

// A save from before the game named its format was written by the first entry's rules; a game's start names the
// current entry, and a save of a newer game keeps its own.
TEST_F(SaveFormatTest, TheSaveNamesTheEntryThatWroteIt) {
    EXPECT_EQ(SaveFormat::Stored(prefs_), SaveFormatVersion::FirstRelease);
    SaveFormat::StampCurrent(prefs_);
    EXPECT_EQ(prefs_.GetInt(SaveFormat::Key, 0), static_cast<int>(CurrentSaveFormat));

    const auto newer = static_cast<std::int32_t>(SaveFormatVersion::Next);
    prefs_.SetInt(SaveFormat::Key, newer);
    SaveFormat::StampCurrent(prefs_);
    EXPECT_EQ(prefs_.GetInt(SaveFormat::Key, 0), newer);
}

// The player's shells and slots as the first entry writes them, kept here as text: a change to how they are written
// that reads these differently needs an entry of its own, and its reader for what the entry before it wrote.
TEST_F(SaveFormatTest, ShellsAndSlotsWrittenByTheFirstReleaseReadBack) {
    const Shell shell{"7f3c", static_cast<CarType>(3), RarityType::Rare, 4, {CardType::Turbo}};
    const std::vector<Shell> shells = ShellListDocument::ReadShells(
        R"({"$id":0,"$type":"0|List<Shell>","$rlength":1,"$rcontent":[)"
        R"({"id":"7f3c","carType":3,"rarityType":2,"level":4,)"
        R"("abilities":{"$id":1,"$type":"1|List<CardType>","$rlength":1,"$rcontent":[1]}}]})");
    EXPECT_EQ(shells, std::vector{shell});

    const auto slots = ShellListDocument::ReadSlots(
        R"({"$id":0,"$type":"0|List<Slot>","$rlength":1,"$rcontent":[{"$id":1,"$type":"1|Slot",)"
        R"("shell":{"id":"7f3c","carType":3,"rarityType":2,"level":4,)"
        R"("abilities":{"$id":2,"$type":"2|List<CardType>","$rlength":1,"$rcontent":[1]}},)"
        R"("abilities":{"$id":3,"$type":2,"$rlength":1,"$rcontent":[14]}}]})");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->shell, shell);
    EXPECT_EQ(slots[0]->abilities, std::vector{CardType::Drone});
}

}  // namespace
}  // namespace game
