#include "modules/framework/ioc/reflection_helper.h"

#include <deque>
#include <mutex>

namespace modules::general::reflection {
namespace {

// Registered once per type at start and read from then on; the lock keeps a late registration safe.
struct PropertyTable {
    std::mutex lock;
    std::deque<PropertyInfo> properties;  // a deque, so that descriptions handed out stay where they are
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

}  // namespace

const engine::FieldInfo* ReflectionHelper::GetFieldInfo(ioc::Type type, std::string_view name) {
    return type ? type->Field(name) : nullptr;
}

void ReflectionHelper::AddProperty(PropertyInfo property) {
    auto& table = Properties();
    const std::lock_guard lock(table.lock);
    for (auto& known : table.properties) {
        if (known.owner == property.owner && known.name == property.name) {
            known = std::move(property);
            return;
        }
    }
    table.properties.push_back(std::move(property));
}

const PropertyInfo* ReflectionHelper::GetPropertyInfo(ioc::Type type, std::string_view name) {
    if (!type) return nullptr;
    auto& table = Properties();
    const std::lock_guard lock(table.lock);
    for (const auto& property : table.properties) {
        if (property.name == name && type->DerivesFrom(*property.owner)) return &property;
    }
    return nullptr;
}

}  // namespace modules::general::reflection
