/*
 * Checks the form in which CustomPlayerPrefs puts each kind of value into a SettingsStore, and how
 * the getters treat missing or unreadable entries. CustomPlayerPrefs works on a static pointer to
 * the store, which the fixture sets before each test and clears afterwards. Many checks write
 * through one side and read through the other, so the stored form is verified as well as the round
 * trip. StatisticsManager is tested on the same store.
 */
#include "modules/framework/runtime/custom_player_prefs.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/runtime/statistics_manager.h"
#include "modules/framework/runtime/storage_utility.h"

namespace modules::general {
namespace {

struct Loadout {
    std::string car = "Rig";
    std::vector<int> cards;
    static void Describe(engine::TypeBuilder<Loadout>& type) {
        type.Name("Loadout");
        type.Field("car", &Loadout::car);
        type.Field("cards", &Loadout::cards);
    }
};

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Types().Add<Loadout>();
        // The store is passed by address and stays a member of the fixture, so TearDown clears the
        // pointer before store_ is destroyed.
        CustomPlayerPrefs::UseStore(&store_);
    }
    void TearDown() override { CustomPlayerPrefs::UseStore(nullptr); }

    engine::storage::SettingsStore store_;
};

TEST_F(PrefsTest, KeepsBoolsAsOneAndZero) {
    CustomPlayerPrefs::SetBool("k", true);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("k"), 1);
    CustomPlayerPrefs::SetBool("k", false);
    // Reading with -1 as fallback separates a stored 0 from a missing key.
    EXPECT_EQ(store_.GetInt("k", -1), 0);
    // 1 alone counts as true. The key exists, so 2 gives false and the fallback true is not used.
    CustomPlayerPrefs::SetInt("k", 2);
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("k", true));
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("missing", true));
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("missing"));
}

TEST_F(PrefsTest, KeepsDoublesAsSeventeenDigitsOfText) {
    // Seventeen significant digits are enough to restore any double exactly. 0.1 shows its nearest
    // binary value in the last digit, and 1e-300 covers very small numbers.
    CustomPlayerPrefs::SetDouble("d", 0.1);
    EXPECT_EQ(store_.GetString("d"), "0.10000000000000001");
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d"), 0.1);
    CustomPlayerPrefs::SetDouble("d", 1e-300);
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d"), 1e-300);
    CustomPlayerPrefs::SetString("d", "lots");
    // Text that is no number gives the fallback here, whereas GetDateTime throws on text it cannot
    // read.
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("d", 4.5), 4.5);
    EXPECT_EQ(CustomPlayerPrefs::GetDouble("missing"), 0.0);
}

TEST_F(PrefsTest, KeepsDateTimesInTheirBinaryForm) {
    const DateTime utc(2024, 5, 2, 10, 20, 30, 250, DateTimeKind::Utc);
    CustomPlayerPrefs::SetDateTime("t", utc);
    // The stored number holds the ticks in its low 62 bits and the kind in the two bits above. Utc
    // sets bit 62, and local times set the sign bit, which is why the stored local time below is
    // negative.
    EXPECT_EQ(store_.GetString("t"), std::to_string(utc.ticks() | (std::int64_t{1} << 62)));
    const DateTime back = CustomPlayerPrefs::GetDateTime("t");
    EXPECT_EQ(back.ticks(), utc.ticks());
    EXPECT_EQ(back.kind(), DateTimeKind::Utc);

    const DateTime local = utc.ToLocalTime();
    CustomPlayerPrefs::SetDateTime("t", local);
    EXPECT_LT(std::stoll(store_.GetString("t")), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("t"), local);
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("t").kind(), DateTimeKind::Local);

    // A missing key gives the earliest date, the first day of year 1.
    EXPECT_EQ(CustomPlayerPrefs::GetDateTime("missing"), DateTime(1, 1, 1));
    CustomPlayerPrefs::SetString("t", "soon");
    EXPECT_THROW(CustomPlayerPrefs::GetDateTime("t"), ArgumentError);
}

TEST_F(PrefsTest, KeepsObjectsAsJsonText) {
    Loadout loadout;
    loadout.car = "Hopper";
    loadout.cards = {3, 1};
    CustomPlayerPrefs::SetObjectValue("loadout", loadout);
    const auto back = CustomPlayerPrefs::GetObjectValue("loadout", Loadout{});
    EXPECT_EQ(back.car, "Hopper");
    EXPECT_EQ(back.cards, (std::vector<int>{3, 1}));

    // Null is stored as empty text under a key that exists, as the unused fallback "x" shows.
    // Reading that entry returns the caller's default object.
    CustomPlayerPrefs::SetObjectValue("loadout", nullptr);
    EXPECT_EQ(store_.GetString("loadout", "x"), "");
    EXPECT_EQ(CustomPlayerPrefs::GetObjectValue("loadout", Loadout{"Default", {}}).car, "Default");
    // A null shared_ptr takes the same route as a plain nullptr.
    CustomPlayerPrefs::SetObjectValue("loadout", std::shared_ptr<Loadout>());
    EXPECT_EQ(store_.GetString("loadout", "x"), "");

    // Text in the compact form (numeric keys unquoted) is read by the compact reader.
    CustomPlayerPrefs::SetString("levels", R"({1:"a",2:"b"})");
    const auto levels = CustomPlayerPrefs::GetObjectValue("levels", std::map<int, std::string>{});
    EXPECT_EQ(levels, (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
    // Text that breaks off throws, so damaged data is not silently replaced by the default.
    CustomPlayerPrefs::SetString("levels", "[1,");
    EXPECT_THROW(CustomPlayerPrefs::GetObjectValue("levels", std::map<int, std::string>{}), compact_json::JsonError);
}

TEST_F(PrefsTest, DeletingSavesAndNeedsAStore) {
    CustomPlayerPrefs::SetString("a", "1");
    EXPECT_TRUE(CustomPlayerPrefs::HasKey("a"));
    CustomPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("a"));
    CustomPlayerPrefs::SetString("b", "2");
    CustomPlayerPrefs::DeleteAll();
    EXPECT_EQ(store_.size(), 0u);

    // The instance is shared by the process, so the key is removed again. Loading a removed key
    // gives empty text, not an error.
    StorageUtility::Instance().Save("deviceIdKey", "abc");
    EXPECT_EQ(StorageUtility::Instance().Load("deviceIdKey"), "abc");
    StorageUtility::Instance().Remove("deviceIdKey");
    EXPECT_EQ(StorageUtility::Instance().Load("deviceIdKey"), "");

    CustomPlayerPrefs::UseStore(nullptr);
    // With no store attached, a read throws even though the getter could have returned a default.
    EXPECT_THROW(CustomPlayerPrefs::GetInt("a"), InvalidOperationError);
}

TEST_F(PrefsTest, StatisticsRaiseTheLevelEventOnlyOnAChange) {
    StatisticsManager statistics;
    std::vector<int> levels;
    auto subscription = statistics.OnCurrentLevelChanged([&](int level) { levels.push_back(level); });
    // This call raises no event, so 1 is already the level of an empty store. The second 2 is no
    // change either, which leaves one event from three calls.
    statistics.SetCurrentLevelNumber(1);
    statistics.SetCurrentLevelNumber(2);
    statistics.SetCurrentLevelNumber(2);
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(store_.GetInt("current_level_number"), 2);
    subscription.Unsubscribe();
    // Unsubscribing twice is allowed, and the level set afterwards no longer reaches the list.
    subscription.Unsubscribe();
    statistics.SetCurrentLevelNumber(3);
    EXPECT_EQ(levels, std::vector<int>{2});

    EXPECT_TRUE(statistics.IsMusicEnabled());
    statistics.SetIsMusicEnabled(false);
    EXPECT_EQ(store_.GetInt("settings_music_state", -1), 0);
    // The balance is 0 without an entry, so setting 0 is no change and creates no key.
    statistics.SetSoftCurrency(0);
    EXPECT_FALSE(store_.HasKey("soft_currency"));
    statistics.SetSoftCurrency(40);
    EXPECT_EQ(statistics.SoftCurrency(), 40);

    for (const auto& [code, china] : {std::pair{"ch", true}, {"CH", false}, {"cn", false}, {"", false}}) {
        statistics.SetCountryCode(code);
        EXPECT_EQ(statistics.IsLocatedInChina(), china) << code;
    }
}

}  // namespace
}  // namespace modules::general
