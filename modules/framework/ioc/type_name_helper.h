#pragma once

#include <optional>
#include <string>

#include "modules/framework/ioc/object.h"

namespace modules::general::ioc {

// Writes type names the way the framework's messages show them: namespace-qualified ("Modules.General.Ioc.
// ServiceContainer"), built-in types by their short names ("int", "string"), generic arguments in angle brackets
// separated by a comma and a blank.
class TypeNameHelper {
public:
    static std::string GetTypeDisplayName(Type type, bool fullName = true);
    // The name of the object's run-time type; none for a null object.
    static std::optional<std::string> GetTypeDisplayName(const Object& object, bool fullName = true);
};

}  // namespace modules::general::ioc
