/*
 * Stores and compares dynamically typed values: a kind tag beside a variant, with simple values
 * held inline and lists, dictionaries, records and curves held through shared pointers. Accessors
 * check the tag or the stored alternative before reading and throw std::logic_error on a mismatch.
 * Containers carry their full type next to their contents, and records also rely on a RecordInfo
 * that must outlive them. Dictionaries keep insertion order in a vector and add a lookup index for
 * string keys once they grow.
 */
#include "modules/framework/json/json_value.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace modules::general::compact_json {

struct Value::ListData {
    TypePtr type;
    std::vector<Value> items;
};

struct Value::DictionaryData {
    TypePtr type;
    // Entries are only appended or overwritten in place, which keeps every position in the index
    // valid. Removing or reordering entries would require rebuilding it.
    std::vector<std::pair<Value, Value>> entries;
    // Positions of the string keys, kept once the dictionary is large enough for a linear search to cost.
    std::map<std::string, std::size_t, std::less<>> index;

    static constexpr std::size_t kIndexFrom = 16;

    // Returns null for keys of other kinds, which are never indexed.
    const std::string* StringKey(const Value& key) const {
        return key.kind_ == Kind::String ? &std::get<std::string>(key.data_) : nullptr;
    }
    void BuildIndex() {
        // Starting at index.size() can't skip a string key, because the index never holds more
        // keys than the entries already covered. With 20 entries, 3 of them without a string key,
        // it holds 17 and rescans from position 17; emplace leaves keys that it already has
        // unchanged.
        for (std::size_t i = index.size(); i < entries.size(); ++i) {
            if (const std::string* key = StringKey(entries[i].first)) index.emplace(*key, i);
        }
    }
    // Finds string keys only. Below 16 entries it searches in order; from 16 on it first brings
    // the index up to date, so the lookup itself may change this data.
    std::optional<std::size_t> Position(std::string_view key) {
        if (entries.size() >= kIndexFrom) {
            BuildIndex();
            const auto found = index.find(key);
            return found == index.end() ? std::nullopt : std::optional(found->second);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (const std::string* held = StringKey(entries[i].first); held && *held == key) return i;
        }
        return std::nullopt;
    }
};

struct Value::RecordData {
    const RecordInfo* info;
    std::vector<Value> fields;
};

// The descriptor keeps the address of this object, so the RecordInfo must not move while the type
// or any record made from it is in use.
RecordInfo::RecordInfo(std::string name, std::vector<FieldInfo> fields)
    : name_(std::move(name)),
      fields_(std::move(fields)),
      type_(std::make_shared<Type>(TypeKind::Record, nullptr, nullptr, nullptr, nullptr, this)) {}

RecordInfo::RecordInfo() : RecordInfo("object", {}) {}

RecordInfo::~RecordInfo() = default;

// Replaces name and fields but leaves type_ alone, so a descriptor taken before this call still
// refers to this record and reports the new name. Records built earlier keep the fields they were
// made with, so define before creating any.
void RecordInfo::Define(std::string name, std::vector<FieldInfo> fields) {
    name_ = std::move(name);
    fields_ = std::move(fields);
}

// Case-sensitive; returns -1 if there is no such field.
int RecordInfo::Find(std::string_view fieldName) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == fieldName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Being noreturn, it lets accessors such as AsInt64 end with this call and no return value.
[[noreturn]] void WrongKind(const char* wanted) {
    throw std::logic_error(std::string("Specified cast is not valid: the value is not ") + wanted);
}

}  // namespace

Value::Value(compact_json::AnimationCurve value)
    : kind_(Kind::AnimationCurve), data_(std::make_shared<const compact_json::AnimationCurve>(std::move(value))) {}

// A character shares the std::uint64_t alternative with the unsigned integers. Only kind_ tells
// them apart, which is why the numeric accessors test for Kind::Char.
Value Value::Char(char32_t codePoint) { return Value(Kind::Char, std::uint64_t{codePoint}); }

// Keeps the address of info, which must outlive the value.
Value Value::Enum(const EnumInfo& info, std::int64_t value) { return Value(Kind::Enum, EnumData{&info, value}); }

Value Value::List(std::vector<Value> items, TypePtr elementType) {
    return Value(Kind::List,
                 std::make_shared<ListData>(ListData{Type::ListOf(std::move(elementType)), std::move(items)}));
}

// Arrays and lists share Kind::List and the same storage; only the descriptor differs, and
// isArray() reads it.
Value Value::Array(std::vector<Value> items, TypePtr elementType) {
    return Value(Kind::List,
                 std::make_shared<ListData>(ListData{Type::ArrayOf(std::move(elementType)), std::move(items)}));
}

// The type is stored as given and must not be null, since comparing two dictionaries dereferences
// it.
Value Value::Dictionary(TypePtr type) {
    return Value(Kind::Dictionary, std::make_shared<DictionaryData>(DictionaryData{std::move(type), {}}));
}

Value Value::Record(const RecordInfo& info) {
    std::vector<Value> fields;
    fields.reserve(info.fields().size());
    // Fields start with their declared initial values, in declared order, so an index from
    // RecordInfo::Find is also valid for fields() and SetField.
    for (const auto& field : info.fields()) fields.push_back(field.initial);
    return Value(Kind::Record, std::make_shared<RecordData>(RecordData{&info, std::move(fields)}));
}

bool Value::isNumber() const { return isInteger() || kind_ == Kind::Float || kind_ == Kind::Double; }

bool Value::isInteger() const {
    switch (kind_) {
        case Kind::Int8:
        case Kind::UInt8:
        case Kind::Int16:
        case Kind::UInt16:
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64: return true;
        default: return false;
    }
}

TypePtr Value::type() const {
    switch (kind_) {
        // Null has no descriptor, so callers must check the result before using it.
        case Kind::Null: return nullptr;
        case Kind::Bool: return Type::Of(TypeKind::Bool);
        case Kind::Char: return Type::Of(TypeKind::Char);
        case Kind::String: return Type::Of(TypeKind::String);
        case Kind::Int8: return Type::Of(TypeKind::Int8);
        case Kind::UInt8: return Type::Of(TypeKind::UInt8);
        case Kind::Int16: return Type::Of(TypeKind::Int16);
        case Kind::UInt16: return Type::Of(TypeKind::UInt16);
        case Kind::Int32: return Type::Of(TypeKind::Int32);
        case Kind::UInt32: return Type::Of(TypeKind::UInt32);
        case Kind::Int64: return Type::Of(TypeKind::Int64);
        case Kind::UInt64: return Type::Of(TypeKind::UInt64);
        case Kind::Float: return Type::Of(TypeKind::Float);
        case Kind::Double: return Type::Of(TypeKind::Double);
        case Kind::Enum: return std::get<EnumData>(data_).info->type();
        case Kind::Guid: return Type::Of(TypeKind::Guid);
        case Kind::DateTime: return Type::Of(TypeKind::DateTime);
        case Kind::AnimationCurve: return Type::Of(TypeKind::AnimationCurve);
        case Kind::Keyframe: return Type::Of(TypeKind::Keyframe);
        case Kind::List: return list().type;
        case Kind::Dictionary: return dictionary().type;
        case Kind::Record: return record().info->type();
    }
    return nullptr;
}

bool Value::AsBool() const {
    if (kind_ != Kind::Bool) WrongKind("a bool");
    return std::get<bool>(data_);
}

const std::string& Value::AsString() const {
    if (kind_ != Kind::String) WrongKind("a string");
    return std::get<std::string>(data_);
}

char32_t Value::AsChar() const {
    if (kind_ != Kind::Char) WrongKind("a character");
    return static_cast<char32_t>(std::get<std::uint64_t>(data_));
}

// Selects by the stored alternative, so any number or enumeration member converts. Fractions are
// cut toward zero (2.9 gives 2), and an unsigned value above the signed range wraps to a negative
// one. Booleans and characters are refused.
std::int64_t Value::AsInt64() const {
    if (const auto* value = std::get_if<std::int64_t>(&data_)) return *value;
    if (const auto* value = std::get_if<std::uint64_t>(&data_); value && kind_ != Kind::Char) {
        return static_cast<std::int64_t>(*value);
    }
    if (const auto* value = std::get_if<float>(&data_)) return static_cast<std::int64_t>(*value);
    if (const auto* value = std::get_if<double>(&data_)) return static_cast<std::int64_t>(*value);
    if (const auto* value = std::get_if<EnumData>(&data_)) return value->value;
    WrongKind("a number");
}

std::uint64_t Value::AsUInt64() const {
    if (const auto* value = std::get_if<std::uint64_t>(&data_); value && kind_ != Kind::Char) return *value;
    // Negative numbers wrap: -1 becomes 18446744073709551615.
    return static_cast<std::uint64_t>(AsInt64());
}

double Value::AsDouble() const {
    if (const auto* value = std::get_if<float>(&data_)) return *value;
    if (const auto* value = std::get_if<double>(&data_)) return *value;
    // Unsigned values must be handled before falling back to AsInt64, or 2^63 would come out as
    // -2^63.
    if (const auto* value = std::get_if<std::uint64_t>(&data_); value && kind_ != Kind::Char) {
        return static_cast<double>(*value);
    }
    return static_cast<double>(AsInt64());
}

const EnumInfo& Value::enumInfo() const {
    if (kind_ != Kind::Enum) WrongKind("an enumeration member");
    return *std::get<EnumData>(data_).info;
}

const engine::Guid& Value::AsGuid() const {
    if (kind_ != Kind::Guid) WrongKind("a GUID");
    return std::get<engine::Guid>(data_);
}

const general::DateTime& Value::AsDateTime() const {
    if (kind_ != Kind::DateTime) WrongKind("a date-time");
    return std::get<general::DateTime>(data_);
}

const compact_json::Keyframe& Value::AsKeyframe() const {
    if (kind_ != Kind::Keyframe) WrongKind("a curve key");
    return std::get<compact_json::Keyframe>(data_);
}

const compact_json::AnimationCurve& Value::AsAnimationCurve() const {
    if (kind_ != Kind::AnimationCurve) WrongKind("a curve");
    return *std::get<std::shared_ptr<const compact_json::AnimationCurve>>(data_);
}

// Gives mutable access from a const Value, because the contents sit behind a shared pointer.
// Whatever else holds that pointer sees the change too.
Value::ListData& Value::list() const {
    if (kind_ != Kind::List) WrongKind("a list");
    return *std::get<std::shared_ptr<ListData>>(data_);
}

Value::DictionaryData& Value::dictionary() const {
    if (kind_ != Kind::Dictionary) WrongKind("a dictionary");
    return *std::get<std::shared_ptr<DictionaryData>>(data_);
}

Value::RecordData& Value::record() const {
    if (kind_ != Kind::Record) WrongKind("a record");
    return *std::get<std::shared_ptr<RecordData>>(data_);
}

bool Value::isArray() const { return kind_ == Kind::List && list().type->kind() == TypeKind::Array; }

const std::vector<Value>& Value::items() const { return list().items; }

void Value::Append(Value item) { list().items.push_back(std::move(item)); }

const std::vector<std::pair<Value, Value>>& Value::entries() const { return dictionary().entries; }

// Overwriting keeps the entry's place: setting "a", "b" and then "a" again leaves the order "a",
// "b".
void Value::Set(Value key, Value value) {
    auto& data = dictionary();
    auto& entries = data.entries;
    if (key.kind_ == Kind::String) {
        const std::string& text = std::get<std::string>(key.data_);
        if (const auto at = data.Position(text)) {
            entries[*at].second = std::move(value);
        } else {
            // Must come before the append: text refers into key, which is moved next, and
            // entries.size() is still the new entry's position. Smaller dictionaries are left for
            // BuildIndex to catch up with.
            if (entries.size() >= DictionaryData::kIndexFrom) data.index.emplace(text, entries.size());
            entries.emplace_back(std::move(key), std::move(value));
        }
        return;
    }
    // Other keys are compared one by one, including their kind, so an Int32 1 and an Int64 1 are
    // two separate entries.
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

// Searches linearly even for string keys; the string_view overload uses the index. Both return
// null if the key is absent, and otherwise a pointer into the entries, which a later Set that
// appends may invalidate.
const Value* Value::Find(const Value& key) const {
    for (const auto& entry : dictionary().entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

const Value* Value::Find(std::string_view key) const {
    auto& data = dictionary();
    const auto at = data.Position(key);
    return at ? &data.entries[*at].second : nullptr;
}

const RecordInfo& Value::recordInfo() const { return *record().info; }

const std::vector<Value>& Value::fields() const { return record().fields; }

// at() throws std::out_of_range for a bad index, including a -1 from RecordInfo::Find converted to
// std::size_t. The value's type is not compared with the field's.
void Value::SetField(std::size_t index, Value value) { record().fields.at(index) = std::move(value); }

bool operator==(const Value& a, const Value& b) {
    // No numeric conversion takes place: an Int32 1 differs from a Double 1.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Value::Kind::List: {
            const auto& x = a.list();
            const auto& y = b.list();
            // Shared storage settles equality without walking the contents. Otherwise the types
            // must match too, so an empty list of int differs from an empty list of string.
            return &x == &y || (*x.type == *y.type && x.items == y.items);
        }
        case Value::Kind::Dictionary: {
            const auto& x = a.dictionary();
            const auto& y = b.dictionary();
            // Entries are compared in order, so dictionaries with the same pairs inserted in a
            // different order are unequal.
            return &x == &y || (*x.type == *y.type && x.entries == y.entries);
        }
        case Value::Kind::Record: {
            const auto& x = a.record();
            const auto& y = b.record();
            return &x == &y || (x.info == y.info && x.fields == y.fields);
        }
        case Value::Kind::AnimationCurve: return a.AsAnimationCurve() == b.AsAnimationCurve();
        case Value::Kind::Enum: {
            const auto& x = std::get<Value::EnumData>(a.data_);
            const auto& y = std::get<Value::EnumData>(b.data_);
            return x.info == y.info && x.value == y.value;
        }
        // Comparing the variants is enough only because the kinds were matched first; otherwise a
        // character could equal an unsigned integer with the same number.
        default: return a.data_ == b.data_;
    }
}

}  // namespace modules::general::compact_json
