// The promises the settings store keeps when things go wrong: a kill at any moment, a damaged file, a full disk and a
// second copy of the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/data_folder_lock.h"
#include "engine/storage/settings_store.h"
#include "tests/engine/storage/failing_disk.h"
#include "tests/support/temporary_folder.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process and returns the child's id; the child ends with the code that `body` returns.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    return child;
}

int WaitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int kKeysPerFrame = 40;

// A game that changes many keys every frame and saves at each frame's end, forever; once a frame's save is on the
// disk it writes a byte to `progress`.
int PlayFrames(const fs::path& folder, int progress) {
    auto store = SettingsStore::Open(folder);
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
        for (int key = 0; key < kKeysPerFrame; ++key) store.SetInt("key_" + std::to_string(key), frame);
        store.SetString("history", std::string(static_cast<std::size_t>(frame % 300) * 40, 'x'));
        store.SetInt("frame", frame);
        store.Save();
        store.CommitIfDue(frame / 60.0);
        store.AwaitWrite();
        if (::write(progress, "f", 1) != 1) return 4;
    }
}

// Checks that the store holds what one frame of PlayFrames wrote, and returns that frame.
int ExpectOneFrame(const SettingsStore& store, int round) {
    const int frame = store.GetInt("frame");
    for (int key = 0; key < kKeysPerFrame; ++key) {
        EXPECT_EQ(store.GetInt("key_" + std::to_string(key)), frame) << "round " << round << ", key " << key;
    }
    EXPECT_EQ(store.GetString("history"), std::string(static_cast<std::size_t>(frame % 300) * 40, 'x')) << round;
    return frame;
}

TEST(SettingsStoreFaultsTest, AKillAtAnyMomentLeavesTheStateOfSomeFramesEnd) {
    testsupport::TemporaryFolder folder;
    std::mt19937 random(20261228);
    // The kill comes after some frames have been saved (none, to kill the start itself), at a random moment of
    // the frames that follow, however slow the machine is.
    std::uniform_int_distribution<int> framesBeforeKill(0, 40);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastFrame = 0;
    for (int round = 0; round < 60; ++round) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = Spawn([&] {
            ::close(progress[0]);
            return PlayFrames(folder.path(), progress[1]);
        });
        ::close(progress[1]);
        const int saved = framesBeforeKill(random);
        for (int frame = 0; frame < saved; ++frame) {
            char byte;
            ASSERT_EQ(::read(progress[0], &byte, 1), 1) << "the child stopped playing";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        WaitFor(child);
        ::close(progress[0]);

        // The copy kept for the next start was written while the child played on: it too holds a frame's end.
        if (fs::exists(folder.path() / "save.last-good.db")) {
            testsupport::TemporaryFolder restored;
            fs::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
            auto copy = SettingsStore::Open(restored.path());
            ASSERT_FALSE(copy.openProblem()) << "round " << round;
            ExpectOneFrame(copy, round);
        }
        auto store = SettingsStore::Open(folder.path());
        ASSERT_FALSE(store.openProblem()) << "round " << round << ": " << ToString(*store.openProblem());
        const int frame = ExpectOneFrame(store, round);
        ASSERT_GE(frame, lastFrame + saved) << "round " << round << ": a frame that was saved has been lost";
        lastFrame = frame;
    }
}

TEST(SettingsStoreFaultsTest, ASecondProcessOnTheSameFolderIsRefusedWithAClearMessage) {
    testsupport::TemporaryFolder folder;
    auto store = SettingsStore::Open(folder.path());
    const pid_t child = Spawn([&] {
        try {
            SettingsStore::Open(folder.path());
        } catch (const DataFolderInUseError& error) {
            return std::string(error.what()).find("already running with the data folder") != std::string::npos ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(WaitFor(child), 0);
}

void Overwrite(const fs::path& path, std::streamoff offset, std::size_t count) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    const std::string junk(count, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("save.db.damaged-") &&
            !entry.path().filename().string().ends_with("-wal")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

struct Damage {
    const char* name;
    std::streamoff offset;  // where junk is written into save.db
    bool damageCopyToo;
    bool removeCopy;
    std::optional<SaveProblem> problem;
    std::int32_t coins;  // what the next start reads
};

class SettingsStoreDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(SettingsStoreDamageTest, ADamagedFileIsSetAsideAndTheLastGoodCopyTakesItsPlace) {
    const auto& damage = GetParam();
    testsupport::TemporaryFolder folder;
    {
        auto first = SettingsStore::Open(folder.path());
        first.SetInt("coins", 1);
        for (int key = 0; key < 200; ++key) first.SetString("filler_" + std::to_string(key), std::string(100, 'f'));
    }
    {
        auto second = SettingsStore::Open(folder.path());  // keeps the copy with coins 1
        second.SetInt("coins", 2);
    }
    const auto file = folder.path() / "save.db";
    Overwrite(file, damage.offset, 4096);
    if (damage.damageCopyToo) Overwrite(folder.path() / "save.last-good.db", damage.offset, 4096);
    if (damage.removeCopy) fs::remove(folder.path() / "save.last-good.db");
    const std::string damagedBytes = testsupport::ReadWholeFile(file);

    {
        auto third = SettingsStore::Open(folder.path());
        EXPECT_EQ(third.openProblem(), damage.problem);
        EXPECT_EQ(third.GetInt("coins"), damage.coins);
        third.SetInt("gems", 9);
    }
    const auto setAside = SetAside(folder.path());
    ASSERT_EQ(setAside.size(), damage.damageCopyToo ? 2u : 1u);
    bool kept = false;
    for (const auto& path : setAside) kept = kept || testsupport::ReadWholeFile(path) == damagedBytes;
    EXPECT_TRUE(kept) << "the damaged file is kept as it was";

    auto fourth = SettingsStore::Open(folder.path());
    EXPECT_FALSE(fourth.openProblem());
    EXPECT_EQ(fourth.GetInt("gems"), 9) << "the restored file is written to as usual";
}

INSTANTIATE_TEST_SUITE_P(Damages, SettingsStoreDamageTest,
                         testing::Values(Damage{"Header", 0, false, false, SaveProblem::RestoredFromCopy, 1},
                                         Damage{"TablePage", 4096, false, false, SaveProblem::RestoredFromCopy, 1},
                                         Damage{"NoCopy", 0, false, true, SaveProblem::StartedAfresh, 0},
                                         Damage{"CopyDamagedToo", 4096, true, false, SaveProblem::StartedAfresh, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes a start's worth of progress and starts again once, so that the copy holds it; returns what it holds.
std::map<std::string, std::int32_t> KeepProgressInTheCopy(const fs::path& folder) {
    std::map<std::string, std::int32_t> progress;
    {
        auto first = SettingsStore::Open(folder);
        for (int key = 0; key < 200; ++key) {
            progress["key_" + std::to_string(key)] = key * 7;
            first.SetInt("key_" + std::to_string(key), key * 7);
        }
    }
    {
        auto second = SettingsStore::Open(folder);  // keeps the copy
        second.SetInt("key_0", -1);
    }
    return progress;
}

void ExpectProgress(const SettingsStore& store, const std::map<std::string, std::int32_t>& progress, int round = 0) {
    for (const auto& [key, value] : progress) ASSERT_EQ(store.GetInt(key, -2), value) << key << ", round " << round;
}

void WriteForeignDatabase(const fs::path& file, const char* sql) {
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct Loss {
    const char* name;
    void (*make)(const fs::path& file);
};

class SettingsStoreLossTest : public testing::TestWithParam<Loss> {};

// A save that went missing or empty beside the copy, or that is no save of this game, is damaged as well: it is
// set aside, the copy takes its place, and the copy stays as it was.
TEST_P(SettingsStoreLossTest, TheCopyTakesThePlaceOfASaveThatIsLostOrUnreadable) {
    testsupport::TemporaryFolder folder;
    const auto progress = KeepProgressInTheCopy(folder.path());
    const auto file = folder.path() / "save.db";
    GetParam().make(file);
    {
        auto store = SettingsStore::Open(folder.path());
        EXPECT_EQ(store.openProblem(), SaveProblem::RestoredFromCopy);
        ExpectProgress(store, progress);
    }
    testsupport::TemporaryFolder restored;
    fs::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
    ExpectProgress(SettingsStore::Open(restored.path()), progress);

    auto next = SettingsStore::Open(folder.path());
    EXPECT_FALSE(next.openProblem());
    ExpectProgress(next, progress);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, SettingsStoreLossTest,
    testing::Values(Loss{"Empty", [](const fs::path& file) { fs::resize_file(file, 0); }},
                    Loss{"Missing", [](const fs::path& file) { fs::remove(file); }},
                    Loss{"AFolder",
                         [](const fs::path& file) {
                             fs::remove(file);
                             fs::create_directory(file);
                         }},
                    Loss{"AnotherLayout",
                         [](const fs::path& file) {
                             WriteForeignDatabase(file,
                                                  "CREATE TABLE prefs(name, amount); INSERT INTO prefs "
                                                  "VALUES('coins', 3)");
                         }},
                    Loss{"OtherTables",
                         [](const fs::path& file) { WriteForeignDatabase(file, "CREATE TABLE scores(points)"); }},
                    // SQLite reads a file too short for its header as an empty database.
                    Loss{"OneByte",
                         [](const fs::path& file) {
                             fs::remove(file);
                             std::ofstream(file) << 'x';
                         }},
                    Loss{"NoTables", [](const fs::path& file) { WriteForeignDatabase(file, "PRAGMA user_version=7"); }},
                    Loss{"EmptiedTable",
                         [](const fs::path& file) {
                             sqlite3* db = nullptr;
                             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                             ASSERT_EQ(sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
                             sqlite3_close(db);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save emptied but never kept as the copy (only the developer menu's reset keeps it so) has lost its progress:
// the copy takes its place, and the starts after it never write the empty state over the copy.
TEST(SettingsStoreFaultsTest, AStoreFoundEmptyBesideACopyWithProgressIsRestored) {
    testsupport::TemporaryFolder folder;
    const auto progress = KeepProgressInTheCopy(folder.path());
    auto copied = progress;
    copied["key_0"] = -1;
    SettingsStore::Open(folder.path()).DeleteAll();  // keeps the copy once more, with key_0 -1, then empties the save
    for (int start = 0; start < 2; ++start) {
        auto store = SettingsStore::Open(folder.path());
        EXPECT_EQ(store.openProblem(), start == 0 ? std::optional(SaveProblem::RestoredFromCopy) : std::nullopt);
        ExpectProgress(store, copied);
    }
    EXPECT_EQ(SetAside(folder.path()).size(), 1u);
    testsupport::TemporaryFolder restored;
    fs::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
    ExpectProgress(SettingsStore::Open(restored.path()), copied);
}

// The values of a save as an independent reader sees them, and whether SQLite's whole check finds it sound.
struct Reading {
    bool sound = false;
    std::map<std::string, std::string> values;
};

Reading ReadIndependently(const fs::path& file) {
    Reading reading;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            reading.sound = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        }
        sqlite3_finalize(check);
        sqlite3_stmt* rows = nullptr;
        if (reading.sound && sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                if (key) reading.values[key] = value ? value : "";
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return reading;
}

// Single flipped bytes anywhere in a save with known values: the start never crashes, and every flip that SQLite's
// whole check can see is caught as damage, set aside, and never becomes the copy; the copy takes its place.
TEST(SettingsStoreFaultsTest, AFlippedByteThatTheCheckCanSeeNeverBecomesTheCopy) {
    testsupport::TemporaryFolder pristine;
    const auto progress = KeepProgressInTheCopy(pristine.path());
    {
        auto store = SettingsStore::Open(pristine.path());
        store.SetInt("currency_coins", 20000);
        for (int key = 0; key < 100; ++key)
            store.SetString("list_" + std::to_string(key), std::string(60, 'a' + key % 26));
    }
    auto copied = progress;
    copied["key_0"] = -1;  // the copy holds the save as the last start read it
    const auto copyBytes = testsupport::ReadWholeFile(pristine.path() / "save.last-good.db");
    const auto saveBytes = testsupport::ReadWholeFile(pristine.path() / "save.db");
    ASSERT_FALSE(fs::exists(pristine.path() / "save.db-wal")) << "the save closes into its one file";
    std::mt19937 random(20261230);
    std::uniform_int_distribution<std::size_t> offset(0, saveBytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int seen = 0;
    for (int flip = 0; flip < 100; ++flip) {
        testsupport::TemporaryFolder folder;
        std::string flipped = saveBytes;
        const std::size_t at = offset(random);
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit(random)));
        std::ofstream(folder.path() / "save.db", std::ios::binary) << flipped;
        std::ofstream(folder.path() / "save.last-good.db", std::ios::binary) << copyBytes;
        testsupport::TemporaryFolder oracle;
        std::ofstream(oracle.path() / "save.db", std::ios::binary) << flipped;
        const bool visible = !ReadIndependently(oracle.path() / "save.db").sound;

        std::optional<SaveProblem> problem;
        {
            auto store = SettingsStore::Open(folder.path());
            problem = store.openProblem();
            if (visible) {
                ++seen;
                EXPECT_EQ(problem, SaveProblem::RestoredFromCopy) << "byte " << at;
                ExpectProgress(store, copied, flip);
            }
        }
        if (visible) {
            EXPECT_EQ(testsupport::ReadWholeFile(folder.path() / "save.last-good.db"), copyBytes) << "byte " << at;
            const auto aside = SetAside(folder.path());
            ASSERT_EQ(aside.size(), 1u) << "byte " << at;
            EXPECT_EQ(testsupport::ReadWholeFile(aside[0]), flipped) << "byte " << at;
        }
        // Whatever the flip, the next start opens what the last one left.
        EXPECT_FALSE(SettingsStore::Open(folder.path()).openProblem()) << "byte " << at;
    }
    EXPECT_GT(seen, 0) << "some flips fall where the check sees them";
}

// A copy that the disk did not say it holds never takes the place of the one it does.
TEST(SettingsStoreFaultsTest, ACopyTheDiskDidNotSyncLeavesTheCopyBefore) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    const auto progress = KeepProgressInTheCopy(folder.path());
    const auto copyBytes = testsupport::ReadWholeFile(folder.path() / "save.last-good.db");
    for (const auto refused : {storagetest::FailingDisk::Refused::Files, storagetest::FailingDisk::Refused::None}) {
        disk.RefuseOwnSyncs(refused);
        {
            auto store = SettingsStore::Open(folder.path());  // would keep key_0 == -1 in the copy
            store.AwaitWrite();
        }
        const bool kept = testsupport::ReadWholeFile(folder.path() / "save.last-good.db") != copyBytes;
        EXPECT_EQ(kept, refused == storagetest::FailingDisk::Refused::None);
        EXPECT_FALSE(fs::exists(folder.path() / "save.last-good.db.tmp"));
    }
}

// A damaged save on a disk too full to copy it or its copy: the start goes on with the copy, says so, and writes it
// into the save once there is room; the damaged file is kept.
TEST(SettingsStoreFaultsTest, ADamagedSaveOnAFullDiskStartsWithTheCopy) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    options.writeOnThread = false;
    const auto progress = KeepProgressInTheCopy(folder.path());
    Overwrite(folder.path() / "save.db", 0, 4096);
    const auto damagedBytes = testsupport::ReadWholeFile(folder.path() / "save.db");
    disk.SetFull(true);
    disk.RefuseOwnSyncs(storagetest::FailingDisk::Refused::Both);
    {
        auto store = SettingsStore::Open(folder.path(), options);
        EXPECT_EQ(store.openProblem(), SaveProblem::RestoredFromCopy);
        EXPECT_TRUE(store.isWriteFailing());
        ExpectProgress(store, progress);
        store.SetInt("gems", 4);
        EXPECT_FALSE(store.Commit());
        disk.SetFull(false);
        disk.RefuseOwnSyncs(storagetest::FailingDisk::Refused::None);
        EXPECT_TRUE(store.Commit());
    }
    const auto aside = SetAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testsupport::ReadWholeFile(aside[0]), damagedBytes);
    auto next = SettingsStore::Open(folder.path(), options);
    EXPECT_FALSE(next.openProblem());
    ExpectProgress(next, progress);
    EXPECT_EQ(next.GetInt("gems"), 4);
}

// Progress cleared on purpose (the developer menu's reset) is what a later loss falls back on, not the old progress.
TEST(SettingsStoreFaultsTest, ProgressClearedOnPurposeBecomesTheCopy) {
    testsupport::TemporaryFolder folder;
    KeepProgressInTheCopy(folder.path());
    {
        auto store = SettingsStore::Open(folder.path());
        store.DeleteAll();
        store.SetInt("after_reset", 1);
        EXPECT_TRUE(store.KeepAsCopy());
    }
    fs::remove(folder.path() / "save.db");
    auto next = SettingsStore::Open(folder.path());
    EXPECT_EQ(next.openProblem(), SaveProblem::RestoredFromCopy);
    EXPECT_FALSE(next.HasKey("key_1"));
    EXPECT_EQ(next.GetInt("after_reset"), 1);
}

TEST(SettingsStoreFaultsTest, AKillAtAnyPointOfARestoringStartKeepsTheProgressOfTheCopy) {
    testsupport::TemporaryFolder folder;
    const auto progress = KeepProgressInTheCopy(folder.path());
    const auto file = folder.path() / "save.db";
    const std::function<void()> damages[] = {
        [&] { fs::resize_file(file, 0); },
        [&] { fs::remove(file); },
        [&] { Overwrite(file, 0, 4096); },
    };
    // The kill comes at a random moment up to a little past the time that a whole restoring start takes.
    damages[0]();
    const auto started = std::chrono::steady_clock::now();
    SettingsStore::Open(folder.path());
    const auto restoreTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(20261229);
    std::uniform_int_distribution<long> delayMicroseconds(0, restoreTime.count() * 3 / 2);
    for (int round = 0; round < 200; ++round) {
        damages[round % std::size(damages)]();
        const pid_t child = Spawn([&] {
            auto store = SettingsStore::Open(folder.path());
            for (;;) ::pause();
            return 0;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        WaitFor(child);

        auto store = SettingsStore::Open(folder.path());
        ASSERT_NE(store.openProblem(), SaveProblem::StartedAfresh) << "round " << round;
        ExpectProgress(store, progress, round);
    }
}

TEST(SettingsStoreFaultsTest, EachCommitIsSyncedToTheDisk) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    auto store = SettingsStore::Open(folder.path(), options);
    ASSERT_TRUE(store.Commit());
    const int before = disk.syncs();
    for (int commit = 1; commit <= 30; ++commit) {
        store.SetInt("coins", commit);
        ASSERT_TRUE(store.Commit());
    }
    EXPECT_GE(disk.syncs() - before, 30) << "a power cut would lose commits that only reached the system's cache";
}

TEST(SettingsStoreFaultsTest, AFrameDoesNotWaitForTheDiskToSync) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    {
        auto store = SettingsStore::Open(folder.path(), options);
        disk.HoldSyncs(true);
        store.SetInt("coins", 1);
        store.Save();
        store.CommitIfDue(1.0);  // returns while the writer waits for the disk
        store.SetInt("coins", 2);
        store.Save();
        store.CommitIfDue(1.1);  // the writer is busy: this goes with a later frame
        EXPECT_TRUE(store.hasPendingChanges());
        disk.HoldSyncs(false);
        store.CommitIfDue(1.2);
        EXPECT_TRUE(store.Commit());
    }
    EXPECT_EQ(SettingsStore::Open(folder.path(), options).GetInt("coins"), 2);
}

class SettingsStoreFullAtStartTest : public testing::TestWithParam<bool> {};

// A disk that is full when the game starts, with a save on it or in a new folder: the game starts with what was
// saved, says that progress cannot be saved, and writes once there is room again.
TEST_P(SettingsStoreFullAtStartTest, TheGameStartsWithWhatWasSavedAndWritesOnceThereIsRoom) {
    const bool withSave = GetParam();
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    options.writeOnThread = false;
    if (withSave) SettingsStore::Open(folder.path(), options).SetInt("coins", 1);
    disk.SetFull(true);
    {
        auto store = SettingsStore::Open(folder.path(), options);
        // A new file cannot even be made ready, which the start tells; a save that is there says so at its first
        // write.
        std::vector<SaveProblem> told;
        if (auto problem = store.openProblem()) told.push_back(*problem);
        auto problems = store.problemRaised().Connect([&](SaveProblem problem) { told.push_back(problem); });
        int recovered = 0;
        auto recoveries = store.writeRecovered().Connect([&] { ++recovered; });
        EXPECT_EQ(store.GetInt("coins"), withSave ? 1 : 0);
        store.SetInt("gems", 5);
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(told, std::vector<SaveProblem>{SaveProblem::DiskFull});
        disk.SetFull(false);
        EXPECT_TRUE(store.Commit());
        EXPECT_EQ(recovered, 1);
    }
    auto store = SettingsStore::Open(folder.path(), options);
    EXPECT_FALSE(store.openProblem());
    EXPECT_EQ(store.GetInt("coins"), withSave ? 1 : 0);
    EXPECT_EQ(store.GetInt("gems"), 5);
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsStoreFullAtStartTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithASave" : "NewFolder"; });

TEST(SettingsStoreFaultsTest, AFullDiskKeepsTheLastGoodState) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    {
        auto store = SettingsStore::Open(folder.path(), options);
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Commit());
        disk.SetFull(true);
        store.SetInt("coins", 2);
        store.DeleteAll();
        store.SetInt("gems", 3);
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(store.GetInt("gems"), 3) << "the game goes on with what it has in memory";
    }  // closing cannot write either
    disk.SetFull(false);
    auto store = SettingsStore::Open(folder.path(), options);
    EXPECT_FALSE(store.openProblem());
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_FALSE(store.HasKey("gems"));
}

TEST(SettingsStoreFaultsTest, AFullDiskTellsThePlayerOnceAndIsRetriedUntilItWorks) {
    storagetest::FailingDisk disk;
    testsupport::TemporaryFolder folder;
    auto options = disk.Options();
    options.writeOnThread = false;  // each outcome is known at the frame that writes
    {
        auto store = SettingsStore::Open(folder.path(), options);
        std::vector<SaveProblem> told;
        int recovered = 0;
        auto problems = store.problemRaised().Connect([&](SaveProblem problem) { told.push_back(problem); });
        auto recoveries = store.writeRecovered().Connect([&] { ++recovered; });

        disk.SetFull(true);
        store.SetInt("coins", 2);
        store.Save();
        store.CommitIfDue(1.0);
        EXPECT_EQ(told, std::vector<SaveProblem>{SaveProblem::DiskFull});
        EXPECT_TRUE(store.isWriteFailing());
        store.CommitIfDue(1.5);
        store.CommitIfDue(2.0);  // retried, and failing still
        EXPECT_EQ(told.size(), 1u) << "the player is told once, not every second";

        store.SetInt("gems", 5);
        disk.SetFull(false);
        store.CommitIfDue(2.5);
        EXPECT_TRUE(store.hasPendingChanges()) << "the retry waits its delay";
        store.CommitIfDue(3.0);
        EXPECT_FALSE(store.hasPendingChanges());
        EXPECT_FALSE(store.isWriteFailing());
        EXPECT_EQ(recovered, 1);

        disk.SetFull(true);
        store.SetInt("coins", 3);
        store.Save();
        store.CommitIfDue(3.1);
        EXPECT_EQ(told.size(), 2u) << "a new failure after a recovery is told again";
        disk.SetFull(false);
    }
    auto store = SettingsStore::Open(folder.path(), options);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(store.GetInt("gems"), 5);
}

// The state read at a start becomes the copy only once the game has read it and found it sound: until then, and for
// good once the game has found a value in it that cannot be, the copy of the last good start stays.
TEST(SettingsStoreFaultsTest, AStartBecomesTheCopyOnlyOnceTheGameFoundItSound) {
    for (const bool sound : {true, false}) {
        testsupport::TemporaryFolder folder;
        KeepProgressInTheCopy(folder.path());  // the save holds key_0 -1, its copy 0
        const auto copy = folder.path() / "save.last-good.db";
        const std::string before = testsupport::ReadWholeFile(copy);
        {
            auto store = SettingsStore::Open(folder.path());
            store.SetInt("key_0", -3);
            ASSERT_TRUE(store.Commit());
            EXPECT_EQ(testsupport::ReadWholeFile(copy), before) << "the state is not read yet";
            if (sound) {
                store.KeepStartAsCopy();
            } else {
                store.HoldBackCopy();
            }
            store.CommitIfDue(0.0);
            store.AwaitWrite();
            EXPECT_EQ(testsupport::ReadWholeFile(copy) != before, sound) << "the next write settles the copy";
        }
        EXPECT_FALSE(fs::exists(folder.path() / "save.last-good.db.tmp"));
        testsupport::TemporaryFolder restored;
        fs::copy_file(copy, restored.path() / "save.db");
        EXPECT_EQ(SettingsStore::Open(restored.path()).GetInt("key_0"), sound ? -1 : 0)
            << "the copy holds the state read at the start, or the last good one";
    }
}

// A value found damaged once the start's state has become the copy (one read only later in play) is stored mended,
// and the copy is made again from the file with that write, or with the first one that the disk takes; found before,
// it leaves the copy of the last good start for good.
TEST(SettingsStoreFaultsTest, AValueFoundDamagedOnceTheStartIsTheCopyIsMendedInTheCopy) {
    struct Found {
        const char* when;
        bool startKeptFirst;
        bool diskFullAtTheMending;
        std::int32_t copied;  // what the copy then holds of the damaged value
    };
    for (const Found& found : {Found{"in play", true, false, 5}, Found{"in play, on a full disk", true, true, 5},
                               Found{"at the start", false, false, 0}}) {
        storagetest::FailingDisk disk;
        testsupport::TemporaryFolder folder;
        KeepProgressInTheCopy(folder.path());  // the save holds key_0 -1, its copy 0
        const auto copied = [&] {
            testsupport::TemporaryFolder restored;
            fs::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
            return SettingsStore::Open(restored.path()).GetInt("key_0");
        };
        auto options = disk.Options();
        options.writeOnThread = false;  // each outcome is known at the frame that writes
        auto store = SettingsStore::Open(folder.path(), options);
        if (found.startKeptFirst) {
            store.KeepStartAsCopy();
            store.CommitIfDue(0.0);
            ASSERT_EQ(copied(), -1) << found.when << ": the start's state is the copy";
        }
        store.HoldBackCopy();  // key_0's -1 cannot be: the game mends it
        store.SetInt("key_0", 5);
        store.Save();
        disk.SetFull(found.diskFullAtTheMending);
        store.CommitIfDue(1.0);
        disk.SetFull(false);
        store.CommitIfDue(2.5);  // the retry, when the disk refused the write
        EXPECT_FALSE(store.hasPendingChanges()) << found.when;
        EXPECT_EQ(copied(), found.copied) << found.when << ": the copy while the game goes on";
    }
}

}  // namespace
}  // namespace engine::storage

namespace engine::storage {
namespace {

// The copy kept at a start holds what was read then, even when the game commits before the copy is written.
TEST(SettingsStoreCopy, HoldsTheStateReadAtTheStart) {
    testsupport::TemporaryFolder folder;
    {
        auto first = SettingsStore::Open(folder.path());
        first.SetInt("coins", 1);
    }
    {
        auto second = SettingsStore::Open(folder.path());
        second.SetInt("coins", 2);
        EXPECT_TRUE(second.Commit());
    }
    testsupport::TemporaryFolder restored;
    std::filesystem::copy_file(folder.path() / "save.last-good.db", restored.path() / "save.db");
    EXPECT_EQ(SettingsStore::Open(restored.path()).GetInt("coins"), 1);
}

}  // namespace
}  // namespace engine::storage
