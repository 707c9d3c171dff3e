#pragma once

#include <memory>
#include <string>

#include "modules/platform/apphost/app_host.h"
#include "modules/platform/io/vessa_errors.h"
#include "modules/platform/storage/storage_service.h"

namespace modules::vessa::storage {

// A model type with one instance for the process, loaded on first use through the attached host's storage service:
// from the hub's source of its name, or from a default source made and added for it.
//
//     class Settings final : public DataModelSingleton<Settings> { ... };
template <class T>
class DataModelSingleton : public DataModel {
public:
    static std::shared_ptr<T> Instance() {
        auto& instance = Slot();
        if (instance) return instance;
        const std::string identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        IStorageService& service = AttachedHost().storageService();
        DataSourcePointer source = service.dataSources().template GetDataSource<T>(identifier);
        if (!source) {
            source = service.dataSourceFactory().template CreateDefaultDataSource<T>(identifier);
            service.dataSources().Add(source);
        }
        source->Load();
        instance = source->template dataModelAs<T>();
        return instance;
    }

    // Takes the source out of the hub, saves and unloads it and forgets the instance: the next use loads it anew.
    void Close() override {
        const auto source = dataSource();  // kept alive past its removal from the hub, for the save
        if (source) AttachedHost().storageService().dataSources().Remove(*source);
        DataModel::Close();
        Slot().reset();
    }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static IAppHost& AttachedHost() {
        const auto host = AppHost::Instance();
        if (!host)
            throw InvalidOperationError("No application host is attached to load " +
                                        DataSourceUtilities::GetIdentifierFromType<T>());
        return *host;
    }
};

}  // namespace modules::vessa::storage
