#include "modules/framework/ioc/reflection_helper.h"

namespace modules::general::reflection {

const engine::FieldInfo* ReflectionHelper::GetFieldInfo(ioc::Type type, std::string_view name) {
    return type ? type->Field(name) : nullptr;
}

}  // namespace modules::general::reflection
