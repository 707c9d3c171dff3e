/*
 * Declares how default data sources are made from an identifier, a place and a model type. The
 * virtual methods take the model type as a value, and the templates on top turn a C++ type into
 * that value and forward, so an implementation overrides only the virtual ones. The caller decides
 * what happens to the result: DataModelSingleton, for one, adds it to the hub and then loads it.
 */
#pragma once

#include <memory>
#include <string>

#include "modules/platform/storage/data_source_hub.h"
#include "modules/platform/storage/storages.h"

namespace modules::vessa::storage {

// Makes the default sources, without adding them to a hub. An empty identifier becomes the model type's short name.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;
    // The file identifier + ".dat" in the roaming folder.
    virtual DataSourcePointer CreateDefaultDataSource(std::string identifier, Type modelType) = 0;
    // The key names the entry in the store, while the identifier names the source; the two are
    // independent.
    virtual DataSourcePointer CreateDefaultKeyValueDataSource(std::string identifier, std::string key,
                                                              Type modelType) = 0;
    // The path is given by the caller here, and the scope goes with it to the source.
    virtual DataSourcePointer CreateDefaultFileSystemDataSource(std::string identifier, std::string path,
                                                                StorageScope scope, Type modelType) = 0;

    // Templates cannot be virtual, so this one only supplies the type and leaves the work to the
    // override.
    template <class T>
    DataSourcePointer CreateDefaultDataSource(std::string identifier = {}) {
        // T cannot be deduced from these arguments, so the call resolves to the virtual overload
        // and does not recurse.
        return CreateDefaultDataSource(std::move(identifier), general::ioc::TypeOf<T>());
    }
    template <class T>
    DataSourcePointer CreateDefaultKeyValueDataSource(std::string identifier, std::string key) {
        return CreateDefaultKeyValueDataSource(std::move(identifier), std::move(key), general::ioc::TypeOf<T>());
    }
    template <class T>
    DataSourcePointer CreateDefaultKeyValueDataSource(std::string key) {
        // A single text is the key, not the identifier: for a model type with the short name
        // Settings, passing "ui" gives key "ui" and identifier "Settings".
        return CreateDefaultKeyValueDataSource<T>({}, std::move(key));
    }
    template <class T>
    DataSourcePointer CreateDefaultFileSystemDataSource(std::string identifier, std::string path, StorageScope scope) {
        return CreateDefaultFileSystemDataSource(std::move(identifier), std::move(path), scope,
                                                 general::ioc::TypeOf<T>());
    }
    // Here too the lone text is the path, and the empty identifier falls back to the model type's
    // short name.
    template <class T>
    DataSourcePointer CreateDefaultFileSystemDataSource(std::string path, StorageScope scope) {
        return CreateDefaultFileSystemDataSource<T>({}, std::move(path), scope);
    }
};

// File sources written as BSON with a backup copy; key-value sources in the settings store as JSON text.
class DataSourceFactory final : public IDataSourceFactory {
public:
    using IDataSourceFactory::CreateDefaultDataSource;
    using IDataSourceFactory::CreateDefaultFileSystemDataSource;
    using IDataSourceFactory::CreateDefaultKeyValueDataSource;

    // Declaring these overrides would hide the base's templates of the same names; the using lines
    // above keep both forms callable on this class.
    DataSourcePointer CreateDefaultDataSource(std::string identifier, Type modelType) override;
    DataSourcePointer CreateDefaultKeyValueDataSource(std::string identifier, std::string key, Type modelType) override;
    DataSourcePointer CreateDefaultFileSystemDataSource(std::string identifier, std::string path, StorageScope scope,
                                                        Type modelType) override;
};

}  // namespace modules::vessa::storage
