// What the game does with what it finds in the place of its own files in the data folder: a link to a file outside
// or to nothing, a folder, a giant. Nothing outside the folder is read, written or made; the start goes on; and what
// stood in the way is set aside under a name that says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/storage/file_store.h"
#include "engine/storage/settings_store.h"
#include "tests/support/temporary_folder.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its contents, to tell that nothing there changed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? testsupport::ReadWholeFile(entry.path()) : "";
    }
    return files;
}

// The names in the data folder that begin as `name` does and were set aside as damaged.
int SetAsideCount(const fs::path& folder, const std::string& name) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto file = entry.path().filename().string();
        count += file.starts_with(name + ".damaged-") && !file.ends_with("-wal");
    }
    return count;
}

// A start of the game as far as its files go: the save is opened and written, and two small files read and written.
void Start(const fs::path& data) {
    auto store = SettingsStore::Open(data);
    store.SetInt("coins", store.GetInt("coins") + 1);
    ASSERT_TRUE(store.Commit());
    for (const char* name : {"window.json", "store_ledger.json"}) {
        FileStore file(data, name);
        const auto read = file.Read();
        ASSERT_TRUE(file.Write(read.value_or("{}")));
    }
}

struct Planted {
    const char* name;
    // Puts something in the place of one of the game's files; `outside` holds "precious.txt" and a sound save
    // "save.db" with 7 coins.
    std::function<void(const fs::path& data, const fs::path& outside)> plant;
    // What the start that follows must have done, beside leaving the outside alone.
    std::function<void(const fs::path& data, const fs::path& outside)> expect;
};

class OwnFileTest : public testing::TestWithParam<Planted> {};

TEST_P(OwnFileTest, NothingOutsideIsTouchedAndTheStartGoesOn) {
    testsupport::TemporaryFolder data;
    testsupport::TemporaryFolder outside;
    std::ofstream(outside.path() / "precious.txt") << "precious";
    {
        auto sound = SettingsStore::Open(outside.path());
        sound.SetInt("coins", 7);
    }
    fs::remove(outside.path() / "brakkon.lock");
    Start(data.path());
    Start(data.path());  // a copy of the save is kept
    GetParam().plant(data.path(), outside.path());
    const auto before = Snapshot(outside.path());
    ASSERT_NO_FATAL_FAILURE(Start(data.path()));
    ASSERT_NO_FATAL_FAILURE(Start(data.path()));
    EXPECT_EQ(Snapshot(outside.path()), before);
    GetParam().expect(data.path(), outside.path());
}

void Link(const fs::path& target, const fs::path& link) {
    fs::remove_all(link);
    fs::create_symlink(target, link);
}

void ExpectPlainFile(const fs::path& path) { EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path; }

INSTANTIATE_TEST_SUITE_P(
    Plants, OwnFileTest,
    testing::Values(Planted{"SmallFileLinked",
                            [](const fs::path& data, const fs::path& outside) {
                                Link(outside / "precious.txt", data / "window.json");
                            },
                            [](const fs::path& data, const fs::path&) {
                                ExpectPlainFile(data / "window.json");
                                EXPECT_EQ(SetAsideCount(data, "window.json"), 1);
                            }},
                    Planted{"TemporaryLinked",
                            [](const fs::path& data, const fs::path& outside) {
                                Link(outside / "precious.txt", data / "store_ledger_tmp.json");
                            },
                            [](const fs::path& data, const fs::path&) { ExpectPlainFile(data / "store_ledger.json"); }},
                    Planted{"BackupLinked",
                            [](const fs::path& data, const fs::path& outside) {
                                Link(outside / "precious.txt", data / "window_bak.json");
                            },
                            [](const fs::path& data, const fs::path&) { ExpectPlainFile(data / "window_bak.json"); }},
                    Planted{"SmallFileAFolder",
                            [](const fs::path& data, const fs::path&) {
                                fs::remove(data / "store_ledger.json");
                                fs::create_directories(data / "store_ledger.json" / "inner");
                            },
                            [](const fs::path& data, const fs::path&) {
                                ExpectPlainFile(data / "store_ledger.json");
                                EXPECT_EQ(SetAsideCount(data, "store_ledger.json"), 1);
                            }},
                    Planted{"SmallFileAGiant",
                            [](const fs::path& data, const fs::path&) {
                                fs::resize_file(data / "window.json",
                                                std::uintmax_t{2} << 30);  // sparse: no room taken
                            },
                            [](const fs::path& data, const fs::path&) {
                                EXPECT_LT(fs::file_size(data / "window.json"), 100u);
                                EXPECT_EQ(SetAsideCount(data, "window.json"), 1);
                            }},
                    Planted{"SaveLinked",
                            [](const fs::path& data, const fs::path& outside) {
                                fs::remove(data / "save.db-wal");
                                Link(outside / "save.db", data / "save.db");
                            },
                            [](const fs::path& data, const fs::path&) {
                                ExpectPlainFile(data / "save.db");
                                EXPECT_EQ(SettingsStore::Open(data).GetInt("coins"), 3)
                                    << "the copy's 1, and two starts since";
                            }},
                    Planted{"CopyLinked",
                            [](const fs::path& data, const fs::path& outside) {
                                Link(outside / "save.db", data / "save.last-good.db");
                                fs::remove(data / "save.db");
                            },
                            [](const fs::path& data, const fs::path&) {
                                EXPECT_EQ(SettingsStore::Open(data).GetInt("coins"), 2)
                                    << "a new start, not the 7 outside";
                            }},
                    Planted{"LogOfTheSaveAFolder",
                            [](const fs::path& data, const fs::path&) {
                                fs::remove(data / "save.db-wal");
                                fs::create_directory(data / "save.db-wal");
                            },
                            [](const fs::path& data, const fs::path&) {
                                EXPECT_EQ(SettingsStore::Open(data).GetInt("coins"), 4);
                                EXPECT_EQ(SetAsideCount(data, "save.db-wal"), 1);
                            }},
                    Planted{"LockDangling",
                            [](const fs::path& data, const fs::path& outside) {
                                Link(outside / "made-by-the-lock", data / "brakkon.lock");
                            },
                            [](const fs::path& data, const fs::path&) { ExpectPlainFile(data / "brakkon.lock"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::storage
