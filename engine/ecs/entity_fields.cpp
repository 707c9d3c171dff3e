#include "engine/ecs/entity_fields.h"

#include "engine/ecs/context.h"

namespace engine::ecs {

FieldValue EntityField(const Entity* entity) {
    if (!entity) return {nullptr};
    const ContextBase* context = entity->entityContext();
    std::string text =
        (context ? context->ToString() : std::string("Entity")) + " " + std::to_string(entity->creationIndex());
    if (!entity->entityEnabled()) text += " (destroyed)";
    return {std::move(text)};
}

FieldValue EnumField(std::string_view name, std::int64_t number) {
    if (name.empty()) return {number};
    return {std::string(name)};
}

FieldValue ReferenceField(bool present, std::string_view name) {
    if (!present) return {nullptr};
    return {std::string(name)};
}

std::string KeyText(const FieldValue& key) {
    if (const auto* text = std::get_if<std::string>(&key.value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&key.value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&key.value)) return *flag ? "true" : "false";
    if (const auto* real = std::get_if<double>(&key.value)) return std::to_string(*real);
    return "null";
}

}  // namespace engine::ecs
