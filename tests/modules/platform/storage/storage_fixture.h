#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "modules/platform/storage/data_model.h"
#include "modules/platform/storage/storage_service.h"
#include "tests/modules/platform/apphost/host_fixture.h"

namespace modules::vessa::storage {

// A model as an application keeps one: a few values, and a list its constructor fills.
class Settings : public DataModel {
public:
    Settings() : tags{"new"} {}
    std::string playerName;
    std::int32_t level = 0;
    std::vector<std::string> tags;
    int loads = 0;  // not stored: how often the model was told it was loaded

    void OnAfterLoad() override { ++loads; }

    static void Describe(engine::TypeBuilder<Settings>& type) {
        type.Name("Settings").Base<DataModel>();
        type.Field("playerName", &Settings::playerName).Field("level", &Settings::level).Field("tags", &Settings::tags);
    }
};

// Another model, for a source whose stored object is not the model it expects.
class Inventory : public DataModel {
public:
    std::int32_t coins = 0;
    static void Describe(engine::TypeBuilder<Inventory>& type) {
        type.Name("Inventory").Base<DataModel>();
        type.Field("coins", &Inventory::coins);
    }
};

inline void RegisterTestModels() {
    engine::Types().Add<Settings>();
    engine::Types().Add<Inventory>();
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A host started with its storage service, whose folders are in the test's fresh folder on the stand-in device.
class StorageTest : public HostTest {
protected:
    StorageTest() {
        RegisterTestModels();
        builder = AppHost::CreateDefault();
        host = Run(*builder);
    }
    IStorageService& service() { return host->storageService(); }
    std::filesystem::path roaming() const { return folder.path() / "internal" / "Roaming"; }

    std::unique_ptr<CommonAppHostBuilder> builder;
    std::shared_ptr<IAppHost> host;
};

}  // namespace modules::vessa::storage
