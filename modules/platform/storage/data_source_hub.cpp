/*
 * Keeps shared data sources in a map sorted by identifier and runs bulk save, close and delete
 * over them. Looking up an unknown identifier gives null from GetDataSource and an exception from
 * operator[]. The overloads that take a source also compare addresses, so another source under the
 * same identifier does not match. The bulk operations go through EnumerateSafety, which carries on
 * past a failing source and raises the collected errors at the end.
 */
#include "modules/platform/storage/data_source_hub.h"

#include "modules/platform/io/vessa_errors.h"

namespace modules::vessa::storage {

// Null passes straight through, so a typed lookup of an unknown identifier gives null and not a
// CastError. The types must be equal: a source of a derived model type is rejected as well.
DataSourcePointer IDataSourceHub::CheckedOf(DataSourcePointer source, Type modelType) {
    if (!source || source->dataModelType() == modelType) return source;
    throw CastError("Unable to reinterpret a data source of type " + source->typeName() + " as data source of type " +
                    modelType->name());
}

void DataSourceHub::Add(DataSourcePointer source) {
    // Copied before the move below, because the error message still needs it once source has been
    // handed over. The source must not be null.
    const std::string identifier = source->identifier();
    if (!dataSources_.emplace(identifier, std::move(source)).second) {
        throw InvalidOperationError("An item with the same key has already been added. Key: " + identifier);
    }
}

bool DataSourceHub::Contains(const IDataSource& source) const {
    const auto found = dataSources_.find(source.identifier());
    return found != dataSources_.end() && found->second.get() == &source;
}

bool DataSourceHub::Remove(const IDataSource& source) {
    if (!Contains(source)) return false;
    dataSources_.erase(source.identifier());
    return true;
}

DataSourcePointer DataSourceHub::GetDataSource(const std::string& identifier) const {
    const auto found = dataSources_.find(identifier);
    return found == dataSources_.end() ? nullptr : found->second;
}

IDataSource& DataSourceHub::operator[](const std::string& identifier) const {
    const auto found = dataSources_.find(identifier);
    if (found == dataSources_.end()) {
        throw KeyNotFoundError("The given key '" + identifier + "' was not present in the dictionary.");
    }
    return *found->second;
}

std::vector<DataSourcePointer> DataSourceHub::sources() const {
    std::vector<DataSourcePointer> all;
    // The copies share ownership, so a caller may add or remove hub entries while walking the
    // result.
    for (const auto& [identifier, source] : dataSources_) all.push_back(source);
    return all;
}

template <class Operation>
void DataSourceHub::EnumerateSafety(const char* name, Operation operation) {
    std::vector<std::exception_ptr> errors;
    // This walks the live map, so the operation must not remove the source it is running on from
    // the hub. If the second of three sources throws, the third still runs and the AggregateError
    // carries one exception.
    for (const auto& [identifier, source] : dataSources_) {
        try {
            operation(*source);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw AggregateError(std::string("One or more exceptions occurred in method '") + name + "'.",
                             std::move(errors));
    }
}

void DataSourceHub::SaveAll() {
    EnumerateSafety("SaveAll", [](IDataSource& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    EnumerateSafety("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    EnumerateSafety("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

}  // namespace modules::vessa::storage
