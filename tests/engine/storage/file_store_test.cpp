/*
 * Checks how FileStore replaces a small file: the new contents go to a temporary file, the version
 * before becomes the backup, and reads fall back on that backup when the main file is gone. The
 * tests bring about each failure on the real file system, by removing files, blocking the
 * temporary name or refusing syncs through FailingDisk. They then look at what Read, ReadBackup
 * and the write's result tell the caller.
 */
#include "engine/storage/file_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/storage/settings_store.h"
#include "tests/engine/storage/failing_disk.h"
#include "tests/support/temporary_folder.h"

namespace engine::storage {
namespace {

TEST(FileStoreTest, EachWriteKeepsTheVersionBeforeAsBackup) {
    testsupport::TemporaryFolder folder;
    // The Roaming folder doesn't exist yet; the store has to make it for the first write to
    // succeed.
    FileStore ledger(folder.path() / "Roaming", "Ledger.dat");
    EXPECT_FALSE(ledger.Read());
    EXPECT_FALSE(ledger.exists());

    ASSERT_TRUE(ledger.Write("first"));
    EXPECT_EQ(ledger.Read(), "first");
    EXPECT_FALSE(ledger.ReadBackup()) << "a first write has nothing to back up";
    // The length is given so that the zero byte is part of the contents: seven bytes, where a
    // plain C string would end after six.
    ASSERT_TRUE(ledger.Write(std::string("second\0", 7)));
    EXPECT_EQ(ledger.Read(), std::string("second\0", 7));
    EXPECT_EQ(ledger.ReadBackup(), "first");
    EXPECT_EQ(ledger.backupPath().filename(), "Ledger_bak.dat");
    EXPECT_FALSE(std::filesystem::exists(ledger.temporaryPath()));

    {
        auto settings = SettingsStore::Open(folder.path());
        settings.DeleteAll();
    }
    // A new store object has to take the contents from the disk, not from anything the first one
    // remembers.
    EXPECT_EQ(FileStore(folder.path() / "Roaming", "Ledger.dat").Read(), std::string("second\0", 7))
        << "clearing the settings leaves the other files alone";

    ledger.Remove();
    EXPECT_FALSE(ledger.exists());
    // The backup must go too, or the removed contents would come back through the fallback.
    EXPECT_FALSE(ledger.ReadBackup());
}

TEST(FileStoreTest, AMissingFileIsReadFromItsBackup) {
    testsupport::TemporaryFolder folder;
    FileStore file(folder.path(), "device_id");
    ASSERT_TRUE(file.Write("one"));
    ASSERT_TRUE(file.Write("two"));
    std::filesystem::remove(file.path());  // as a crash between the two renames of an older writer would leave it
    // The backup alone is enough for the file to count as existing.
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.Read(), "one");
    ASSERT_TRUE(file.Write("three"));
    EXPECT_EQ(file.Read(), "three");
}

TEST(FileStoreTest, ADamagedFileIsSetAsideAndTheBackupReadInstead) {
    testsupport::TemporaryFolder folder;
    FileStore ledger(folder.path(), "purchases.json");
    EXPECT_FALSE(ledger.SetAsideDamaged()) << "nothing to set aside yet";
    ASSERT_TRUE(ledger.Write("{\"good\":1}"));
    // Half a JSON text is a successful write, since the store doesn't judge contents. It pushes
    // the good version into the backup, and it is the caller who declares the file damaged.
    ASSERT_TRUE(ledger.Write("{\"go"));
    const auto aside = ledger.SetAsideDamaged();
    ASSERT_TRUE(aside);
    EXPECT_EQ(FileStore(folder.path(), aside->filename().string()).Read(), "{\"go") << "kept as it was";
    EXPECT_EQ(ledger.Read(), "{\"good\":1}");
    ASSERT_TRUE(ledger.Write("{\"good\":2}"));
    EXPECT_EQ(FileStore(folder.path(), aside->filename().string()).Read(), "{\"go") << "and never written again";
    // This time the file holding 2 is moved away; reusing the first name would overwrite the
    // damaged file kept there.
    EXPECT_NE(ledger.SetAsideDamaged(), aside) << "a second one gets a name of its own";
}

TEST(FileStoreTest, AFailedWriteLeavesTheFileAndItsBackupAsTheyWere) {
    testsupport::TemporaryFolder folder;
    FileStore file(folder.path(), "ua_data.json");
    ASSERT_TRUE(file.Write("one"));
    ASSERT_TRUE(file.Write("two"));
    std::filesystem::create_directory(file.temporaryPath());  // the temporary file cannot be made
    EXPECT_FALSE(file.Write("three"));
    EXPECT_EQ(file.Read(), "two");
    // Still the version before "two": the write failed before it touched the backup.
    EXPECT_EQ(file.ReadBackup(), "one");
}

// A write that the disk did not say it keeps is a failed one, which the caller hears of; when the new version's
// contents were refused, the old version stays in place.
TEST(FileStoreTest, AWriteTheDiskDidNotSyncIsAFailedWrite) {
    using Refused = storagetest::FailingDisk::Refused;
    // Only its refusal of syncs matters here, as FileStore doesn't write through SQLite. Its
    // destructor puts the system's flush back for the tests that follow.
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    FileStore file(folder.path(), "store_ledger.json");
    ASSERT_TRUE(file.Write("one"));
    disk.RefuseOwnSyncs(Refused::Files);
    EXPECT_FALSE(file.Write("two"));
    EXPECT_EQ(file.Read(), "one");
    EXPECT_FALSE(std::filesystem::exists(file.temporaryPath()));
    // Now the contents can be synced but the folder's entry can't. The test checks only that the
    // caller is told, not which version is then in place.
    disk.RefuseOwnSyncs(Refused::Folders);
    EXPECT_FALSE(file.Write("three")) << "its new name may not outlast a power cut";
    disk.RefuseOwnSyncs(Refused::None);
    // A refused sync leaves nothing behind that hinders the next write.
    EXPECT_TRUE(file.Write("four"));
    EXPECT_EQ(file.Read(), "four");
}

TEST(FileStoreTest, NamesThatLeadOutOfTheFolderAreRefused) {
    testsupport::TemporaryFolder folder;
    // An absolute name needs refusing as well as the climbing ones: joined to a path, it replaces
    // the folder altogether. The constructor throws, so no store with such a name exists to read
    // or write.
    for (const char* name : {"", ".", "..", "../outside.dat", "sub/inner.dat", "/etc/passwd"}) {
        EXPECT_THROW(FileStore(folder.path(), name), std::invalid_argument) << name;
    }
}

}  // namespace
}  // namespace engine::storage
