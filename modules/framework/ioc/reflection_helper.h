#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types/type_info.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/object.h"

namespace modules::general::reflection {

// Reaches members of a described type by name: its described fields on an object, and its named static operations.
// Modules that read another module's objects by name use it instead of compile-time access.
class ReflectionHelper {
public:
    // The field's description, or null when the type is null or has no such field.
    static const engine::FieldInfo* GetFieldInfo(ioc::Type type, std::string_view name);

    // The field's value, or none when there is no such field; a field of another type is a cast error.
    template <class T>
    static std::optional<T> GetFieldValue(ioc::Type type, const void* object, std::string_view name) {
        const auto* field = Checked<T>(type, object, name);
        if (!field) return std::nullopt;
        return *static_cast<const T*>(type->FieldIn(object, *field));
    }
    // Writes the field when it exists; a field of another type is a cast error.
    template <class T>
    static void SetFieldValue(ioc::Type type, void* object, std::string_view name, T value) {
        if (const auto* field = Checked<T>(type, object, name)) *static_cast<T*>(type->FieldIn(object, *field)) = std::move(value);
    }

    // The named static operation of that signature, or null (or a cast error when asked to throw).
    template <class Signature>
    static std::function<Signature> CreateDelegateToMethod(ioc::Type type, std::string_view name, bool throwOnBindFailure) {
        if (type) {
            if (const auto* operation = type->Operation<Signature>(name)) return *operation;
        }
        if (throwOnBindFailure) throw CastError("Cannot bind to the target method " + std::string(name) + ".");
        return {};
    }

private:
    template <class T>
    static const engine::FieldInfo* Checked(ioc::Type type, const void* object, std::string_view name) {
        const auto* field = object ? GetFieldInfo(type, name) : nullptr;
        if (field && field->type != &engine::TypeOf<T>()) {
            throw CastError("Unable to cast object of type '" + field->type->name() + "' to type '" +
                            engine::TypeOf<T>().name() + "'.");
        }
        return field;
    }
};

}  // namespace modules::general::reflection
