/*
 * Checks the preferences service together with the settings store beneath it. Values go in through
 * one and are read back through the other, which pins the stored form of each kind as well as the
 * value returned. The rest covers defaults for missing or unreadable keys, the moment at which a
 * write is saved, and the order of storing and notifying. The service and the store both come from
 * the shared fixture.
 */
#include "game/core/prefs/prefs_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/storage/settings_store.h"
#include "game/model/contexts.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

using modules::general::DateTime;
using modules::general::DateTimeKind;

class PrefsServiceTest : public testsupport::ServiceTest {};

TEST_F(PrefsServiceTest, BoolsAreTheIntegerOneAndNothingElse) {
    // A key that is present never falls back to the default: 2 is not 1, so it reads as false even
    // though the default passed is true.
    store_.SetInt("flag", 2);
    EXPECT_FALSE(prefs_.GetBool("flag", true));
    EXPECT_TRUE(prefs_.GetBool("missing", true));
    EXPECT_FALSE(prefs_.GetBool("missing", false));
    prefs_.SetBool("flag", true);
    EXPECT_EQ(store_.GetInt("flag"), 1);
    prefs_.SetBool("flag", false);
    EXPECT_EQ(store_.GetInt("flag"), 0);
}

TEST_F(PrefsServiceTest, StringsWithAndWithoutADefault) {
    prefs_.SetString("name", "");
    EXPECT_EQ(prefs_.GetString("name", std::nullopt), std::nullopt);
    EXPECT_EQ(prefs_.GetString("name", ""), "");
    EXPECT_EQ(prefs_.GetString("missing", "fallback"), "fallback");
    // The default is itself optional, so a caller can tell a missing key from a stored one by
    // passing none.
    EXPECT_EQ(prefs_.GetString("missing", std::nullopt), std::nullopt);
    prefs_.SetString("name", "Rex");
    EXPECT_EQ(prefs_.GetString("name", std::nullopt), "Rex");
}

TEST_F(PrefsServiceTest, LongsAreDecimalTextAndUnreadableOnesGiveTheDefault) {
    prefs_.SetLong("end", -5);
    EXPECT_EQ(store_.GetString("end"), "-5");
    EXPECT_EQ(prefs_.GetLong("end", 7), -5);
    // This value is far above 2,147,483,647, the most a 32-bit integer holds, so it would not
    // survive being stored as an int.
    prefs_.SetLong("big", 9'000'000'000'000);
    EXPECT_EQ(prefs_.GetLong("big", 0), 9'000'000'000'000);
    prefs_.DeleteKey("end");
    EXPECT_EQ(prefs_.GetLong("end", 7), 7);

    store_.SetString("empty", "");
    EXPECT_EQ(prefs_.GetLong("empty", 7), 0);
    store_.SetString("words", "soon");
    EXPECT_EQ(prefs_.GetLong("words", 7), 7);
    // A long is looked for as text. A number stored under the integer type is not converted, and
    // the default 7 comes back instead of 3.
    store_.SetInt("integer", 3);
    EXPECT_EQ(prefs_.GetLong("integer", 7), 7);
}

TEST_F(PrefsServiceTest, DatesKeepTheirLocalWallClockTime) {
    EXPECT_EQ(prefs_.GetDate("missing").ticks(), 0);
    // Half an hour before midnight on a leap day, a shift of one hour forward would already change
    // the hour, the day and the month, so a time zone slip in either direction shows up below.
    const DateTime local(2024, 2, 29, 23, 30, 15, 0, DateTimeKind::Local);
    prefs_.SetDate("day", local);
    EXPECT_EQ(store_.GetString("day").front(), '-');  // the local kind sets the top bit
    const DateTime read = prefs_.GetDate("day");
    EXPECT_EQ(read.kind(), DateTimeKind::Local);
    EXPECT_EQ(read.hour(), 23);
    EXPECT_EQ(read.minute(), 30);
    EXPECT_EQ(read.day(), 29);

    // Text that is no date reads the same as a missing key, with zero ticks, so a caller cannot
    // tell the two apart by the result.
    store_.SetString("broken", "yesterday");
    EXPECT_EQ(prefs_.GetDate("broken").ticks(), 0);
}

TEST_F(PrefsServiceTest, DataIsStoredAsItsText) {
    EXPECT_EQ(prefs_.GetData("missing"), std::nullopt);
    // The bytes are kept as plain characters with no encoding around them, so the store's text
    // equals this JSON exactly.
    const std::string json = R"({"slots":[1,2]})";
    std::vector<std::byte> bytes;
    for (char c : json) bytes.push_back(static_cast<std::byte>(c));
    prefs_.SetData("list", bytes);
    EXPECT_EQ(store_.GetString("list"), json);
    EXPECT_EQ(prefs_.GetData("list"), bytes);
}

// Progress written in a frame is on the disk at that frame's end, whatever kind of value it is, not a second later.
TEST_F(PrefsServiceTest, EveryWriteIsSavedAtTheEndOfItsFrame) {
    // The rows run in order on one store. The last deletes the rank written by the first, so the
    // deletion has a key to remove and is a real change.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"int", [&] { prefs_.SetInt("rank", 3); }},
        {"bool", [&] { prefs_.SetBool("flag", true); }},
        {"float", [&] { prefs_.SetFloat("fuel_validated_amount", 9.0f); }},
        {"string", [&] { prefs_.SetString("name", "Ace"); }},
        {"long", [&] { prefs_.SetLong("currency_coins", 10); }},
        {"date", [&] { prefs_.SetDate("when", DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)); }},
        {"data", [&] { prefs_.SetData("list", std::vector<std::byte>{std::byte{'x'}}); }},
        {"delete", [&] { prefs_.DeleteKey("rank"); }},
    };
    for (const auto& [kind, write] : writes) {
        write();
        store_.CommitIfDue(0.0);  // the frame's end, well within the store's second
        // The write has to finish before the pending flag is read, and checking after each row
        // lets a failure name the kind of value that was not saved.
        store_.AwaitWrite();
        EXPECT_FALSE(store_.hasPendingChanges()) << kind;
    }
}

TEST_F(PrefsServiceTest, RaceCountIsStoredBeforeSubscribersHearIt) {
    std::vector<std::int32_t> heard;
    auto connection = prefs_.OnRaceCountChange().Connect([&](std::int32_t count) {
        // The store is read from inside the notification. Were subscribers told before the write,
        // this would still find the previous count.
        EXPECT_EQ(store_.GetInt("race_count"), count);
        heard.push_back(count);
    });
    prefs_.SetRaceCount(12);
    EXPECT_EQ(heard, std::vector<std::int32_t>{12});
}

}  // namespace
}  // namespace game
