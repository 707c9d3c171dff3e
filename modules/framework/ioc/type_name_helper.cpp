#include "modules/framework/ioc/type_name_helper.h"

namespace modules::general::ioc {

std::string TypeNameHelper::GetTypeDisplayName(Type type, bool fullName) {
    const std::string& name = type->name();
    std::string text = name;
    if (!fullName) {
        const auto dot = name.rfind('.');
        if (dot != std::string::npos) text = name.substr(dot + 1);
    }
    const auto arguments = type->genericArguments();
    if (!arguments.empty()) {
        text += '<';
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (i > 0) text += ", ";
            text += GetTypeDisplayName(arguments[i], fullName);
        }
        text += '>';
    }
    return text;
}

std::optional<std::string> TypeNameHelper::GetTypeDisplayName(const Object& object, bool fullName) {
    if (!object) return std::nullopt;
    return GetTypeDisplayName(object.type(), fullName);
}

}  // namespace modules::general::ioc
