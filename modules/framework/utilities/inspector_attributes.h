#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/types/type_builder.h"

namespace modules::general {

// Notes on a described field for the tools that edit and check content: how to show it and what it names. The game
// itself never reads them.
struct InspectorAttribute {};

// A method shown as a button.
struct ButtonAttribute : InspectorAttribute {};

// An array whose slots are labelled by the values of an enumeration.
struct EnumArrayAttribute : InspectorAttribute {
    EnumArrayAttribute(std::string propertyName, const engine::TypeInfo& enumType)
        : PropertyName(std::move(propertyName)), EnumType(&enumType) {}
    std::string PropertyName;
    const engine::TypeInfo* EnumType;
};

// A text chosen from a list of names: given outright, or read from a type, either from the constants its description
// lists (an enumeration's names, in declared order) or from a static operation of it that returns the list.
class EnumAttribute : public InspectorAttribute {
public:
    using Entry = std::optional<std::string>;

    EnumAttribute() = default;
    explicit EnumAttribute(const engine::TypeInfo* listSourceClass);
    // An empty method name builds nothing yet.
    EnumAttribute(const engine::TypeInfo* listSourceClass, std::string listSourceMethod);
    explicit EnumAttribute(std::vector<std::string> names);
    // The text of each value, in order; an enumeration's value by its name.
    template <class T>
    requires(!std::is_same_v<T, std::string>) explicit EnumAttribute(const std::vector<T>& objects) {
        for (const T& object : objects) {
            if constexpr (std::is_enum_v<T>) {
                listForEnum_.emplace_back(engine::TypeOf<T>().EnumName(static_cast<std::int64_t>(object)));
            } else {
                listForEnum_.emplace_back(fmt::format("{}", object));
            }
        }
    }

    // The names, built again from the source type first when there is one.
    const std::vector<Entry>& ListForEnum();

    // The operation that a list's source type offers by the method's name.
    using ListSource = std::vector<Entry>();

private:
    void BuildFromFields();
    void BuildFromMethod();

    std::vector<Entry> listForEnum_;
    const engine::TypeInfo* listSourceClass_ = nullptr;
    std::optional<std::string> listSourceMethod_;
};

// An enumeration edited as a set of flags.
struct EnumFlagsAttribute : InspectorAttribute {};

// A field whose edits go through the property setter of that name.
struct PropertyValueAttribute : InspectorAttribute {
    explicit PropertyValueAttribute(std::string propertyName) : PropertyName(std::move(propertyName)) {}
    std::string PropertyName;
};

// A field that names a sorting layer.
struct SortingLayerAttribute : PropertyValueAttribute {
    using PropertyValueAttribute::PropertyValueAttribute;
};

// A text that links a resource of a type (any type when none is given).
struct ResourceLinkAttribute : InspectorAttribute {
    ResourceLinkAttribute() = default;
    explicit ResourceLinkAttribute(const engine::TypeInfo& type) : resourceType(&type) {}
    const engine::TypeInfo* resourceType = nullptr;
};

// A text that names a scene.
struct SceneNameAttribute : InspectorAttribute {};

// A vector drawn on one line.
struct VectorCompactAttribute : InspectorAttribute {};

// Marks a field that a derived description overrides; unlike the others it is no display hint.
struct OverrideAttribute {};

}  // namespace modules::general
