#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types/type_info.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/object.h"

namespace modules::general::reflection {

// A property that modules reach by name: read through its getter and, when it is writable, written through its
// setter, on an object of the type that declared it (or of a type derived from it).
struct PropertyInfo {
    std::string name;
    ioc::Type owner = nullptr;
    const engine::TypeInfo* valueType = nullptr;
    std::function<std::any(const void* object)> get;
    std::function<void(void* object, std::any value)> set;  // empty for a read-only property
};

// Reaches members of a described type by name: its described fields and its registered properties on an object, and
// its named static operations. Modules that read another module's objects by name use it instead of compile-time
// access; a type whose properties are read that way registers them once with DescribeProperty.
class ReflectionHelper {
public:
    template <class C, class T>
    static void DescribeProperty(std::string name, T (C::*getter)() const, void (C::*setter)(T) = nullptr) {
        PropertyInfo property{
            std::move(name),
            ioc::TypeOf<C>(),
            &engine::TypeOf<T>(),
            [getter](const void* object) { return std::any((static_cast<const C*>(object)->*getter)()); },
            {}};
        if (setter) {
            property.set = [setter](void* object, std::any value) {
                (static_cast<C*>(object)->*setter)(std::any_cast<T>(std::move(value)));
            };
        }
        AddProperty(std::move(property));
    }

    // The property's description, or null when the type is null or has no such property.
    static const PropertyInfo* GetPropertyInfo(ioc::Type type, std::string_view name);
    // The property's value, or none when there is no such property; a property of another type is a cast error.
    template <class T>
    static std::optional<T> GetPropertyValue(ioc::Type type, const void* object, std::string_view name) {
        const auto* property = CheckedProperty<T>(type, object, name);
        if (!property) return std::nullopt;
        return std::any_cast<T>(property->get(type->Cast(const_cast<void*>(object), *property->owner)));
    }
    // Writes the property when it exists and is writable; a property of another type is a cast error.
    template <class T>
    static void SetPropertyValue(ioc::Type type, void* object, std::string_view name, T value) {
        const auto* property = CheckedProperty<T>(type, object, name);
        if (property && property->set) property->set(type->Cast(object, *property->owner), std::any(std::move(value)));
    }
    // A callable bound to the property's getter (or setter) on the object, or null when there is none of that type
    // (a cast error instead when asked to throw).
    template <class T>
    static std::function<T()> CreateDelegateToPropertyGet(ioc::Type type, const void* object, std::string_view name,
                                                          bool throwOnBindFailure) {
        const auto* property = Bindable<T>(type, object, name, false, throwOnBindFailure);
        if (!property) return {};
        const void* target = type->Cast(const_cast<void*>(object), *property->owner);
        return [get = property->get, target] { return std::any_cast<T>(get(target)); };
    }
    template <class T>
    static std::function<void(T)> CreateDelegateToPropertySet(ioc::Type type, void* object, std::string_view name,
                                                              bool throwOnBindFailure) {
        const auto* property = Bindable<T>(type, object, name, true, throwOnBindFailure);
        if (!property) return {};
        void* target = type->Cast(object, *property->owner);
        return [set = property->set, target](T value) { set(target, std::any(std::move(value))); };
    }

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
        if (const auto* field = Checked<T>(type, object, name))
            *static_cast<T*>(type->FieldIn(object, *field)) = std::move(value);
    }

    // The named static operation of that signature, or null (or a cast error when asked to throw).
    template <class Signature>
    static std::function<Signature> CreateDelegateToMethod(ioc::Type type, std::string_view name,
                                                           bool throwOnBindFailure) {
        if (type) {
            if (const auto* operation = type->Operation<Signature>(name)) return *operation;
        }
        if (throwOnBindFailure) throw CastError("Cannot bind to the target method " + std::string(name) + ".");
        return {};
    }

private:
    static void AddProperty(PropertyInfo property);

    template <class T>
    static const PropertyInfo* CheckedProperty(ioc::Type type, const void* object, std::string_view name) {
        const auto* property = object ? GetPropertyInfo(type, name) : nullptr;
        if (property && property->valueType != &engine::TypeOf<T>()) {
            throw CastError("Unable to cast object of type '" + property->valueType->name() + "' to type '" +
                            engine::TypeOf<T>().name() + "'.");
        }
        return property;
    }
    template <class T>
    static const PropertyInfo* Bindable(ioc::Type type, const void* object, std::string_view name, bool setter,
                                        bool throwOnBindFailure) {
        const auto* property = object ? GetPropertyInfo(type, name) : nullptr;
        if (property && property->valueType == &engine::TypeOf<T>() && (!setter || property->set)) return property;
        if (throwOnBindFailure) throw CastError("Cannot bind to the target method " + std::string(name) + ".");
        return nullptr;
    }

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
