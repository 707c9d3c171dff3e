#include "game/core/prefs/saved_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

using engine::storage::SettingsStore;
using engine::storage::SettingValue;
using modules::general::DateTime;

// A value of the save that cannot be, how the game reads it, what it reads, and what the log says of it.
struct Damaged {
    const char* key;
    SettingValue stored;
    std::function<std::string(PrefsService&, const char*)> read;
    std::string sound;
    const char* told;
};

std::string Text(auto value) { return std::to_string(value); }

const std::vector<Damaged>& Cases() {
    const auto level = [](PrefsService& prefs, const char* key) { return Text(ReadSavedInt(prefs, key, 1, 0, 5)); };
    const auto count = [](PrefsService& prefs, const char* key) { return Text(ReadSavedCount(prefs, key, "Test")); };
    const auto balance = [](PrefsService& prefs, const char* key) {
        return Text(ReadSavedLong(prefs, key, 0, 0, std::numeric_limits<std::int64_t>::max(), "Test"));
    };
    const auto moment = [](PrefsService& prefs, const char* key) {
        return Text(ReadSavedMoment(prefs, key, 0, "Test"));
    };
    const auto tank = [](PrefsService& prefs, const char* key) {
        return Text(ReadSavedFloat(prefs, key, 10.0f, 0.0f, 10.0f, "Test"));
    };
    const auto flag = [](PrefsService& prefs, const char* key) {
        return Text(ReadSavedFlag(prefs, key, true, "Test"));
    };
    const auto date = [](PrefsService& prefs, const char* key) {
        return Text(ReadSavedDate(prefs, key, DateTime::FromUnixMilliseconds(0), "Test").ticks());
    };
    static const std::vector<Damaged> cases = {
        {"level_mine_card", 99, level, "5", "\"level_mine_card\" holds 99, out of 0 to 5; 5 is taken instead"},
        {"level_turbo_card", "three", level, "1", "\"level_turbo_card\" holds \"three\", no whole number; 1 is taken"},
        {"quantity_mine_card", -4, count, "0", "\"quantity_mine_card\" holds -4, out of 0 to"},
        {"win_player_count", 2.5f, count, "0", "\"win_player_count\" holds 2.5"},
        {"rank", std::int64_t{1} << 40, count, "0", "\"rank\" holds 1099511627776, no whole number"},
        {"currency_coins", "lots", balance, "0", "\"currency_coins\" holds \"lots\", no number; 0 is taken"},
        {"currency_gems", 20000, balance, "0", "\"currency_gems\" holds 20000, no number"},
        {"currency_gears", "-12", balance, "0", "\"currency_gears\" holds -12, out of 0 to"},
        {"ads_coins_open_time", "99999999999999", moment, "253402300799",
         "\"ads_coins_open_time\" holds 99999999999999"},
        {"fuel_validated_amount", "half", tank, "10.000000", "\"fuel_validated_amount\" holds \"half\", no amount"},
        {"sum_iaps", std::numeric_limits<float>::infinity(), tank, "10.000000", "\"sum_iaps\" holds inf, no amount"},
        {"bucks_spent", -3.0f, tank, "0.000000", "\"bucks_spent\" holds -3.000000, out of 0"},
        {"is_missions_looped", 7, flag, "0", "\"is_missions_looped\" holds 7, no flag; false is taken"},
        {"settings_music", "yes", flag, "0", "\"settings_music\" holds \"yes\", no flag"},
        {"first_launch_day", "soon", date, Text(DateTime::FromUnixMilliseconds(0).ticks()),
         "\"first_launch_day\" holds \"soon\", no date"},
    };
    return cases;
}

int LinesNaming(const std::string& key) {
    int lines = 0;
    for (const auto& line : testsupport::LoggedLines())
        lines += line.message.find("\"" + key + "\"") != std::string::npos;
    return lines;
}

// Every value that cannot be reads as its sound value, is told once by its key and is stored so; and the state of the
// start that held them never becomes the copy: the copy of the last good start stays, holding none of them.
class SavedValuesTest : public testsupport::ServiceTest {};

TEST_F(SavedValuesTest, AValueThatCannotBeIsToldOnceByKeyAndNeverCopied) {
    testsupport::TemporaryFolder folder;
    const auto start = [&] {
        store_ = SettingsStore();  // the last start ends before the next claims the folder
        store_ = SettingsStore::Open(folder.path());
    };
    start();
    store_.SetInt("witness", 1);
    start();  // its state, the witness alone, becomes the copy as it ends
    for (const auto& row : Cases()) store_.Set(row.key, row.stored);
    start();  // a start whose state holds every damaged value
    for (const auto& row : Cases()) {
        {
            const testsupport::ExpectedError told(row.told);
            EXPECT_EQ(row.read(prefs_, row.key), row.sound) << row.key;
        }
        EXPECT_EQ(row.read(prefs_, row.key), row.sound) << row.key << ", read again as it was stored";
        EXPECT_EQ(LinesNaming(row.key), 1) << row.key;
    }
    store_ = SettingsStore();

    testsupport::TemporaryFolder restored;
    std::filesystem::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
    const auto copy = SettingsStore::Open(restored.path());
    EXPECT_EQ(copy.size(), 1u) << "the copy holds the witness alone";
    EXPECT_EQ(copy.GetInt("witness"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "save.last-good.db.tmp"));
}

// A missing key reads as the default, stores nothing and tells nothing.
TEST_F(SavedValuesTest, AMissingKeyReadsAsTheDefault) {
    EXPECT_EQ(ReadSavedInt(prefs_, "level_mine_card", 1, 0, 5), 1);
    EXPECT_FALSE(ReadSavedFlag(prefs_, "is_missions_looped", false, "Test"));
    EXPECT_EQ(ReadSavedMoment(prefs_, "ads_coins_open_time", 42, "Test"), 42);
    EXPECT_EQ(store_.size(), 0u);
}

}  // namespace
}  // namespace game
