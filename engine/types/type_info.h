#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;
namespace detail {
template <class T>
void FillCommon(TypeInfo& info);
}  // namespace detail

// What shape a type has, as content, the container and the dumps see it.
enum class TypeKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Floats,  // a fixed run of floats: 2-D, 3-D and 4-D vectors, rectangles
    Color,
    Record,    // a class or struct; its described fields, if any
    List,      // std::vector<T>
    Map,       // std::map<K, V>, or std::vector<std::pair<K, V>> when the written order matters
    Optional,  // std::optional<T>
    Shared,    // std::shared_ptr<T>: a record owned here, of T or of a type derived from it ("$type")
    Asset,     // const T*: a configuration asset named by its address
    Node,      // Handle<T>: a node or a script of the template being built ("@id", "@id/Script")
};

// One named value of an enumeration.
struct EnumEntry {
    std::string name;
    std::int64_t value = 0;
};

// Where the data rules of a type report a broken value: the field it concerns and what is wrong with it.
class RuleSink {
public:
    virtual void Fail(std::string_view field, std::string_view message) = 0;

protected:
    ~RuleSink() = default;
};

// A described member of a record.
struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    const TypeInfo* owner = nullptr;  // the type whose description declares it
    bool required = false;
    std::function<void*(void* object)> address;    // the member inside an object of the owner type
    std::function<void(void* object)> setDefault;  // empty when the field's initialiser is its default
    // Metadata the description hangs on the field, for tools that show or edit it.
    std::vector<std::any> attributes;

    void* In(void* object) const { return address(object); }
    template <class Attribute>
    const Attribute* FindAttribute() const {
        for (const auto& attribute : attributes) {
            if (auto* found = std::any_cast<Attribute>(&attribute)) return found;
        }
        return nullptr;
    }
    const void* In(const void* object) const { return address(const_cast<void*>(object)); }
};

// A constructor that the service container can call. Each argument is a pointer to an object of the parameter's
// type (already cast to it), or null where the container has nothing to give.
struct ConstructorInfo {
    std::vector<const TypeInfo*> parameters;
    std::function<std::shared_ptr<void>(std::span<const std::shared_ptr<void>> arguments)> invoke;

    // "(A, B)", with the parameters' display names.
    std::string Signature() const;
};

// The value a control passes to the handler it is bound to: nothing, or one plain value.
using HandlerArgument = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// A method that a template's control can call by name on a script.
struct HandlerInfo {
    std::string name;
    const TypeInfo* owner = nullptr;  // the type whose description declares it; invoke takes a pointer to one
    std::size_t argumentIndex = 0;    // which alternative of HandlerArgument the method takes
    std::function<void(void* object, const HandlerArgument& argument)> invoke;
};

// The description of one C++ type: its display name, its base types, the constructors that the service container may
// call, its fields, handlers and named operations, and the erased operations through which content is read into it and
// written out of it. There is one per C++ type (TypeOf<T>()); it lives for the process and is filled once, by the
// registration function of the folder that owns the type.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // The namespace-qualified display name ("Modules.General.Ioc.ServiceContainer"), built-in types by their short
    // names ("int", "string"), generic arguments in angle brackets separated by ", ". A type nobody described has
    // its C++ name.
    const std::string& name() const { return name_; }
    // The last segment of the display name, without generic arguments.
    std::string_view shortName() const;
    TypeKind kind() const { return kind_; }
    std::type_index id() const { return id_; }
    // Whether a registration function described this type (built-in kinds always are).
    bool described() const { return described_; }

    // The first base given, and all of them; a base converts a pointer with Cast.
    const TypeInfo* base() const { return bases_.empty() ? nullptr : bases_.front().type; }
    bool DerivesFrom(const TypeInfo& other) const;
    // The same object seen as `target` (a base or the type itself), or null when it is not one.
    void* Cast(void* object, const TypeInfo& target) const;
    std::shared_ptr<void> Cast(const std::shared_ptr<void>& object, const TypeInfo& target) const;
    // The description of the most derived type of a live object of this type, where it is known, and the address of
    // that most derived object (which differs from `object` where this type is not the first base).
    const TypeInfo& DynamicType(const void* object, const void** mostDerived = nullptr) const;

    std::span<const ConstructorInfo> constructors() const { return constructors_; }
    // A new default-made object, or null when the type has no default constructor or is abstract.
    std::shared_ptr<void> Create() const;
    bool creatable() const { return create_ != nullptr; }
    // A copy of an object (for content that extends other content), or null when the type cannot be copied.
    std::shared_ptr<void> Clone(const void* object) const;
    bool CopyInto(void* target, const void* source) const;
    // Writes the defaults that the fields declare (with Default) into a new object, bases first.
    void ApplyDefaults(void* object) const;

    // Fields, own ones first in declared order; Field looks in the bases too.
    std::span<const FieldInfo> ownFields() const { return fields_; }
    std::vector<const FieldInfo*> fields() const;
    const FieldInfo* Field(std::string_view name) const;
    // A field's value inside an object of this type, also where a base declares the field.
    void* FieldIn(void* object, const FieldInfo& field) const { return field.address(Cast(object, *field.owner)); }
    const void* FieldIn(const void* object, const FieldInfo& field) const {
        return FieldIn(const_cast<void*>(object), field);
    }

    const HandlerInfo* Handler(std::string_view name) const;
    // Calls a handler (found on this type or a base) on an object of this type.
    void Call(void* object, const HandlerInfo& handler, const HandlerArgument& argument) const {
        handler.invoke(Cast(object, *handler.owner), argument);
    }
    std::span<const HandlerInfo> ownHandlers() const { return handlers_; }

    // A static operation of this type called by name, or null when none of that name and signature exists.
    template <class Signature>
    const std::function<Signature>* Operation(std::string_view name) const {
        for (const auto& operation : operations_) {
            if (operation.first == name) return std::any_cast<std::function<Signature>>(&operation.second);
        }
        return nullptr;
    }
    // A piece of metadata attached by the description (the container's and the start-up queue's declarations).
    template <class Attribute>
    const Attribute* FindAttribute() const {
        for (const auto& attribute : attributes_) {
            if (auto* found = std::any_cast<Attribute>(&attribute)) return found;
        }
        return nullptr;
    }

    // Runs the data rules of this type and its bases over a value.
    void CheckRules(const void* object, RuleSink& sink) const;

    // Enumerations.
    std::span<const EnumEntry> enumEntries() const { return enumEntries_; }
    bool flags() const { return flags_; }
    std::optional<std::int64_t> EnumValue(std::string_view name) const;
    // The name of a value; for flags, the names of its bits joined with ", "; empty when it has none.
    std::string EnumName(std::int64_t value) const;

    // Scalars: Bool, Int, Float, Enum read and write through these. SetInt fails on a value the type cannot hold.
    std::int64_t GetInt(const void* object) const { return getInt_(object); }
    bool SetInt(void* object, std::int64_t value) const { return setInt_(object, value); }
    double GetFloat(const void* object) const { return getFloat_(object); }
    void SetFloat(void* object, double value) const { setFloat_(object, value); }
    bool GetBool(const void* object) const { return *static_cast<const bool*>(object); }
    void SetBool(void* object, bool value) const { *static_cast<bool*>(object) = value; }
    std::string& String(void* object) const { return *static_cast<std::string*>(object); }
    const std::string& String(const void* object) const { return *static_cast<const std::string*>(object); }
    // Floats and Color: the run of floats and how many there are.
    std::size_t floatCount() const { return floatCount_; }
    float* Floats(void* object) const { return static_cast<float*>(object); }
    const float* Floats(const void* object) const { return static_cast<const float*>(object); }

    // List, Optional, Shared, Asset, Node: the type held; Map: the value type.
    const TypeInfo& element() const { return *element_; }
    // Map: the key type.
    const TypeInfo& key() const { return *key_; }

    // List.
    std::size_t Size(const void* object) const { return size_(object); }
    void* At(void* object, std::size_t index) const { return at_(object, index); }
    const void* At(const void* object, std::size_t index) const { return at_(const_cast<void*>(object), index); }
    void* Append(void* object) const { return append_(object); }
    void Clear(void* object) const { clear_(object); }

    // Map: Size and Clear as for lists; entries in order; Insert gives the value slot of a key, made if new.
    const void* KeyAt(const void* object, std::size_t index) const { return keyAt_(const_cast<void*>(object), index); }
    void* ValueAt(void* object, std::size_t index) const { return valueAt_(object, index); }
    const void* ValueAt(const void* object, std::size_t index) const {
        return valueAt_(const_cast<void*>(object), index);
    }
    void* Insert(void* object, const void* key) const { return insert_(object, key); }

    // Optional: the held value or null; Emplace makes one (a default value) and returns it.
    const void* Value(const void* object) const { return get_(const_cast<void*>(object)); }
    void* Value(void* object) const { return get_(object); }
    void* Emplace(void* object) const { return emplace_(object); }
    void Reset(void* object) const { reset_(object); }

    // Shared, Asset, Node: the object pointed at (as the element type), or null; Point stores one. For Shared the
    // pointer is shared_ptr<void> to an element (already cast); for Asset and Node a plain pointer to an element.
    const void* Target(const void* object) const { return get_(const_cast<void*>(object)); }
    void PointShared(void* object, std::shared_ptr<void> target) const { pointShared_(object, std::move(target)); }
    void Point(void* object, void* target) const { point_(object, target); }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend struct TypeSlot;
    template <class T>
    friend void detail::FillCommon(TypeInfo& info);
    friend class TypeRegistry;

    struct BaseLink {
        const TypeInfo* type;
        void* (*cast)(void*);
    };

    explicit TypeInfo(std::type_index id);
    void SetFallbackName(const char* mangled);

    std::type_index id_;
    std::string name_;
    std::string genericName_;
    std::vector<const TypeInfo*> genericArguments_;
    TypeKind kind_ = TypeKind::Record;
    bool described_ = false;
    bool flags_ = false;
    std::vector<BaseLink> bases_;
    std::vector<ConstructorInfo> constructors_;
    std::vector<FieldInfo> fields_;
    std::vector<HandlerInfo> handlers_;
    std::vector<std::pair<std::string, std::any>> operations_;
    std::vector<std::any> attributes_;
    std::vector<std::function<void(const void*, RuleSink&)>> rules_;
    std::vector<EnumEntry> enumEntries_;
    std::size_t floatCount_ = 0;
    const TypeInfo* element_ = nullptr;
    const TypeInfo* key_ = nullptr;

    std::shared_ptr<void> (*create_)() = nullptr;
    std::shared_ptr<void> (*clone_)(const void*) = nullptr;
    void (*copy_)(void*, const void*) = nullptr;
    std::type_index (*dynamicId_)(const void*) = nullptr;
    const void* (*mostDerived_)(const void*) = nullptr;
    std::int64_t (*getInt_)(const void*) = nullptr;
    bool (*setInt_)(void*, std::int64_t) = nullptr;
    double (*getFloat_)(const void*) = nullptr;
    void (*setFloat_)(void*, double) = nullptr;
    std::size_t (*size_)(const void*) = nullptr;
    void* (*at_)(void*, std::size_t) = nullptr;
    void* (*append_)(void*) = nullptr;
    void (*clear_)(void*) = nullptr;
    const void* (*keyAt_)(void*, std::size_t) = nullptr;
    void* (*valueAt_)(void*, std::size_t) = nullptr;
    void* (*insert_)(void*, const void*) = nullptr;
    void* (*get_)(void*) = nullptr;
    void* (*emplace_)(void*) = nullptr;
    void (*reset_)(void*) = nullptr;
    void (*pointShared_)(void*, std::shared_ptr<void>) = nullptr;
    void (*point_)(void*, void*) = nullptr;
};

}  // namespace engine
