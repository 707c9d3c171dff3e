/*
 * Implements the type descriptors of the JSON value model and the translation between enumeration
 * values and their text. Simple kinds come from one shared table, while list, array and dictionary
 * descriptors are made anew on request, so types are compared by structure and not by address.
 * Enumeration and record descriptors point back to their info object without owning it, which
 * makes that object's address part of the type's identity and requires it to outlive the
 * descriptor.
 */
#include "modules/framework/json/json_type.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "modules/framework/json/json_value.h"

namespace modules::general::compact_json {

namespace {

// Removes plain spaces only; tabs and line breaks stay. The result is a view into the caller's
// text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// The descriptor stores the address of this object, which is why an EnumInfo can't be copied and
// must stay where it was built.
EnumInfo::EnumInfo(std::string name, std::vector<Member> members, TypeKind underlying, bool flags)
    : name_(std::move(name)),
      members_(std::move(members)),
      underlying_(underlying),
      flags_(flags),
      type_(std::make_shared<Type>(TypeKind::Enum, nullptr, nullptr, nullptr, this, nullptr)) {}

// An exact match is tried first, so a member that names a whole combination wins over its parts,
// and the first declared of several members with equal values is used. With flags A=1, B=2, C=4,
// the value 5 takes C, then A, and gives "A, C"; 9 leaves bit 8 over and gives "9".
std::string EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& member : members_) {
        if (member.value == value) return member.name;
    }
    if (flags_ && value != 0) {
        // Take the largest members that fit first, then list them from the smallest up.
        std::vector<const Member*> used;
        auto rest = static_cast<std::uint64_t>(value);
        std::vector<const Member*> byValue;
        for (const auto& member : members_) byValue.push_back(&member);
        // Compared as unsigned, so a member using the top bit counts as the largest and not as
        // negative. The stable sort keeps members of equal value in declared order.
        std::stable_sort(byValue.begin(), byValue.end(), [](auto* a, auto* b) {
            return static_cast<std::uint64_t>(a->value) > static_cast<std::uint64_t>(b->value);
        });
        for (const Member* member : byValue) {
            const auto bits = static_cast<std::uint64_t>(member->value);
            // A zero member would fit any remainder, so it is skipped here; it is only named by
            // the exact match above.
            if (bits != 0 && (rest & bits) == bits) {
                used.push_back(member);
                rest &= ~bits;
            }
        }
        // A remainder means that some bit has no name. The partial names are then dropped in
        // favour of the number, so no bits are lost.
        if (rest == 0) {
            std::string text;
            for (auto it = used.rbegin(); it != used.rend(); ++it) {
                if (!text.empty()) text += ", ";
                text += (*it)->name;
            }
            return text;
        }
    }
    return std::to_string(value);
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view text) const {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // A leading digit or sign selects the numeric form. The number need not belong to a member,
    // but it must fill the whole text and fit 64 signed bits: "12a" gives nothing.
    if (text.front() == '-' || text.front() == '+' || (text.front() >= '0' && text.front() <= '9')) {
        // std::from_chars accepts a minus sign but no plus sign.
        if (text.front() == '+') text.remove_prefix(1);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return number;
        return std::nullopt;
    }
    std::int64_t result = 0;
    bool found = false;
    while (true) {
        // Without flags the whole text is one name, so "A,B" is not split. With flags the values
        // are combined by OR: "A, C" with A=1 and C=4 gives 5.
        const auto comma = flags_ ? text.find(',') : std::string_view::npos;
        const std::string_view part = Trim(text.substr(0, comma));
        bool matched = false;
        for (const auto& member : members_) {
            if (member.name == part) {
                result |= member.value;
                matched = true;
                break;
            }
        }
        // One unknown part rejects the whole text, so a partial combination is never returned.
        if (!matched) return std::nullopt;
        found = true;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return found ? std::optional(result) : std::nullopt;
}

Type::Type(TypeKind kind, TypePtr element, TypePtr key, TypePtr value, const EnumInfo* enumInfo,
           const RecordInfo* record)
    : kind_(kind),
      element_(std::move(element)),
      key_(std::move(key)),
      value_(std::move(value)),
      enum_(enumInfo),
      record_(record) {}

const TypePtr& Type::Of(TypeKind primitive) {
    static const auto table = [] {
        // The table is indexed by the enumerator's number and sized by Keyframe, so Keyframe must
        // stay the last kind. The entries for containers, enumerations and records carry no
        // details; usable ones come from the functions below and from EnumInfo and RecordInfo.
        std::array<TypePtr, static_cast<std::size_t>(TypeKind::Keyframe) + 1> types;
        for (std::size_t i = 0; i < types.size(); ++i) {
            types[i] = std::make_shared<Type>(static_cast<TypeKind>(i), nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        return types;
    }();
    return table.at(static_cast<std::size_t>(primitive));
}

TypePtr Type::ListOf(TypePtr element) {
    return std::make_shared<Type>(TypeKind::List, std::move(element), nullptr, nullptr, nullptr, nullptr);
}

TypePtr Type::ArrayOf(TypePtr element) {
    return std::make_shared<Type>(TypeKind::Array, std::move(element), nullptr, nullptr, nullptr, nullptr);
}

const TypePtr& Type::DefaultDictionary() {
    static const TypePtr type = DictionaryOf(Of(TypeKind::String), Any());
    return type;
}

TypePtr Type::DictionaryOf(TypePtr key, TypePtr value) {
    return std::make_shared<Type>(TypeKind::Dictionary, nullptr, std::move(key), std::move(value), nullptr, nullptr);
}

bool Type::IsInteger() const {
    switch (kind_) {
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64: return true;
        default: return false;
    }
}

bool Type::IsNullable() const {
    switch (kind_) {
        case TypeKind::Any:
        case TypeKind::String:
        case TypeKind::List:
        case TypeKind::Array:
        case TypeKind::Dictionary:
        case TypeKind::Record:
        case TypeKind::AnimationCurve: return true;
        default: return false;
    }
}

// Placeholders such as "T" stand in for a container's absent inner types. Enumerations and records
// have no such fallback: their info pointer must be set.
std::string Type::name() const {
    switch (kind_) {
        case TypeKind::Any: return "object";
        case TypeKind::Bool: return "bool";
        case TypeKind::Char: return "char";
        case TypeKind::String: return "string";
        case TypeKind::Int8: return "sbyte";
        case TypeKind::UInt8: return "byte";
        case TypeKind::Int16: return "short";
        case TypeKind::UInt16: return "ushort";
        case TypeKind::Int32: return "int";
        case TypeKind::UInt32: return "uint";
        case TypeKind::Int64: return "long";
        case TypeKind::UInt64: return "ulong";
        case TypeKind::Float: return "float";
        case TypeKind::Double: return "double";
        case TypeKind::Enum: return enum_->name();
        case TypeKind::Guid: return "Guid";
        case TypeKind::List: return "List<" + (element_ ? element_->name() : std::string("T")) + ">";
        case TypeKind::Array: return (element_ ? element_->name() : std::string("object")) + "[]";
        case TypeKind::Dictionary:
            return "Dictionary<" + (key_ ? key_->name() : std::string("TKey")) + ", " +
                   (value_ ? value_->name() : std::string("TValue")) + ">";
        case TypeKind::Record: return record_->name();
        case TypeKind::DateTime: return "DateTime";
        case TypeKind::AnimationCurve: return "AnimationCurve";
        case TypeKind::Keyframe: return "Keyframe";
    }
    return "object";
}

namespace {

// Two absent types are equal, and an absent one never equals a present one. Inner types are
// compared in depth through operator== below.
bool SameType(const TypePtr& a, const TypePtr& b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

}  // namespace

bool operator==(const Type& a, const Type& b) {
    if (&a == &b) return true;
    // Info objects are compared by address, so two enumerations with the same name and members are
    // still different types.
    if (a.kind_ != b.kind_ || a.enum_ != b.enum_ || a.record_ != b.record_) return false;
    return SameType(a.element_, b.element_) && SameType(a.key_, b.key_) && SameType(a.value_, b.value_);
}

}  // namespace modules::general::compact_json
