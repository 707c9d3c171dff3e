#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/platform/storage/data_model.h"

namespace modules::vessa::storage {

using DataSourcePointer = std::shared_ptr<IDataSource>;

class IDataSourceHub {
public:
    virtual ~IDataSourceHub() = default;
    // A source whose identifier is there already fails with InvalidOperationError.
    virtual void Add(DataSourcePointer source) = 0;
    virtual bool Contains(const std::string& identifier) const = 0;
    // Whether the entry under the source's identifier is that very source.
    virtual bool Contains(const IDataSource& source) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    // Only when Contains(source).
    virtual bool Remove(const IDataSource& source) = 0;
    virtual DataSourcePointer GetDataSource(const std::string& identifier) const = 0;
    // KeyNotFoundError when there is none.
    virtual IDataSource& operator[](const std::string& identifier) const = 0;
    virtual void Clear() = 0;
    virtual std::size_t count() const = 0;
    virtual std::vector<DataSourcePointer> sources() const = 0;
    // Run on every source; errors are collected and raised together as AggregateError "One or more exceptions
    // occurred in method 'SaveAll'." (or CloseAll, DeleteAll). A save that returns false is no error.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;

    // The source under the identifier (by default the model type's short name) as a source of T's models; none when
    // there is none, CastError "Unable to reinterpret a data source of type {0} as data source of type {1}" when its
    // models are of another type.
    template <class T>
    DataSourcePointer GetDataSource(const std::string& identifier) const {
        return CheckedOf(GetDataSource(identifier), general::ioc::TypeOf<T>());
    }
    template <class T>
    DataSourcePointer GetDataSource() const {
        return GetDataSource<T>(DataSourceUtilities::GetIdentifierFromType<T>());
    }

private:
    static DataSourcePointer CheckedOf(DataSourcePointer source, Type modelType);
};

// Every open data source of the application, by identifier.
class DataSourceHub final : public IDataSourceHub {
public:
    using IDataSourceHub::GetDataSource;
    void Add(DataSourcePointer source) override;
    bool Contains(const std::string& identifier) const override { return dataSources_.contains(identifier); }
    bool Contains(const IDataSource& source) const override;
    bool Remove(const std::string& identifier) override { return dataSources_.erase(identifier) != 0; }
    bool Remove(const IDataSource& source) override;
    DataSourcePointer GetDataSource(const std::string& identifier) const override;
    IDataSource& operator[](const std::string& identifier) const override;
    void Clear() override { dataSources_.clear(); }
    std::size_t count() const override { return dataSources_.size(); }
    std::vector<DataSourcePointer> sources() const override;
    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

private:
    template <class Operation>
    void EnumerateSafety(const char* name, Operation operation);

    std::map<std::string, DataSourcePointer> dataSources_;
};

}  // namespace modules::vessa::storage
