/*
 * Builds data sources with default storages and serializers, maps storage scopes to folders and
 * plugs the storage service into the application host. AddStorageService creates the plugin with a
 * new configuration, ConfigureStorageService lets callers alter it, ConfigureAsync registers the
 * Android service, and RunAsync resolves the service and hands it that configuration. The scope
 * lookups share GetScopeDefaultLocation, which appends a directory per scope and rejects the
 * Undefined scope.
 */
#include "modules/platform/storage/storage_service.h"

#include <filesystem>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/fluent_descriptor.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/kv_android_java_singletone.h"
#include "modules/platform/serialization/json_serializer.h"
#include "modules/platform/storage/file_system_data_source.h"
#include "modules/platform/storage/key_value_data_source.h"

namespace modules::vessa::storage {
namespace {

// An empty identifier stands for the model type's short name, the same default that the hub's
// typed lookup uses according to its interface.
std::string OrShortName(std::string identifier, Type modelType) {
    return identifier.empty() ? std::string(modelType->shortName()) : std::move(identifier);
}

std::string NativePath(const char* method) {
    return platform::NativeResultAs<std::string>(
        platform::NativeLibrary::CallStatic(StorageServiceAndroid::kNativeClassName, method, {}), method);
}

}  // namespace

DataSourcePointer DataSourceFactory::CreateDefaultDataSource(std::string identifier, Type modelType) {
    // The default has to be settled before the path is derived, or an empty identifier would give
    // a path that does not belong to the model type. The later call in
    // CreateDefaultFileSystemDataSource then leaves the name as it is.
    identifier = OrShortName(std::move(identifier), modelType);
    // Computed in a statement of its own because the next one moves identifier away.
    std::string path = DataSourceUtilities::GetPathFromIdentifier(identifier);
    return CreateDefaultFileSystemDataSource(std::move(identifier), std::move(path), StorageScope::Roaming, modelType);
}

DataSourcePointer DataSourceFactory::CreateDefaultKeyValueDataSource(std::string identifier, std::string key,
                                                                     Type modelType) {
    // Each call creates its own storage and serializer objects. The text serializer fits here
    // because the store holds strings.
    return std::make_shared<KeyValueDataSource>(OrShortName(std::move(identifier), modelType), modelType,
                                                std::move(key), std::make_shared<PlayerPrefsStorage>(),
                                                std::make_shared<serialization::JsonTextSerializer>());
}

DataSourcePointer DataSourceFactory::CreateDefaultFileSystemDataSource(std::string identifier, std::string path,
                                                                       StorageScope scope, Type modelType) {
    // Files use the binary serializer and keep the previous copy, so each source made here can
    // have a backup and a temporary file next to its actual one.
    return std::make_shared<FileSystemDataSource>(OrShortName(std::move(identifier), modelType), modelType,
                                                  std::move(path), std::make_shared<CommonFileSystemStorage>(),
                                                  std::make_shared<serialization::BsonSerializer>(), scope,
                                                  DataSourceBackupMode::KeepPreviousCopy);
}

// The work is done before the function returns, and the task handed back is already completed.
// Until this has run, the service does not have the configured data sources and factory.
engine::Task<> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    dataSources_ = config.dataSources;
    dataSourceFactory_ = config.dataSourceFactory;
    return engine::Task<>::Completed();
}

std::string StorageServiceBase::GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope) {
    const std::filesystem::path root(rootPath);
    // Joins the root with the directory of the scope: "/data" and Roaming give "/data/" followed
    // by RoamingDirectory. Undefined, or a number outside the enum, falls out of the switch to the
    // exception.
    switch (scope) {
        case StorageScope::Roaming: return (root / RoamingDirectory).string();
        case StorageScope::Local: return (root / LocalDirectory).string();
        case StorageScope::Cache: return (root / CacheDirectory).string();
        case StorageScope::Undefined: break;
    }
    throw NotImplementedError(std::string("Unable to determine a root path for storage scope '$") + ScopeName(scope) +
                              "'");
}

std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
        case StorageScope::Local:
            // Asked from the native side once and then kept. Roaming and Local share this path and
            // differ only in the directory appended below.
            if (!internalStoragePath_) internalStoragePath_ = NativePath("getInternalStoragePath");
            return GetScopeDefaultLocation(*internalStoragePath_, scope);
        case StorageScope::Cache:
            if (!cacheStoragePath_) cacheStoragePath_ = NativePath("getCacheStoragePath");
            // The native cache path is returned as it is, without CacheDirectory appended.
            return *cacheStoragePath_;
        case StorageScope::Undefined: break;
    }
    // Only scopes without a location get here, and for those the call throws NotImplementedError,
    // so the empty root is never used to build a path.
    return GetScopeDefaultLocation({}, scope);
}

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    // The temporary folder is itself the cache location. The other scopes lie under the persistent
    // folder, and Undefined ends in the exception of GetScopeDefaultLocation.
    if (scope == StorageScope::Cache) return temporaryCacheFolder_.string();
    return GetScopeDefaultLocation(persistentDataFolder_.string(), scope);
}

engine::Task<> StorageServicePlugin::ConfigureAsync(IAppHost& host) {
    // RunAsync requires an IStorageService from this container, so this binding must be in place
    // before it runs.
    general::ioc::CreateService<StorageServiceAndroid>(host.serviceContainer())
        .SetImplementationFactory(
            [](general::ioc::IServiceProvider&) { return std::make_shared<StorageServiceAndroid>(); })
        .BindTo<IStorageService>(general::ioc::ServiceBindingOptions::Exclusive)
        .AsSingleton();
    return engine::Task<>::Completed();
}

engine::Task<> StorageServicePlugin::RunAsync(IAppHost& host) {
    const auto service = general::ioc::GetRequiredService<IStorageService>(host.serviceContainer());
    // The interface alone is not enough here, as the lifecycle registration and the call that
    // passes the configuration both use the base class. A replacement bound to IStorageService
    // must therefore derive from StorageServiceBase.
    const auto base = std::dynamic_pointer_cast<StorageServiceBase>(service);
    if (!base) throw CastError("The storage service is no StorageServiceBase.");
    // The service joins the lifecycle dispatcher before it receives its configuration in the next
    // statement.
    host.appLifecycleDispatcher().Add(base, AppHostLayer::PostInternal, -1000);
    return base->RunAsync(*config_);
}

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder) {
    // The configuration starts with its defaults and stays with the plugin, which hands it to the
    // service in RunAsync.
    return builder.AddPlugin(std::make_shared<StorageServicePlugin>(std::make_shared<StorageServiceConfig>()));
}

IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const std::function<void(StorageServiceConfig&)>& action) {
    // AddStorageService has to come first, otherwise there is no plugin to configure and this
    // throws.
    const auto plugin = builder.GetPlugin<StorageServicePlugin>();
    if (!plugin) throw InvalidOperationError("The storage service was not added to the application host builder.");
    // The action runs at once on the plugin's own configuration, so repeated calls build on each
    // other, and changes have to be made before RunAsync reads it.
    action(plugin->config());
    return builder;
}

void RegisterStorageTypes(engine::TypeRegistry& types) {
    types.Add<DataModel>();
    types.Add<IStorageService>();
    types.Add<StorageServiceBase>();
    types.Add<StorageServiceAndroid>();
    types.Add<StorageServiceGeneric>();
}

}  // namespace modules::vessa::storage
