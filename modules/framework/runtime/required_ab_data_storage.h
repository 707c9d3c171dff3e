#pragma once

#include <string>
#include <vector>

#include "engine/types/type_builder.h"

namespace modules::general {

// Marks a service's field that holds A/B test data the service cannot start without (its sampling rules, its popup
// texts), so that the A/B test service asks for that data's class too. It says nothing more than that.
struct RequiredAbData {};

// The A/B test data classes that every build asks for, by display name, kept in a settings asset (found in the
// content by its type name) and added to those that the A/B test service requests.
class RequiredAbDataStorage {
public:
    std::vector<std::string> requiredAbDataClasses;

    void AddTestData(const engine::TypeInfo& type);
    void RemoveTestData(const engine::TypeInfo& type);
    // Each name's type in order; none for a name that no registration describes.
    std::vector<const engine::TypeInfo*> GetAllTestDataTypes() const;

    static void Describe(engine::TypeBuilder<RequiredAbDataStorage>& type);
};

}  // namespace modules::general
