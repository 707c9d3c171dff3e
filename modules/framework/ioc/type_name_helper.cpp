#include "modules/framework/ioc/type_name_helper.h"

namespace modules::general::ioc {

std::string TypeNameHelper::GetTypeDisplayName(Type type, bool fullName) {
    const std::string& name = type->name();
    if (fullName) return name;
    // Keeps the last segment of each dotted name, generic arguments included.
    std::string text;
    text.reserve(name.size());
    for (char c : name) {
        if (c == '.') {
            const auto start = text.find_last_of("<, ");
            text.erase(start == std::string::npos ? 0 : start + 1);
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<std::string> TypeNameHelper::GetTypeDisplayName(const Object& object, bool fullName) {
    if (!object) return std::nullopt;
    return GetTypeDisplayName(object.type(), fullName);
}

}  // namespace modules::general::ioc
