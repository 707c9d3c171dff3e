/*
 * Maps C++ types to the JSON value model at compile time: each specialization pairs a type
 * descriptor with the conversions into and out of Value. TypeOf, ToValue and FromValue only
 * forward to the matching specialization, and those for lists, maps, optionals and shared pointers
 * call the one of their inner type, so nested types are resolved by the compiler. Reading relies
 * on the value already having the right type: numbers are narrowed without a range check, and an
 * accessor that can't convert the kind throws. Types with an engine description go through the
 * described-type functions instead.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/math.h"
#include "engine/types/type_registry.h"
#include "modules/framework/json/json_described.h"
#include "modules/framework/json/json_value.h"

namespace modules::general::compact_json {

// How a C++ type meets the JSON value model: its type descriptor, and the conversions to and from a value of that
// type. Provided for bool, the integer and floating kinds, char32_t (a character), std::string, Guid, DateTime, curves
// and curve keys, Value (the any-type), described records and enumerations, the engine's vectors and colours, and
// std::vector (a list), std::map (a dictionary), std::optional and std::shared_ptr (none or the value) of those.
template <class T, class Enable = void>
struct Traits;

template <class T>
const TypePtr& TypeOf() {
    return Traits<T>::GetType();
}

template <class T>
Value ToValue(const T& value) {
    return Traits<T>::ToValue(value);
}

// The C++ value of a JSON value of exactly the type TypeOf<T>() (the reader's result, or a value built for it).
template <class T>
T FromValue(const Value& value) {
    return Traits<T>::FromValue(value);
}

template <>
struct Traits<bool> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::Bool); }
    static Value ToValue(bool value) { return value; }
    static bool FromValue(const Value& value) { return value.AsBool(); }
};

template <>
struct Traits<char32_t> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::Char); }
    static Value ToValue(char32_t value) { return Value::Char(value); }
    static char32_t FromValue(const Value& value) { return value.AsChar(); }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
         !std::is_same_v<T, char32_t> && !std::is_same_v<T, long double>) struct Traits<T> {
    // The kind follows from size and signedness, not from the type's name, so std::uint16_t gives
    // UInt16, while long gives Int32 where it has 4 bytes and Int64 where it has 8.
    static constexpr TypeKind kKind = std::is_floating_point_v<T>
                                          ? (sizeof(T) == 4 ? TypeKind::Float : TypeKind::Double)
                                      : sizeof(T) == 1 ? (std::is_signed_v<T> ? TypeKind::Int8 : TypeKind::UInt8)
                                      : sizeof(T) == 2 ? (std::is_signed_v<T> ? TypeKind::Int16 : TypeKind::UInt16)
                                      : sizeof(T) == 4 ? (std::is_signed_v<T> ? TypeKind::Int32 : TypeKind::UInt32)
                                                       : (std::is_signed_v<T> ? TypeKind::Int64 : TypeKind::UInt64);
    static const TypePtr& GetType() { return Type::Of(kKind); }
    static Value ToValue(T value) { return Value(value); }
    // Reads through the widest accessor of its family and then narrows with a plain cast. The
    // value must therefore fit T: 300 read as an 8-bit unsigned integer would come out as 44.
    static T FromValue(const Value& value) {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(value.AsDouble());
        else if constexpr (std::is_signed_v<T>)
            return static_cast<T>(value.AsInt64());
        else
            return static_cast<T>(value.AsUInt64());
    }
};

template <>
struct Traits<std::string> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::String); }
    static Value ToValue(const std::string& value) { return value; }
    // Null becomes an empty string here, and ToValue writes that back as a string, not as null.
    // Use std::optional<std::string> where the difference matters.
    static std::string FromValue(const Value& value) { return value.isNull() ? std::string() : value.AsString(); }
};

template <>
struct Traits<Value> {
    static const TypePtr& GetType() { return Type::Any(); }
    static Value ToValue(const Value& value) { return value; }
    static Value FromValue(const Value& value) { return value; }
};

template <>
struct Traits<engine::Guid> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::Guid); }
    static Value ToValue(const engine::Guid& value) { return value; }
    // Null is not accepted: AsGuid throws for every kind but Guid. The date-time and curve key
    // conversions below behave the same way, in line with Type::IsNullable, which is false for all
    // three.
    static engine::Guid FromValue(const Value& value) { return value.AsGuid(); }
};

template <>
struct Traits<DateTime> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::DateTime); }
    static Value ToValue(const DateTime& value) { return value; }
    static DateTime FromValue(const Value& value) { return value.AsDateTime(); }
};

template <>
struct Traits<Keyframe> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::Keyframe); }
    static Value ToValue(const Keyframe& value) { return value; }
    static Keyframe FromValue(const Value& value) { return value.AsKeyframe(); }
};

template <>
struct Traits<AnimationCurve> {
    static const TypePtr& GetType() { return Type::Of(TypeKind::AnimationCurve); }
    static Value ToValue(const AnimationCurve& value) { return value; }
    static AnimationCurve FromValue(const Value& value) {
        return value.isNull() ? AnimationCurve{} : value.AsAnimationCurve();
    }
};

template <class T>
struct Traits<std::vector<T>> {
    static const TypePtr& GetType() {
        // ListOf allocates a new descriptor on every call, so one is kept per element type and
        // handed out by reference.
        static const TypePtr type = Type::ListOf(Traits<T>::GetType());
        return type;
    }
    static Value ToValue(const std::vector<T>& list) {
        std::vector<Value> items;
        items.reserve(list.size());
        for (const auto& item : list) items.push_back(Traits<T>::ToValue(item));
        // Value::List wraps the element type in a list type itself. Passing GetType() here would
        // describe a list of lists.
        return Value::List(std::move(items), Traits<T>::GetType());
    }
    static std::vector<T> FromValue(const Value& value) {
        std::vector<T> list;
        if (value.isNull()) return list;
        list.reserve(value.items().size());
        for (const auto& item : value.items()) list.push_back(Traits<T>::FromValue(item));
        return list;
    }
};

template <class K, class V>
struct Traits<std::map<K, V>> {
    static const TypePtr& GetType() {
        static const TypePtr type = Type::DictionaryOf(Traits<K>::GetType(), Traits<V>::GetType());
        return type;
    }
    static Value ToValue(const std::map<K, V>& map) {
        // Unlike Value::List, Value::Dictionary takes the complete dictionary type. The entries
        // are then added in the map's sorted key order, so a dictionary read as "b", "a" and
        // converted back comes out as "a", "b".
        Value dictionary = Value::Dictionary(GetType());
        for (const auto& [key, value] : map) dictionary.Set(Traits<K>::ToValue(key), Traits<V>::ToValue(value));
        return dictionary;
    }
    static std::map<K, V> FromValue(const Value& value) {
        std::map<K, V> map;
        if (value.isNull()) return map;
        for (const auto& [key, item] : value.entries()) {
            // If two keys convert to the same K, the later entry wins.
            map.insert_or_assign(Traits<K>::FromValue(key), Traits<V>::FromValue(item));
        }
        return map;
    }
};

template <class T>
struct Traits<std::optional<T>> {
    // The descriptor is that of T itself: an optional int is described as plain "int", for which
    // IsNullable() is false. Only the value, null or not, carries the absence.
    static const TypePtr& GetType() { return Traits<T>::GetType(); }
    static Value ToValue(const std::optional<T>& value) { return value ? Traits<T>::ToValue(*value) : Value(); }
    static std::optional<T> FromValue(const Value& value) {
        // Null has to be caught before T's own conversion, which may throw on it (Guid) or turn it
        // into an ordinary empty value (string).
        if (value.isNull()) return std::nullopt;
        return Traits<T>::FromValue(value);
    }
};

template <class T>
struct Traits<std::shared_ptr<T>> {
    // The const is removed so that a pointer to const T finds the specialization of T; the exact
    // ones, such as Traits<std::string>, don't match a const type.
    static const TypePtr& GetType() { return Traits<std::remove_const_t<T>>::GetType(); }
    static Value ToValue(const std::shared_ptr<T>& value) {
        return value ? Traits<std::remove_const_t<T>>::ToValue(*value) : Value();
    }
    static std::shared_ptr<T> FromValue(const Value& value) {
        if (value.isNull()) return nullptr;
        // Each read makes a new object. Two pointers that shared one object when written come back
        // as two separate, equal copies.
        return std::make_shared<T>(Traits<std::remove_const_t<T>>::FromValue(value));
    }
};

// Records and enumerations that the engine's type descriptions know (a static Describe, or a free one found by
// argument lookup), and the engine's value kinds: described once, written and read through that description.
template <class T>
concept DescribedType = engine::HasDescribeMember<T> || engine::HasDescribeFunction<T> ||
    std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Vec4> ||
    std::is_same_v<T, engine::Color> || std::is_same_v<T, engine::Rect>;

template <DescribedType T>
struct Traits<T> {
    // Types with their own Describe are added to the engine's registry on use; the vector, colour
    // and rectangle types have none and are looked up with engine::TypeOf, which is not the TypeOf
    // of this namespace.
    static const engine::TypeInfo& Info() {
        if constexpr (engine::HasDescribeMember<T> || engine::HasDescribeFunction<T>)
            return engine::Types().Add<T>();
        else
            return engine::TypeOf<T>();
    }
    static const TypePtr& GetType() {
        static const TypePtr type = TypeOfDescribed(Info());
        return type;
    }
    static Value ToValue(const T& value) { return ToValueDescribed(Info(), &value); }
    static T FromValue(const Value& value) {
        // T must be default-constructible, because the described reader fills an existing object
        // through its address. It learns the layout only from Info(), so both must be for the same
        // T.
        T result{};
        FromValueDescribed(Info(), &result, value);
        return result;
    }
};

}  // namespace modules::general::compact_json
