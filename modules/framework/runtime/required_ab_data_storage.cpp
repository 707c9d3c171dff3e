/*
 * Stores test data types by registered name and looks the names up in the type registry only when
 * the types are asked for.
 */
#include "modules/framework/runtime/required_ab_data_storage.h"

#include <algorithm>

#include "engine/types/type_registry.h"

namespace modules::general {

void RequiredAbDataStorage::Describe(engine::TypeBuilder<RequiredAbDataStorage>& type) {
    type.Name("RequiredAbDataStorage")
        .Constructor<>()
        .Field("requiredAbDataClasses", &RequiredAbDataStorage::requiredAbDataClasses);
}

void RequiredAbDataStorage::AddTestData(const engine::TypeInfo& type) {
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), type.name()) ==
        requiredAbDataClasses.end()) {
        requiredAbDataClasses.push_back(type.name());
    }
}

void RequiredAbDataStorage::RemoveTestData(const engine::TypeInfo& type) {
    // Removes every equal entry, and does nothing when the name is absent.
    std::erase(requiredAbDataClasses, type.name());
}

std::vector<const engine::TypeInfo*> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<const engine::TypeInfo*> types;
    // The result has one entry per stored name, so callers must check each pointer for null.
    for (const auto& name : requiredAbDataClasses) types.push_back(engine::Types().Find(name));
    return types;
}

}  // namespace modules::general
