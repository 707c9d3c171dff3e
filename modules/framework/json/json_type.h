#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace modules::general::compact_json {

class Type;
class RecordInfo;
using TypePtr = std::shared_ptr<const Type>;

enum class TypeKind {
    Any,
    Bool,
    Char,
    String,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Enum,
    Guid,
    List,
    Array,
    Dictionary,
    Record,
    DateTime,
    AnimationCurve,
    Keyframe,
};

// The member names of an enumeration that JSON text may carry, with their values. Made once per enumeration and
// kept for the process (see JsonEnumInfo in json_traits.h).
class EnumInfo {
public:
    struct Member {
        std::string name;
        std::int64_t value;
    };

    EnumInfo(std::string name, std::vector<Member> members, TypeKind underlying, bool flags);
    EnumInfo(const EnumInfo&) = delete;
    EnumInfo& operator=(const EnumInfo&) = delete;

    template <class E>
    static std::unique_ptr<EnumInfo> Of(std::string name, std::initializer_list<std::pair<std::string_view, E>> members,
                                        bool flags = false);

    const std::string& name() const { return name_; }
    const std::vector<Member>& members() const { return members_; }
    TypeKind underlying() const { return underlying_; }
    bool flags() const { return flags_; }
    const TypePtr& type() const { return type_; }

    // The member name of a value; for a flags enumeration a combination is its names joined by ", ". A value that is
    // no member (nor combination) is its decimal text.
    std::string NameOf(std::int64_t value) const;
    // The value of a member name (or, for flags, of names joined by commas) or of a decimal text.
    std::optional<std::int64_t> ValueOf(std::string_view text) const;

private:
    std::string name_;
    std::vector<Member> members_;
    TypeKind underlying_;
    bool flags_;
    TypePtr type_;
};

// What the reader is asked to make of a value, and the exact type of a value that it made. Primitive types are shared
// singletons; containers name their element, key and value types.
class Type {
public:
    static const TypePtr& Of(TypeKind primitive);
    static const TypePtr& Any() { return Of(TypeKind::Any); }
    static TypePtr ListOf(TypePtr element);
    static TypePtr ArrayOf(TypePtr element);
    // The dictionary that the reader makes of an object when asked for any type: string keys, values of any type.
    static const TypePtr& DefaultDictionary();
    // A dictionary type lacking its key or value type is refused by the reader.
    static TypePtr DictionaryOf(TypePtr key, TypePtr value);

    TypeKind kind() const { return kind_; }
    const TypePtr& element() const { return element_; }
    const TypePtr& key() const { return key_; }
    const TypePtr& value() const { return value_; }
    const EnumInfo* enumInfo() const { return enum_; }
    const RecordInfo* record() const { return record_; }

    bool IsInteger() const;
    // Whether none is a value of this type (strings, containers, records and any-type are references).
    bool IsNullable() const;
    // "int", "string", "List<float>", "Dictionary<string, object>", or the enumeration's or record's own name.
    std::string name() const;

    friend bool operator==(const Type& a, const Type& b);

    Type(TypeKind kind, TypePtr element, TypePtr key, TypePtr value, const EnumInfo* enumInfo,
         const RecordInfo* record);

private:
    TypeKind kind_;
    TypePtr element_, key_, value_;
    const EnumInfo* enum_ = nullptr;
    const RecordInfo* record_ = nullptr;
};

template <class E>
std::unique_ptr<EnumInfo> EnumInfo::Of(std::string name, std::initializer_list<std::pair<std::string_view, E>> members,
                                       bool flags) {
    using U = std::underlying_type_t<E>;
    std::vector<Member> list;
    list.reserve(members.size());
    for (const auto& [memberName, value] : members) {
        list.push_back({std::string(memberName), static_cast<std::int64_t>(static_cast<U>(value))});
    }
    TypeKind underlying = TypeKind::Int32;
    if constexpr (sizeof(U) == 1) underlying = std::is_signed_v<U> ? TypeKind::Int8 : TypeKind::UInt8;
    if constexpr (sizeof(U) == 2) underlying = std::is_signed_v<U> ? TypeKind::Int16 : TypeKind::UInt16;
    if constexpr (sizeof(U) == 4) underlying = std::is_signed_v<U> ? TypeKind::Int32 : TypeKind::UInt32;
    if constexpr (sizeof(U) == 8) underlying = std::is_signed_v<U> ? TypeKind::Int64 : TypeKind::UInt64;
    return std::make_unique<EnumInfo>(std::move(name), std::move(list), underlying, flags);
}

}  // namespace modules::general::compact_json
