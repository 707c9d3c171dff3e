#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/random.h"
#include "engine/tween/animation_curve.h"
#include "modules/framework/json/json_type.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::general::compact_json {

class Value;

// Curves are the engine's keyframed float curves; JSON writes their keys through converters.
using Keyframe = engine::Keyframe;
using AnimationCurve = engine::AnimationCurve;

// A public field of a record type: its name, its type and the value a fresh record holds in it.
struct FieldInfo;

// The shape of a record type that the writer and reader can handle: its name and its fields, its own in declaration
// order before the inherited ones. Made once per type and kept for the process (see json_traits.h).
class RecordInfo {
public:
    RecordInfo();
    RecordInfo(std::string name, std::vector<FieldInfo> fields);
    RecordInfo(const RecordInfo&) = delete;
    RecordInfo& operator=(const RecordInfo&) = delete;
    ~RecordInfo();

    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const TypePtr& type() const { return type_; }
    // The index of the field of that name, or -1.
    int Find(std::string_view fieldName) const;
    // Gives a record made empty its name and fields, once: a record type's fields may name the type itself, so its
    // identity exists before its fields are known.
    void Define(std::string name, std::vector<FieldInfo> fields);

private:
    std::string name_;
    std::vector<FieldInfo> fields_;
    TypePtr type_;
};

// A value of the JSON writer and reader: none, a bool, a character, a string, a number of a given width, an
// enumeration member, a GUID, a date-time, a curve or curve key, a list or array, a dictionary or a record. Lists,
// dictionaries and records are shared by reference, as the objects they stand for are.
class Value {
public:
    enum class Kind {
        Null,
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
        DateTime,
        AnimationCurve,
        Keyframe,
        List,
        Dictionary,
        Record,
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : kind_(Kind::Bool), data_(value) {}
    Value(std::string value) : kind_(Kind::String), data_(std::move(value)) {}
    Value(std::string_view value) : Value(std::string(value)) {}
    Value(const char* value) : Value(std::string(value)) {}
    Value(std::int8_t value) : kind_(Kind::Int8), data_(std::int64_t{value}) {}
    Value(std::uint8_t value) : kind_(Kind::UInt8), data_(std::uint64_t{value}) {}
    Value(std::int16_t value) : kind_(Kind::Int16), data_(std::int64_t{value}) {}
    Value(std::uint16_t value) : kind_(Kind::UInt16), data_(std::uint64_t{value}) {}
    Value(std::int32_t value) : kind_(Kind::Int32), data_(std::int64_t{value}) {}
    Value(std::uint32_t value) : kind_(Kind::UInt32), data_(std::uint64_t{value}) {}
    Value(long value) : kind_(Kind::Int64), data_(std::int64_t{value}) {}
    Value(unsigned long value) : kind_(Kind::UInt64), data_(std::uint64_t{value}) {}
    Value(long long value) : kind_(Kind::Int64), data_(std::int64_t{value}) {}
    Value(unsigned long long value) : kind_(Kind::UInt64), data_(std::uint64_t{value}) {}
    Value(float value) : kind_(Kind::Float), data_(value) {}
    Value(double value) : kind_(Kind::Double), data_(value) {}
    Value(engine::Guid value) : kind_(Kind::Guid), data_(value) {}
    Value(general::DateTime value) : kind_(Kind::DateTime), data_(value) {}
    Value(const compact_json::Keyframe& value) : kind_(Kind::Keyframe), data_(value) {}
    Value(compact_json::AnimationCurve value);

    static Value Char(char32_t codePoint);
    static Value Enum(const EnumInfo& info, std::int64_t value);
    // A growable list (a typed list when read for a list type) or a fixed array; elements of the given type.
    static Value List(std::vector<Value> items = {}, TypePtr elementType = Type::Any());
    static Value Array(std::vector<Value> items = {}, TypePtr elementType = Type::Any());
    // A dictionary that keeps its keys in insertion order; string keys and values of any type unless told.
    static Value Dictionary(TypePtr type = Type::DefaultDictionary());
    // A record with every field at the value a fresh record holds.
    static Value Record(const RecordInfo& info);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const;
    bool isInteger() const;
    // The exact type of this value (none has none); what a record field or typed container must match.
    TypePtr type() const;

    bool AsBool() const;
    const std::string& AsString() const;
    char32_t AsChar() const;
    // Any number as a signed or unsigned 64-bit integer (floats are truncated), or an enumeration's value.
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const EnumInfo& enumInfo() const;
    const engine::Guid& AsGuid() const;
    const general::DateTime& AsDateTime() const;
    const compact_json::Keyframe& AsKeyframe() const;
    const compact_json::AnimationCurve& AsAnimationCurve() const;

    // Lists and arrays.
    bool isArray() const;
    const std::vector<Value>& items() const;
    void Append(Value item);

    // Dictionaries, in insertion order. Set replaces the value of a key that is there.
    const std::vector<std::pair<Value, Value>>& entries() const;
    void Set(Value key, Value value);
    const Value* Find(const Value& key) const;
    const Value* Find(std::string_view key) const;
    const Value* Find(const char* key) const { return Find(std::string_view(key)); }

    // Records: the field values in the order of the record's fields.
    const RecordInfo& recordInfo() const;
    const std::vector<Value>& fields() const;
    void SetField(std::size_t index, Value value);

    // Deep equality of kind and content; numbers of different widths differ.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct ListData;
    struct DictionaryData;
    struct RecordData;
    struct EnumData {
        const EnumInfo* info;
        std::int64_t value;
        friend bool operator==(const EnumData&, const EnumData&) = default;
    };
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string,
                                 engine::Guid, general::DateTime, compact_json::Keyframe, EnumData,
                                 std::shared_ptr<const compact_json::AnimationCurve>, std::shared_ptr<ListData>,
                                 std::shared_ptr<DictionaryData>, std::shared_ptr<RecordData>>;

    Value(Kind kind, Storage data) : kind_(kind), data_(std::move(data)) {}
    ListData& list() const;
    DictionaryData& dictionary() const;
    RecordData& record() const;

    Kind kind_ = Kind::Null;
    Storage data_;
};

struct FieldInfo {
    std::string name;
    TypePtr type;
    Value initial;
};

}  // namespace modules::general::compact_json
