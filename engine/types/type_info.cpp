/*
 * Answers questions about a filled TypeInfo, mostly by recursion over its base links. Wherever an
 * object is involved, each link's cast adjusts the pointer before the base's description sees it.
 * Lookups by name try the type's own entries before the bases, while defaults, rules and the full
 * field list go through the bases first. An operation that the type does not support shows as null
 * or false.
 */
#include "engine/types/type_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/math/math.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"

namespace engine {

std::string ConstructorInfo::Signature() const {
    std::string text = "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameters[i]->name();
    }
    return text + ")";
}

TypeInfo::TypeInfo(std::type_index id) : id_(id) {}

void TypeInfo::SetFallbackName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with std::free. On failure the
    // mangled name is kept; otherwise "3Foo" becomes "Foo".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    name_ = status == 0 && demangled ? demangled.get() : mangled;
}

std::string_view TypeInfo::shortName() const {
    std::string_view name = name_;
    // Arguments are cut first because they may contain dots and colons of their own: "A.Map<B.C,
    // D>" becomes "A.Map", then "Map". The result is a view into name_ and lasts only while that
    // is unchanged.
    name = name.substr(0, name.find('<'));
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(dot + 1);
    const auto colon = name.rfind("::");
    if (colon != std::string_view::npos) name = name.substr(colon + 2);
    return name;
}

// Compares addresses, which works because each type has one description. Only bases declared with
// Base are seen.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const auto& base : bases_) {
        if (base.type->DerivesFrom(other)) return true;
    }
    return false;
}

// Casts upwards only, link by link; where two paths reach the target, the first declared wins.
void* TypeInfo::Cast(void* object, const TypeInfo& target) const {
    if (!object) return nullptr;
    if (this == &target) return object;
    for (const auto& base : bases_) {
        if (void* cast = base.type->Cast(base.cast(object), target)) return cast;
    }
    return nullptr;
}

std::shared_ptr<void> TypeInfo::Cast(const std::shared_ptr<void>& object, const TypeInfo& target) const {
    void* cast = Cast(object.get(), target);
    if (!cast) return nullptr;
    // Shares ownership with the original but points at the base part, so the last release still
    // destroys the whole object.
    return std::shared_ptr<void>(object, cast);
}

const TypeInfo& TypeInfo::DynamicType(const void* object, const void** mostDerived) const {
    // Set first, so that each early return pairs the static type with the address given.
    if (mostDerived) *mostDerived = object;
    if (!object || !dynamicId_) return *this;
    const TypeInfo* dynamic = Types().Find(dynamicId_(object));
    // A derived type whose description does not lead back to this one is ignored, since its
    // address could not be cast back here.
    if (!dynamic || !dynamic->DerivesFrom(*this)) return *this;
    if (mostDerived) *mostDerived = mostDerived_(object);
    return *dynamic;
}

std::shared_ptr<void> TypeInfo::Create() const {
    if (!create_) return nullptr;
    auto object = create_();
    // Runs after the constructor, so declared defaults override member initialisers.
    ApplyDefaults(object.get());
    return object;
}

std::shared_ptr<void> TypeInfo::Clone(const void* object) const { return clone_ ? clone_(object) : nullptr; }

bool TypeInfo::CopyInto(void* target, const void* source) const {
    if (!copy_) return false;
    copy_(target, source);
    return true;
}

void TypeInfo::ApplyDefaults(void* object) const {
    // Bases first, so a derived type can give an inherited member another default.
    for (const auto& base : bases_) base.type->ApplyDefaults(base.cast(object));
    for (const auto& field : fields_) {
        if (field.setDefault) field.setDefault(object);
    }
}

// Fields of the bases come before own ones, in declared order. The pointers lead into the
// descriptions' own vectors, so adding fields may invalidate them.
std::vector<const FieldInfo*> TypeInfo::fields() const {
    std::vector<const FieldInfo*> all;
    for (const auto& base : bases_) {
        for (const FieldInfo* field : base.type->fields()) all.push_back(field);
    }
    for (const auto& field : fields_) all.push_back(&field);
    return all;
}

const FieldInfo* TypeInfo::Field(std::string_view name) const {
    // Own fields first, so a field hides one of the same name in a base.
    for (const auto& field : fields_) {
        if (field.name == name) return &field;
    }
    for (const auto& base : bases_) {
        if (const FieldInfo* field = base.type->Field(name)) return field;
    }
    return nullptr;
}

const HandlerInfo* TypeInfo::Handler(std::string_view name) const {
    for (const auto& handler : handlers_) {
        if (handler.name == name) return &handler;
    }
    for (const auto& base : bases_) {
        if (const HandlerInfo* handler = base.type->Handler(name)) return handler;
    }
    return nullptr;
}

void TypeInfo::CheckRules(const void* object, RuleSink& sink) const {
    for (const auto& base : bases_) base.type->CheckRules(base.cast(const_cast<void*>(object)), sink);
    for (const auto& rule : rules_) rule(object, sink);
}

// Matches one whole name; a joined list such as "A, B" is not split.
std::optional<std::int64_t> TypeInfo::EnumValue(std::string_view name) const {
    for (const auto& entry : enumEntries_) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

std::string TypeInfo::EnumName(std::int64_t value) const {
    // An exact entry wins, so a named combination keeps its own name.
    for (const auto& entry : enumEntries_) {
        if (entry.value == value) return entry.name;
    }
    if (!flags_ || value == 0) return {};
    std::string names;
    std::int64_t covered = 0;
    for (const auto& entry : enumEntries_) {
        // Only single bits, so that "All" is not listed beside its parts.
        const bool singleBit = entry.value != 0 && (entry.value & (entry.value - 1)) == 0;
        // 4 & 3 is 0, so 4 is a single bit; 6 & 5 is 4, so 6 is not.
        if (singleBit && (value & entry.value) == entry.value) {
            if (!names.empty()) names += ", ";
            names += entry.name;
            covered |= entry.value;
        }
    }
    // With A=1, B=2 and C=4, 5 gives "A, C", but 9 gives an empty string because bit 8 has no
    // name.
    return covered == value ? names : std::string();
}

namespace detail {

// Gives an empty string for a type outside the table. long and long long share a name, so a name
// does not identify one C++ type.
std::string BuiltInName(std::type_index id) {
    static const std::pair<std::type_index, const char*> names[] = {
        {typeid(bool), "bool"},
        {typeid(char), "char"},
        {typeid(signed char), "sbyte"},
        {typeid(unsigned char), "byte"},
        {typeid(short), "short"},
        {typeid(unsigned short), "ushort"},
        {typeid(int), "int"},
        {typeid(unsigned), "uint"},
        {typeid(long), "long"},
        {typeid(unsigned long), "ulong"},
        {typeid(long long), "long"},
        {typeid(unsigned long long), "ulong"},
        {typeid(float), "float"},
        {typeid(double), "double"},
        {typeid(std::string), "string"},
        {typeid(Vec2), "Vector2"},
        {typeid(Vec3), "Vector3"},
        {typeid(Vec4), "Vector4"},
        {typeid(Color), "Color"},
        {typeid(Rect), "Rect"},
    };
    for (const auto& [type, name] : names) {
        if (type == id) return name;
    }
    return {};
}

void ThrowMissingArgument(const TypeInfo& type) {
    throw std::invalid_argument("no " + type.name() + " was given to a constructor that needs one");
}

}  // namespace detail

}  // namespace engine
