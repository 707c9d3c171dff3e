/*
 * Checks SettingsStore through its public calls, with some tests on a temporary folder and others
 * on a default-constructed store that is given no folder. The persistence tests write through one
 * store, let it close, then open another on the same folder and read the values back. That order
 * matters because an open store holds its folder, and a second Open on it throws. Time enters only
 * as the number passed to CommitIfDue, so the timing test needs no waiting.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/storage/data_folder_lock.h"
#include "tests/support/temporary_folder.h"

namespace engine::storage {
namespace {

TEST(SettingsStoreTest, KeepsEachKindOfValueAcrossRestarts) {
    testsupport::TemporaryFolder folder;
    // The explicit length keeps the embedded NUL; built from the literal alone, the string would
    // stop at "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = SettingsStore::Open(folder.path());
        // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
        // negating it would give a wider type.
        store.SetInt("currency_coins", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetString("saved_shells", "[{\"id\":\"räder\"}]");
        store.SetString("empty", "");
        store.SetString("binary", withNul);
        store.SetInt("removed", 3);
        store.Commit();
        // The key was committed just above, so the deletion has to reach the file and not merely
        // cancel a pending write.
        store.DeleteKey("removed");
    }  // closing writes the deletion
    auto store = SettingsStore::Open(folder.path());
    EXPECT_EQ(store.GetInt("currency_coins"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("saved_shells"), "[{\"id\":\"räder\"}]");
    EXPECT_TRUE(store.HasKey("empty"));
    // The fallback differs from the stored empty string, so a lost key would show up as "x".
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("binary"), withNul);
    EXPECT_FALSE(store.HasKey("removed"));
    EXPECT_EQ(store.size(), 5u);
}

TEST(SettingsStoreTest, AWholeNumberWiderThanAnIntKeepsItsWidth) {
    testsupport::TemporaryFolder folder;
    // The temporary store closes at the end of this statement, so the prefs table exists and the
    // folder is free before sqlite3 opens the file.
    SettingsStore::Open(folder.path()).SetInt("coins", 1);
    {
        // Written by a later version of the game, or by hand.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "save.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('seen', 5000000000)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        auto store = SettingsStore::Open(folder.path());
        // Stops the test on null, since the next line dereferences the result.
        ASSERT_NE(store.Find("seen"), nullptr);
        EXPECT_EQ(*store.Find("seen"), SettingValue(std::int64_t{5'000'000'000}));
        // The fallback comes back instead of a truncated value, which would be 5000000000 -
        // 4294967296 = 705032704.
        EXPECT_EQ(store.GetInt("seen", -1), -1) << "it is no int";
        store.Set("later", std::int64_t{-5'000'000'000});
    }
    auto store = SettingsStore::Open(folder.path());
    EXPECT_EQ(*store.Find("later"), SettingValue(std::int64_t{-5'000'000'000}));
    EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST(SettingsStoreTest, ReplacingAStoreWritesWhatItHadPending) {
    testsupport::TemporaryFolder folder;
    auto store = SettingsStore::Open(folder.path());
    store.SetInt("coins", 5);
    // This must be a separate step: in a direct reassignment, Open would run first, while the old
    // store still held the folder, and throw.
    store = SettingsStore();  // lets go of the folder, too
    store = SettingsStore::Open(folder.path());
    EXPECT_EQ(store.GetInt("coins"), 5);
}

TEST(SettingsStoreTest, ReadingAnotherKindOrAMissingKeyGivesTheFallback) {
    SettingsStore store;
    store.SetInt("n", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");
    // Text is not parsed as a number, so "7" still gives the fallback.
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("n", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    EXPECT_EQ(store.GetInt("missing"), 0);
    // A write of another kind replaces the value and its kind.
    store.SetString("n", "text");
    EXPECT_EQ(store.GetInt("n", -1), -1);
    EXPECT_EQ(store.GetString("n"), "text");
}

TEST(SettingsStoreTest, DeleteAllEmptiesTheFileAndKeepsLaterWrites) {
    testsupport::TemporaryFolder folder;
    {
        auto store = SettingsStore::Open(folder.path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Commit();
        // Both rows are already in the file, so they must be removed there, while "c", set
        // afterwards, must survive the same close.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 3);
    }
    auto store = SettingsStore::Open(folder.path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST(SettingsStoreTest, WritesAtTheFrameEndWhenAskedAndOtherwiseWithinASecond) {
    SettingsStore store;
    // Gives the store a clock reading before the first change. SetInt takes no time, so the
    // deadline is 10.0 + 1 = 11.0, and reaching it exactly counts as due.
    store.CommitIfDue(10.0);
    store.SetInt("a", 1);
    store.CommitIfDue(10.5);
    EXPECT_TRUE(store.hasPendingChanges()) << "a change waits for a second";
    store.SetInt("b", 1);  // a later change does not push the deadline back
    store.CommitIfDue(10.99);
    EXPECT_TRUE(store.hasPendingChanges());
    store.CommitIfDue(11.0);
    EXPECT_FALSE(store.hasPendingChanges());

    store.SetInt("a", 2);
    store.Save();
    EXPECT_TRUE(store.hasPendingChanges()) << "a save is made at the frame's end, not in the middle of it";
    // Only 0.01 seconds have passed since the last write, so it is the Save request that makes
    // this one happen, not the deadline.
    store.CommitIfDue(11.01);
    EXPECT_FALSE(store.hasPendingChanges());

    store.SetInt("a", 2);
    EXPECT_FALSE(store.hasPendingChanges()) << "setting a value to itself changes nothing";
}

TEST(SettingsStoreTest, ASecondStoreOnTheSameFolderIsRefused) {
    testsupport::TemporaryFolder folder;
    {
        auto first = SettingsStore::Open(folder.path());
        try {
            auto second = SettingsStore::Open(folder.path());
            FAIL() << "a second store opened the same folder";
        } catch (const DataFolderInUseError& error) {
            EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(SettingsStore::Open(folder.path())) << "closing the first store lets go of the folder";
}

}  // namespace
}  // namespace engine::storage
