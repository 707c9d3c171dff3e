/*
 * Exercises a data source that keeps one model in a file, optionally with a backup and a temporary
 * file beside it. A source has to load before it can save: loading reads the actual file, then the
 * backup, and makes a fresh model if neither is there, and closing with false drops the model
 * unsaved. The tests follow this cycle through real files in temporary folders, and check path
 * rules and refused arguments. The last test kills a process while it saves, to show that a whole
 * version remains on disk.
 */
#include "modules/platform/storage/file_system_data_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/serialization/json_serializer.h"
#include "tests/modules/platform/storage/storage_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::vessa::storage {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Settings> ModelOf(IDataSource& source) { return source.dataModelAs<Settings>(); }

class FileSystemDataSourceTest : public StorageTest {
protected:
    // Each call makes its own storage and serializer, so two sources on the same path have only
    // the files in common.
    std::shared_ptr<FileSystemDataSource> Source(DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy,
                                                 std::string path = "Settings.dat",
                                                 StorageScope scope = StorageScope::Roaming) {
        return FileSystemDataSource::Make<Settings>("", std::move(path), std::make_shared<CommonFileSystemStorage>(),
                                                    std::make_shared<serialization::JsonTextSerializer>(), scope, mode);
    }
    // A source's model saved with this name.
    void SaveNamed(IDataSource& source, const std::string& name) {
        // Save() returns false without a model, so the load comes first even when no file exists
        // yet.
        source.Load();
        ModelOf(source)->playerName = name;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(source.Save());
    }
};

TEST_F(FileSystemDataSourceTest, TheDefaultSourceIsABsonFileInTheRoamingFolderWithItsCopiesBesideIt) {
    const auto source = std::dynamic_pointer_cast<FileSystemDataSource>(
        service().dataSourceFactory().CreateDefaultDataSource<Settings>());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->identifier(), "Settings");
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Actual), (roaming() / "Settings.dat").string());
    // The suffix goes between the name and the extension, so Settings.dat gives Settings_bak.dat
    // and Settings_tmp.dat.
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Backup), (roaming() / "Settings_bak.dat").string());
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Temp), (roaming() / "Settings_tmp.dat").string());

    SaveNamed(*source, "Ada");
    EXPECT_TRUE(fs::exists(roaming() / "Settings.dat"));
    EXPECT_FALSE(fs::exists(roaming() / "Settings_bak.dat"));  // the first save has nothing to keep
    EXPECT_FALSE(fs::exists(roaming() / "Settings_tmp.dat"));
    // The second save turns the first version into the backup, so the backup now holds Ada and the
    // actual file Grace.
    SaveNamed(*source, "Grace");

    // Peek reads a copy without attaching it: the model is told once that it was loaded, yet has
    // no data source.
    const auto previous = std::dynamic_pointer_cast<Settings>(source->Peek(DataSourceFileKind::Backup));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->playerName, "Ada");
    EXPECT_EQ(previous->loads, 1);
    EXPECT_EQ(previous->dataSource(), nullptr);
    // Drops the model without writing, so the name checked next comes from the file and not from
    // memory.
    source->Close(false);
    source->Load();
    EXPECT_EQ(ModelOf(*source)->playerName, "Grace");

    const auto local = std::dynamic_pointer_cast<FileSystemDataSource>(
        service().dataSourceFactory().CreateDefaultFileSystemDataSource<Settings>("Slots/One.dat",
                                                                                  StorageScope::Local));
    ASSERT_NE(local, nullptr);
    // The identifier follows the model's type and not the file's name, which is One here.
    EXPECT_EQ(local->identifier(), "Settings");
    EXPECT_EQ(local->GetAbsolutePath(DataSourceFileKind::Actual),
              (folder.path() / "internal" / "Local" / "Slots" / "One.dat").string());
}

TEST_F(FileSystemDataSourceTest, AMissingOrCorruptActualFileFallsBackToTheBackup) {
    const auto source = Source();
    SaveNamed(*source, "Ada");
    // Two saves are needed, because the first leaves no backup to fall back to.
    SaveNamed(*source, "Grace");
    source->Close(false);

    WriteFile(roaming() / "Settings.dat", "{\"playerName\": \"Gra");  // cut off mid-write by another writer
    {
        // The text stops before the closing quote, so it matches the beginning of the message.
        // Both expectations live in this block and cover this one load, which reports the damage
        // but does not throw.
        testsupport::ExpectedError line("Failed to deserialize object from file '" +
                                        (roaming() / "Settings.dat").string());
        testsupport::ExpectedError cause("parse error");
        source->Load();
    }
    EXPECT_EQ(ModelOf(*source)->playerName, "Ada");
    source->Close(false);

    fs::remove(roaming() / "Settings.dat");
    // The backup alone is enough for the source to count as existing.
    EXPECT_TRUE(source->isExists());
    source->Load();
    EXPECT_EQ(ModelOf(*source)->playerName, "Ada");
}

TEST_F(FileSystemDataSourceTest, WithNeitherFileAFreshModelIsMadeToldAndAttached) {
    const auto source = Source();
    EXPECT_FALSE(source->isExists());
    source->Load();
    const auto model = ModelOf(*source);
    // The load attaches the new model to its source and tells it once, just as with a model read
    // from a file. The tag "new" shows that it was made fresh.
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->loads, 1);
    EXPECT_EQ(model->dataSource(), source);
    EXPECT_EQ(model->tags, std::vector<std::string>{"new"});
}

TEST_F(FileSystemDataSourceTest, WithoutBackupsOnlyTheActualFileIsReadAndWritten) {
    const auto source = Source(DataSourceBackupMode::Disabled);
    const std::string actual = source->GetAbsolutePath(DataSourceFileKind::Actual);
    // Without backups all three kinds name the same file, so a save has no separate temporary file
    // to write first.
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Backup), actual);
    EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Temp), actual);
    SaveNamed(*source, "Ada");
    SaveNamed(*source, "Grace");
    EXPECT_THAT(ReadFile(actual), testing::HasSubstr("Grace"));
    // Counts the entries of the folder: a single one after two saves means that no copy was left
    // beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(roaming()), fs::directory_iterator()), 1);
    source->Delete();
    EXPECT_FALSE(source->isExists());
}

TEST_F(FileSystemDataSourceTest, ARootedPathIgnoresTheScopeAndUndefinedTakesAPathAsItStands) {
    const fs::path rooted = folder.path() / "elsewhere" / "Settings.dat";
    // Cache is asked for here, but an absolute path turns the scope into Undefined and is then
    // used unchanged.
    EXPECT_EQ(Source(DataSourceBackupMode::Disabled, rooted.string(), StorageScope::Cache)->scope(),
              StorageScope::Undefined);
    EXPECT_EQ(Source(DataSourceBackupMode::Disabled, rooted.string(), StorageScope::Cache)
                  ->GetAbsolutePath(DataSourceFileKind::Actual),
              rooted.string());
    // The path stays relative. Nothing is loaded or saved in this test, so no file appears in the
    // working directory.
    EXPECT_EQ(Source(DataSourceBackupMode::Disabled, "relative/Settings.dat", StorageScope::Undefined)
                  ->GetAbsolutePath(DataSourceFileKind::Actual),
              "relative/Settings.dat");
    EXPECT_EQ(Source(DataSourceBackupMode::Disabled, "Settings.dat", StorageScope::Cache)
                  ->GetAbsolutePath(DataSourceFileKind::Actual),
              (folder.path() / "cache" / "Settings.dat").string());
    EXPECT_EQ(Source(DataSourceBackupMode::Disabled, "Settings.dat", StorageScope::Local)
                  ->GetAbsolutePath(DataSourceFileKind::Actual),
              (folder.path() / "internal" / "Local" / "Settings.dat").string());
}

TEST_F(FileSystemDataSourceTest, NothingIsWrittenWithoutAModelOrWhenClosedWithoutSaving) {
    const auto source = Source();
    // Saving before any load is no error; it reports false and writes nothing.
    EXPECT_FALSE(source->Save());
    source->Load();
    ModelOf(*source)->playerName = "Ada";
    source->Close(false);
    EXPECT_FALSE(source->isLoaded());
    // The name set before the close was discarded, so there is still no file, and the load below
    // starts from a fresh model again.
    EXPECT_FALSE(source->isExists());
    source->Load();
    ModelOf(*source)->playerName = "Ada";
    ModelOf(*source)->Close();  // the model's own close saves
    EXPECT_TRUE(source->isExists());
}

TEST_F(FileSystemDataSourceTest, AStoredObjectOfAnotherModelTypeIsRefusedWithTheCastMessage) {
    const auto inventory = FileSystemDataSource::Make<Inventory>(
        "", "Settings.dat", std::make_shared<CommonFileSystemStorage>(),
        std::make_shared<serialization::JsonTextSerializer>(), StorageScope::Roaming, DataSourceBackupMode::Disabled);
    inventory->Load();
    // Puts a real file at the path, so the settings source has something to deserialize; with no
    // file it would make a fresh model and not call the reader.
    inventory->Save();

    // A serializer that reads every file as an inventory, whatever the source expects.
    class InventoryReader final : public serialization::IStringSerializer {
    public:
        std::string Serialize(const Object&) override { return "{}"; }
        Object Deserialize(const std::string&, Type) override { return Object(std::make_shared<Inventory>()); }
    };
    const auto settings = FileSystemDataSource::Make<Settings>(
        "", "Settings.dat", std::make_shared<CommonFileSystemStorage>(), std::make_shared<InventoryReader>(),
        StorageScope::Roaming, DataSourceBackupMode::Disabled);
    // Caught by hand because the message is compared as a whole; the failure inside the block
    // reports the case where nothing is thrown.
    try {
        settings->Load();
        ADD_FAILURE() << "an inventory was taken for settings";
    } catch (const CastError& error) {
        EXPECT_STREQ(error.what(), "The type if data 'Inventory' doesn't match expected type of data model 'Settings'");
    }
}

TEST_F(FileSystemDataSourceTest, MisusedArgumentsAreNamed) {
    const auto storage = std::make_shared<CommonFileSystemStorage>();
    const auto serializer = std::make_shared<serialization::JsonTextSerializer>();
    // Runs a call and returns the name of the parameter it complained about, or "nothing" if it
    // went through. Errors of other types pass out and fail the test.
    const auto named = [](auto make) {
        try {
            make();
        } catch (const ArgumentNullError& error) {
            return error.parameterName();
        }
        return std::string("nothing");
    };
    // A path of blanks alone is treated like a missing one.
    EXPECT_EQ(named([&] { Source(DataSourceBackupMode::Disabled, "  "); }), "path");
    EXPECT_EQ(named([&] {
                  FileSystemDataSource::Make<Settings>("", "a.dat", nullptr, serializer, StorageScope::Roaming,
                                                       DataSourceBackupMode::Disabled);
              }),
              "storage");
    EXPECT_EQ(named([&] {
                  FileSystemDataSource::Make<Settings>("", "a.dat", storage, nullptr, StorageScope::Roaming,
                                                       DataSourceBackupMode::Disabled);
              }),
              "serializer");
    // The casts make values outside the known modes and kinds, which have to be refused instead of
    // being treated as one of them.
    EXPECT_THROW(Source(static_cast<DataSourceBackupMode>(7))->isExists(), NotSupportedError);
    EXPECT_THROW(Source()->GetAbsolutePath(static_cast<DataSourceFileKind>(5)), NotSupportedError);
}

// A save that a kill cuts off at any point leaves a whole version: the one before or the one being written.
TEST(FileSystemDataSourceKillTest, AProcessKilledMidSaveLeavesAWholeVersion) {
    // This test does without the storage fixture, so it registers the models itself.
    RegisterTestModels();
    // The folder is kept for all rounds, so each child starts from what the killed one before it
    // left behind.
    testsupport::TemporaryFolder folder;
    const fs::path path = folder.path() / "Settings.dat";
    const auto make = [&] {
        return FileSystemDataSource::Make<Settings>("", path.string(), std::make_shared<CommonFileSystemStorage>(),
                                                    std::make_shared<serialization::BsonSerializer>(),
                                                    StorageScope::Undefined, DataSourceBackupMode::KeepPreviousCopy);
    };
    for (int round = 0; round < 5; ++round) {
        // The child leaves its loop only by being killed, so it does not return into the test
        // program or remove the folder it shares with the parent.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each version is one generation number written into every one of many tags.
            const auto source = make();
            source->Load();
            auto& model = *source->dataModelAs<Settings>();
            for (int generation = 1;; ++generation) {
                model.level = generation;
                // The many tags make each save long enough for a kill to land inside it, and the
                // repeated number would expose a mixture of two versions.
                model.tags.assign(20000, std::to_string(generation));
                source->Save();
            }
        }
        // The waits are 30, 47, 64, 81 and 98 milliseconds, so the kills fall at different points
        // of the saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing writes to the files while the parent
        // reads them.
        waitpid(child, nullptr, 0);

        const auto source = make();
        source->Load();
        const auto& model = *source->dataModelAs<Settings>();
        if (model.level == 0) continue;  // killed before the first save was whole: the fresh model
        ASSERT_EQ(model.tags.size(), 20000u);
        // A whole version agrees with itself: at level 12 all 20000 tags read "12", and fewer
        // would mean that parts of two saves were mixed.
        EXPECT_EQ(std::ranges::count(model.tags, std::to_string(model.level)), 20000) << "round " << round;
    }
}

}  // namespace
}  // namespace modules::vessa::storage
