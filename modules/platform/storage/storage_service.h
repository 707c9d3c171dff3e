#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/types/type_builder.h"
#include "modules/platform/apphost/app_host.h"
#include "modules/platform/storage/data_source_factory.h"
#include "modules/platform/storage/data_source_hub.h"
#include "modules/platform/storage/storages.h"

namespace engine {
class TypeRegistry;
}

// The host's built-in plug-in: it gives the application its data-source hub and factory, tells file sources where
// the roaming, local and cache folders are, and saves every source when the application pauses, after the
// application's own handlers have updated their models.
namespace modules::vessa::storage {

class IStorageService {
public:
    virtual ~IStorageService() = default;
    virtual IDataSourceHub& dataSources() = 0;
    virtual IDataSourceFactory& dataSourceFactory() = 0;
    // The root folder of a scope.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;

    static void Describe(engine::TypeBuilder<IStorageService>& type) {
        type.Name("Modules.Vessa.Storage.IStorageService");
    }
};

struct StorageServiceConfig {
    const std::shared_ptr<DataSourceHub> dataSources = std::make_shared<DataSourceHub>();
    // May be replaced before the service runs.
    std::shared_ptr<IDataSourceFactory> dataSourceFactory = std::make_shared<DataSourceFactory>();
};

class StorageServiceBase : public IStorageService, public IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    IDataSourceHub& dataSources() override { return *dataSources_; }
    IDataSourceFactory& dataSourceFactory() override { return *dataSourceFactory_; }
    virtual engine::Task<> RunAsync(const StorageServiceConfig& config);

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override { dataSources_->SaveAll(); }
    void OnAppQuit() override {}

    // The root joined with the scope's folder; NotImplementedError "Unable to determine a root path for storage
    // scope '${0}'" for Undefined.
    static std::string GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope);

    static void Describe(engine::TypeBuilder<StorageServiceBase>& type) {
        type.Name("Modules.Vessa.Storage.StorageServiceBase").Base<IStorageService>();
    }

private:
    std::shared_ptr<IDataSourceHub> dataSources_;
    std::shared_ptr<IDataSourceFactory> dataSourceFactory_;
};

// The folders of the device: roaming and local under its internal storage, the cache its own folder. Each path is
// asked of the device once, when it is first needed.
class StorageServiceAndroid final : public StorageServiceBase {
public:
    static constexpr const char* kNativeClassName = "org.vessa.foundation.storage.StorageService";

    std::string GetScopeLocation(StorageScope scope) override;

    static void Describe(engine::TypeBuilder<StorageServiceAndroid>& type) {
        type.Name("Modules.Vessa.Storage.StorageServiceAndroid").Base<StorageServiceBase>();
    }

private:
    std::optional<std::string> internalStoragePath_;
    std::optional<std::string> cacheStoragePath_;
};

// The folders of a host that runs off the device: roaming and local under the application's persistent data folder,
// the cache its temporary cache folder itself.
class StorageServiceGeneric final : public StorageServiceBase {
public:
    StorageServiceGeneric(std::filesystem::path persistentDataFolder, std::filesystem::path temporaryCacheFolder)
        : persistentDataFolder_(std::move(persistentDataFolder)),
          temporaryCacheFolder_(std::move(temporaryCacheFolder)) {}

    std::string GetScopeLocation(StorageScope scope) override;

    static void Describe(engine::TypeBuilder<StorageServiceGeneric>& type) {
        type.Name("Modules.Vessa.Storage.StorageServiceGeneric").Base<StorageServiceBase>();
    }

private:
    std::filesystem::path persistentDataFolder_;
    std::filesystem::path temporaryCacheFolder_;
};

class StorageServicePlugin final : public IAppHostPlugin {
public:
    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config) : config_(std::move(config)) {}

    StorageServiceConfig& config() const { return *config_; }
    AppHostLayer layer() const override { return AppHostLayer::PostInternal; }
    void Setup(IAppHostBuilder&) override {}
    // Registers the device's storage service as the one IStorageService.
    engine::Task<> ConfigureAsync(IAppHost& host) override;
    // Adds the service to the lifecycle handlers, first of its layer, and starts it over the configuration.
    engine::Task<> RunAsync(IAppHost& host) override;

private:
    std::shared_ptr<StorageServiceConfig> config_;
};

// Adds the storage service with a new configuration.
IAppHostBuilder& AddStorageService(IAppHostBuilder& builder);
// Changes the configuration of the storage service added before; InvalidOperationError when none was.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const std::function<void(StorageServiceConfig&)>& action);

void RegisterStorageTypes(engine::TypeRegistry& types);

}  // namespace modules::vessa::storage
