#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ecs/entity.h"

namespace engine {
class TypeInfo;
}

namespace engine::ecs {

struct FieldValue;
using FieldList = std::vector<FieldValue>;
// Named values in the order the schema declares them.
using FieldRecord = std::vector<std::pair<std::string, FieldValue>>;

// A value record that its type description writes out; it points into the component, so it is read at once.
struct DescribedValue {
    const TypeInfo* type = nullptr;
    const void* object = nullptr;
    std::string_view name;  // what a record that nothing describes is shown as
};

// One plain value of a component's field, as development tools show the entity model: numbers, booleans, texts,
// enumerators by name, lists and small records of such. What a field only points at (an entity, a node, an asset, a
// shared record) is a short text naming it, or null when it points at nothing.
struct FieldValue {
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, FieldList, FieldRecord, DescribedValue> value;
};

// The plain fields of each component of one entity, by component name in index order.
using EntityFields = std::vector<std::pair<std::string_view, FieldRecord>>;

// "Car 12", the entity's context and creation index, or null for an empty reference.
FieldValue EntityField(const Entity* entity);
// An enumerator's name, or its number when it has none (a combination of flags).
FieldValue EnumField(std::string_view name, std::int64_t number);
// The name of what a reference points at, or null when it points at nothing.
FieldValue ReferenceField(bool present, std::string_view name);
// A key of a map as text: a text as it is, anything else as it would be shown.
std::string KeyText(const FieldValue& key);

template <class List, class Write>
FieldValue ListField(const std::shared_ptr<List>& list, Write write) {
    if (!list) return {nullptr};
    FieldList items;
    for (const auto& item : *list) items.push_back(write(item));
    return {std::move(items)};
}

template <class Map, class WriteKey, class WriteValue>
FieldValue MapField(const std::shared_ptr<Map>& map, WriteKey writeKey, WriteValue writeValue) {
    if (!map) return {nullptr};
    FieldRecord entries;
    for (const auto& [key, value] : *map) entries.emplace_back(KeyText(writeKey(key)), writeValue(value));
    return {std::move(entries)};
}

// The live entities of a context in the order they were made, each as the plain fields of its components, as
// `componentFields` writes one component; with a component name, only the entities that have it. Throws
// std::out_of_range for a component name that the context lacks.
template <class C, class E>
std::vector<EntityFields> LiveEntityFields(C& context, std::string_view component,
                                           FieldRecord (*componentFields)(const E& entity, int index)) {
    std::optional<int> only;
    if (!component.empty()) {
        for (int index = 0; index < context.totalComponents(); ++index) {
            if (context.ComponentName(index) == component) only = index;
        }
        if (!only) throw std::out_of_range(context.ToString() + " has no component " + std::string(component));
    }
    std::vector<Ref<E>> buffer;
    std::vector<EntityFields> entities;
    for (const auto& entity : context.GetEntities(buffer)) {
        if (only && !entity->HasComponent(*only)) continue;
        auto& fields = entities.emplace_back();
        for (const int index : entity->GetComponentIndices()) {
            fields.emplace_back(context.ComponentName(index), componentFields(*entity, index));
        }
    }
    return entities;
}

}  // namespace engine::ecs
