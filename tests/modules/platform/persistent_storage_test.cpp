/*
 * Exercises a store of texts by key that lives in one folder, through its static calls alone.
 * Since the chosen folder is shared by the whole process, the fixture clears it after each test,
 * and pointing the store at the same folder again plays the part of a restart. The tests cover
 * values and removals across that restart, calls made with no folder, and the fallback from a
 * damaged file.
 */
#include "modules/platform/storage/persistent_storage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace modules::vessa::storage {
namespace {

class PersistentStorageTest : public testing::Test {
protected:
    PersistentStorageTest() { engine::log::SetDebugEnabled(true); }
    // This body runs before the folder member is destroyed, so the store has let go of the folder
    // by then. The test without a folder relies on this clearing.
    ~PersistentStorageTest() override {
        PersistentStorage::UseFolder({});
        engine::log::SetDebugEnabled(false);
    }
    testsupport::TemporaryFolder folder;
};

TEST_F(PersistentStorageTest, TextsSurviveARestartAndAKeyNeverSetReadsEmpty) {
    PersistentStorage::UseFolder(folder.path());
    EXPECT_TRUE(PersistentStorage::Set("kc_uid", "3f2a"));
    EXPECT_TRUE(PersistentStorage::Set("kc_install_date", "2026-12-28"));
    EXPECT_TRUE(PersistentStorage::Remove("kc_install_date"));

    PersistentStorage::UseFolder(folder.path());  // as the next start finds the file
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "3f2a");
    EXPECT_EQ(PersistentStorage::Get("kc_install_date"), "");
    bool logged = false;
    for (const auto& line : testsupport::LoggedLines()) {
        // The value read is empty, which leaves two spaces between "Get" and "for".
        logged |= line.message == "Persistent Storage: Get  for key kc_install_date";
    }
    EXPECT_TRUE(logged);
}

TEST_F(PersistentStorageTest, WithoutItsFolderTheStoreIsNotAvailable) {
    EXPECT_FALSE(PersistentStorage::Set("kc_uid", "3f2a"));
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "");
    EXPECT_FALSE(PersistentStorage::Remove("kc_uid"));
}

TEST_F(PersistentStorageTest, ADamagedFileIsSetAsideAndTheVersionBeforeServes) {
    PersistentStorage::UseFolder(folder.path());
    ASSERT_TRUE(PersistentStorage::Set("kc_uid", "first"));
    ASSERT_TRUE(PersistentStorage::Set("kc_uid", "second"));
    // The temporary stream truncates the file and closes at the end of the statement, so the
    // cut-off JSON is on disk before the store opens the folder again.
    std::ofstream(folder.path() / "persistent_storage.json") << "{\"kc_uid\": \"sec";

    PersistentStorage::UseFolder(folder.path());
    EXPECT_EQ(PersistentStorage::Get("kc_uid"), "first");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        setAside |= entry.path().filename().string().starts_with("persistent_storage.json.damaged");
    }
    EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace modules::vessa::storage
