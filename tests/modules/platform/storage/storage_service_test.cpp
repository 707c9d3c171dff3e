/*
 * Runs the storage service of a started host against real files in the test's folder, and against
 * key-value stores held in memory. Most tests take a data source from the factory or build one,
 * load it so that it has a model, change the model, save, and read the result back from the file,
 * the stored text or a second load. The hub of data sources is the shared state: tests add sources
 * to it, save them through it and look them up by identifier. Preferences and the profile
 * singleton are reached through static calls, so the tests that use them release them before they
 * end.
 */
#include "modules/platform/storage/storage_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/io/base64.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/serialization/json_serializer.h"
#include "modules/platform/storage/data_model_singleton.h"
#include "modules/platform/storage/file_system_data_source.h"
#include "modules/platform/storage/key_value_data_source.h"
#include "tests/modules/platform/storage/storage_fixture.h"

namespace modules::vessa::storage {
namespace {

namespace fs = std::filesystem;

// The one profile of the application.
class Profile final : public DataModelSingleton<Profile> {
public:
    std::string nickname;
    static void Describe(engine::TypeBuilder<Profile>& type) {
        type.Name("Profile").Base<DataModel>().Field("nickname", &Profile::nickname);
    }
};

// A source that can be told to fail its save with an error, as a failed rename does.
class CountingSource final : public DataSource {
public:
    // The base class is told that the model type is Settings, which is what the typed lookups in
    // the hub are checked against.
    CountingSource(std::string identifier, bool failing)
        : DataSource(std::move(identifier), general::ioc::TypeOf<Settings>()), failing_(failing) {}
    std::string typeName() const override { return "CountingSource"; }
    // There is something stored only once a save has succeeded, so a new or failing source reports
    // false.
    bool isExists() override { return saves > 0; }
    void Delete() override {}
    int saves = 0;

protected:
    Object LoadDataModel() override { return {}; }
    bool SaveDataModel(DataModel&) override {
        // Thrown before the counter moves, so a failing source keeps saves at 0.
        if (failing_) throw IoError("the disk refused the rename");
        ++saves;
        return true;
    }

private:
    bool failing_;
};

class StorageServiceTest : public StorageTest {
protected:
    // The base constructor has already started the host here; Profile only has to be registered
    // before a test first asks for its instance.
    StorageServiceTest() { engine::Types().Add<Profile>(); }
};

TEST_F(StorageServiceTest, SaveAllSavesEverySourceAndRaisesTheFailuresTogether) {
    auto& hub = service().dataSources();
    // The failing source stands in the middle, so that a save loop which stopped at the first
    // error would leave "c" unsaved.
    std::vector<std::shared_ptr<CountingSource>> sources = {std::make_shared<CountingSource>("a", false),
                                                            std::make_shared<CountingSource>("b", true),
                                                            std::make_shared<CountingSource>("c", false)};
    for (const auto& source : sources) {
        source->Load();
        hub.Add(source);
    }
    try {
        hub.SaveAll();
        // Reached only if SaveAll returns normally; it records a failure without throwing, so the
        // handler below is not involved.
        ADD_FAILURE() << "a failed save went unreported";
    } catch (const AggregateError& error) {
        EXPECT_STREQ(error.what(), "One or more exceptions occurred in method 'SaveAll'.");
        // Only "b" threw, so the aggregate carries one error, not one for each source.
        EXPECT_EQ(error.errors().size(), 1u);
    }
    EXPECT_EQ(sources[0]->saves, 1);
    EXPECT_EQ(sources[2]->saves, 1);

    // Same identifier as a source in the hub but a different object: Remove must refuse it and
    // leave the registered "a" in place.
    const CountingSource stranger("a", false);
    EXPECT_FALSE(hub.Remove(stranger));
    EXPECT_TRUE(hub.Contains("a"));
    // An identifier can be taken once; a second source under "a" is refused with an exception and
    // does not replace the first.
    EXPECT_THROW(hub.Add(std::make_shared<CountingSource>("a", false)), InvalidOperationError);
    // A known identifier asked for with the wrong model type throws, whereas the lookup without an
    // identifier below gives null.
    EXPECT_THROW(hub.GetDataSource<Inventory>("a"), CastError);
    EXPECT_EQ(hub.GetDataSource<Settings>("a"), sources[0]);
    // Null although the hub holds sources of Settings, because they are filed as "a", "b" and "c".
    EXPECT_EQ(hub.GetDataSource<Settings>(), nullptr);
}

TEST_F(StorageServiceTest, PausingSavesEverySourceAfterTheApplicationsHandlersUpdatedTheirModels) {
    const auto source = service().dataSourceFactory().CreateDefaultDataSource<Settings>();
    service().dataSources().Add(source);
    source->Load();

    // An application handler that writes its state into the model when the application pauses.
    class Writer final : public IAppLifecycleHandler {
    public:
        explicit Writer(std::shared_ptr<Settings> model) : model_(std::move(model)) {}
        void OnAppLaunch() override {}
        void OnAppResume() override {}
        void OnAppPause() override { model_->playerName = "written at pause"; }
        void OnAppQuit() override {}

    private:
        std::shared_ptr<Settings> model_;
    };
    // The handler shares the source's own model, so what it writes at the pause is what the
    // storage service must then save. If the save ran first, the stored name would still be empty.
    host->appLifecycleDispatcher().Add(std::make_shared<Writer>(source->dataModelAs<Settings>()));
    world.BroadcastPauseChanged(true);

    // Closing and loading again makes the check read what was stored, not the model the handler
    // changed.
    source->Close(false);
    source->Load();
    EXPECT_EQ(source->dataModelAs<Settings>()->playerName, "written at pause");
}

TEST_F(StorageServiceTest, AModelSingletonLoadsOnceAndComesBackFromANewSourceAfterItCloses) {
    const auto profile = Profile::Instance();
    EXPECT_EQ(Profile::Instance(), profile);
    EXPECT_TRUE(service().dataSources().Contains("Profile"));
    profile->nickname = "Ada";
    // Closing the model also takes its source out of the hub and leaves its data in the roaming
    // folder, from which the next instance is filled.
    profile->Close();
    EXPECT_FALSE(service().dataSources().Contains("Profile"));
    EXPECT_TRUE(fs::exists(roaming() / "Profile.dat"));

    const auto again = Profile::Instance();
    // The closed model is still held by profile, so its address cannot be reused and the
    // comparison really tells two objects apart.
    EXPECT_NE(again, profile);
    EXPECT_EQ(again->nickname, "Ada");
    EXPECT_TRUE(service().dataSources().Contains("Profile"));
    again->Close();
}

// Takes the interface so that the device's service and the generic one are held to the same
// exception and the same message.
void ExpectNoFolderForTheUndefinedScope(IStorageService& service) {
    try {
        service.GetScopeLocation(StorageScope::Undefined);
        ADD_FAILURE() << "the undefined scope had a folder";
    } catch (const NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "Unable to determine a root path for storage scope '$Undefined'");
    }
}

TEST_F(StorageServiceTest, ScopesHaveTheirFoldersAndUndefinedHasNone) {
    EXPECT_EQ(service().GetScopeLocation(StorageScope::Roaming), (folder.path() / "internal" / "Roaming").string());
    EXPECT_EQ(service().GetScopeLocation(StorageScope::Local), (folder.path() / "internal" / "Local").string());
    EXPECT_EQ(service().GetScopeLocation(StorageScope::Cache), (folder.path() / "cache").string());
    ExpectNoFolderForTheUndefinedScope(service());
}

TEST_F(StorageServiceTest, OffTheDeviceTheScopesLieInTheApplicationsOwnFolders) {
    // Built directly, without the host: the first folder gets a subfolder for each of Roaming and
    // Local, the second serves as the cache folder itself.
    StorageServiceGeneric generic(folder.path() / "data", folder.path() / "temporary");
    EXPECT_EQ(generic.GetScopeLocation(StorageScope::Roaming), (folder.path() / "data" / "Roaming").string());
    EXPECT_EQ(generic.GetScopeLocation(StorageScope::Local), (folder.path() / "data" / "Local").string());
    EXPECT_EQ(generic.GetScopeLocation(StorageScope::Cache), (folder.path() / "temporary").string());
    ExpectNoFolderForTheUndefinedScope(generic);
}

TEST_F(StorageServiceTest, KeyValueSourcesStoreTheSerializersTextOrItsBytesInBase64) {
    // Both sources write to this one storage under different keys, so neither overwrites the
    // other.
    const auto storage = std::make_shared<InMemoryKeyValueStorage>();
    const auto asText = KeyValueDataSource::Make<Settings>("text", "settings_text", storage,
                                                           std::make_shared<serialization::JsonTextSerializer>());
    asText->Load();
    asText->dataModelAs<Settings>()->playerName = "Ada";
    ASSERT_TRUE(asText->Save());
    // The members follow the order in Settings::Describe, and loads is absent because it is not
    // described there. The tag "new" comes from the model's constructor.
    EXPECT_EQ(storage->Get("settings_text"), R"({"playerName":"Ada","level":0,"tags":["new"]})");

    // A serializer of bytes only, as a stream serializer alone offers.
    class BytesOnly final : public serialization::IStreamSerializer {
    public:
        // Forwards to the BSON serializer but exposes only the stream interface, so the source has
        // bytes to store where its storage takes text.
        void Serialize(io::Stream& stream, const Object& value) override { bson.Serialize(stream, value); }
        Object Deserialize(io::Stream& stream, Type type) override { return bson.Deserialize(stream, type); }
        serialization::BsonSerializer bson;
    };
    const auto asBytes =
        KeyValueDataSource::Make<Settings>("bytes", "settings_bytes", storage, std::make_shared<BytesOnly>());
    asBytes->Load();
    asBytes->dataModelAs<Settings>()->level = 7;
    ASSERT_TRUE(asBytes->Save());
    EXPECT_NO_THROW(io::base64::FromBase64String(storage->Get("settings_bytes")));
    asBytes->Close(false);
    asBytes->Load();
    // A fresh model has level 0, so 7 can only have come back through the stored bytes.
    EXPECT_EQ(asBytes->dataModelAs<Settings>()->level, 7);

    // This storage throws for a missing key; the one over the player preferences, tested below,
    // returns an empty string instead.
    EXPECT_THROW(storage->Get("missing"), KeyNotFoundError);
    EXPECT_EQ(storage->TryGetValue("missing"), std::nullopt);
}

TEST_F(StorageServiceTest, TheDefaultKeyValueSourceKeepsJsonTextInTheSettingsStore) {
    engine::storage::SettingsStore store;
    general::CustomPlayerPrefs::UseStore(&store);
    const auto source = service().dataSourceFactory().CreateDefaultKeyValueDataSource<Settings>("settings");
    // The identifier is the model's described name, while the argument "settings" is the key in
    // the store.
    EXPECT_EQ(source->identifier(), "Settings");
    source->Load();
    source->dataModelAs<Settings>()->tags = {"a", "b"};
    ASSERT_TRUE(source->Save());
    EXPECT_EQ(store.GetString("settings"), R"({"playerName":"","level":0,"tags":["a","b"]})");

    PlayerPrefsStorage prefs;
    EXPECT_EQ(prefs.Get("never set"), "");
    // Get cannot tell a missing key from an empty value here; TryGetValue can.
    EXPECT_EQ(prefs.TryGetValue("never set"), std::nullopt);
    EXPECT_TRUE(prefs.Remove("settings"));
    EXPECT_FALSE(prefs.Remove("settings"));
    // The preferences hold a pointer to the local store, so it is withdrawn before the store is
    // destroyed.
    general::CustomPlayerPrefs::UseStore(nullptr);
}

}  // namespace
}  // namespace modules::vessa::storage
