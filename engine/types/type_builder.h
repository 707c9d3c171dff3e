/*
 * Builds run-time descriptions of C++ types. TypeOf<T>() leads to TypeSlot<T>, which on first use
 * makes the one TypeInfo of T, gives it a fallback name, lets FillCommon install the erased
 * operations that suit the shape of T, and passes it to IndexType. A TypeBuilder later adds names,
 * bases, fields and the rest to that same object, so pointers taken earlier see the additions. The
 * erased functions static_cast from void*, so the address they get must be that of an object of
 * exactly the described type; a base or derived address has to go through TypeInfo::Cast first.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/types/type_info.h"

namespace engine {

template <class T>
struct TypeSlot;

// The one description of a C++ type. Calling it never describes the type: the folder's registration function does.
template <class T>
const TypeInfo& TypeOf() {
    // const Foo and Foo share one description. References are not stripped, so a caller that
    // starts from a parameter type removes them first, as Dependency does.
    return TypeSlot<std::remove_cv_t<T>>::Get();
}

namespace detail {

void IndexType(TypeInfo& info);
std::string BuiltInName(std::type_index id);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsPairVector : std::false_type {};
// Such a vector also matches IsVector, so FillCommon has to test for this one first.
template <class K, class V, class A>
struct IsPairVector<std::vector<std::pair<K, V>, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

// The type a constructor parameter asks the container for: the pointee of a pointer, a reference or a shared_ptr.
template <class P>
struct Dependency {
    using Type = std::remove_cvref_t<P>;
};
// A pointer parameter asks for its pointee: const IFoo* gives IFoo.
template <class U>
struct Dependency<U*> {
    using Type = std::remove_cv_t<U>;
};
// Only a bare shared_ptr is unwrapped. A std::vector<std::shared_ptr<IFoo>> parameter falls to the
// general case and asks for the vector type itself.
template <class U>
struct Dependency<std::shared_ptr<U>> {
    using Type = std::remove_cv_t<U>;
};

[[noreturn]] void ThrowMissingArgument(const TypeInfo& type);

// Turns one erased argument into what parameter P accepts. The argument must already point at a D,
// because the casts from void* cannot adjust the address. Pointers and references carry no
// ownership, so something else has to keep the object alive while the new one uses it.
template <class P>
decltype(auto) Argument(const std::shared_ptr<void>& argument) {
    using D = typename Dependency<P>::Type;
    if constexpr (IsShared<std::remove_cvref_t<P>>::value) {
        return std::static_pointer_cast<D>(argument);
    } else if constexpr (std::is_pointer_v<P>) {
        // A null argument passes through as a null pointer, as it does for shared_ptr, so both
        // kinds of parameter are optional; the other kinds throw.
        return static_cast<D*>(argument.get());
    } else {
        if (!argument) ThrowMissingArgument(TypeOf<D>());
        // A reference parameter binds to the shared object itself, while one taken by value sees
        // const D& and is therefore copied, leaving the shared object as it was.
        return static_cast<std::conditional_t<std::is_reference_v<P>, P, const D&>>(*static_cast<D*>(argument.get()));
    }
}

template <class T>
void FillCommon(TypeInfo& info);

}  // namespace detail

// Describes a type once: its display name, bases, constructors, fields, handlers, operations and data rules; or, for
// an enumeration, its name table. A type's Describe function (a static member, or a free function found by argument
// lookup for enumerations) takes one of these.
//
//     void CarImpulseBehaviour::Describe(TypeBuilder<CarImpulseBehaviour>& type) {
//         type.Name("CarImpulseBehaviour").Base<Script>();
//         type.Field("impulseBody", &CarImpulseBehaviour::impulseBody).Required();
//     }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Name(std::string name) {
        info_.name_ = std::move(name);
        return *this;
    }
    // A generic type: its name is "Name<A, B>" from its arguments' display names.
    template <class... Arguments>
    TypeBuilder& Generic(std::string name) {
        info_.genericName_ = std::move(name);
        // Only pointers to the arguments' descriptions are kept and name_ is left alone here, so
        // an argument may get its own display name after this call.
        info_.genericArguments_ = {&TypeOf<Arguments>()...};
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Base() {
        // The step through T* is what moves the address: with B 16 bytes into T, an object at 1000
        // gives 1016, where a direct cast from void* to B* would stay at 1000. Links are searched
        // in the order they are added, and the first is the one that base() reports.
        info_.bases_.push_back(
            {&TypeOf<B>(), [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }});
        return *this;
    }

    // A public constructor that the container may call; Params are its parameter types (IFoo&, IFoo*,
    // std::shared_ptr<IFoo> or std::vector<std::shared_ptr<IFoo>> for all the services bound to IFoo).
    template <class... Params>
    requires std::is_constructible_v<T, Params...> TypeBuilder& Constructor() {
        ConstructorInfo constructor;
        // Built from the same pack as the call in Construct, so argument i must be an object of
        // parameters[i], or null.
        constructor.parameters = {&TypeOf<typename detail::Dependency<Params>::Type>()...};
        constructor.invoke = [](std::span<const std::shared_ptr<void>> arguments) -> std::shared_ptr<void> {
            return Construct<Params...>(arguments, std::index_sequence_for<Params...>{});
        };
        info_.constructors_.push_back(std::move(constructor));
        return *this;
    }

    // The field just described; further fields chain on from it.
    class FieldBuilder {
    public:
        // Keeps an index, not a reference: fields_ is a vector, and adding another field may move
        // its elements.
        FieldBuilder(TypeBuilder& type, std::size_t index) : type_(type), index_(index) {}
        // Content that leaves this field unset is broken (a reference the code cannot do without).
        FieldBuilder& Required() {
            type_.info_.fields_[index_].required = true;
            return *this;
        }
        // Metadata for tools, found again with FieldInfo::FindAttribute.
        template <class A>
        FieldBuilder& Attribute(A attribute) {
            type_.info_.fields_[index_].attributes.emplace_back(std::move(attribute));
            return *this;
        }
        template <class... Arguments>
        FieldBuilder Field(Arguments&&... arguments) {
            // Returns a builder for the new field, so in Field("a", ...).Field("b",
            // ...).Required() only b becomes required.
            return type_.Field(std::forward<Arguments>(arguments)...);
        }

    private:
        TypeBuilder& type_;
        std::size_t index_;
    };

    // C is deduced apart from T because &T::x has the type of a pointer to a member of the base
    // when a base declares x. The owner is still T, so address expects a T*.
    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldBuilder Field(std::string name, M C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = &TypeOf<M>();
        field.owner = &info_;
        field.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        info_.fields_.push_back(std::move(field));
        return FieldBuilder(*this, info_.fields_.size() - 1);
    }
    // A field whose default differs from what the member's initialiser gives, written into every new object.
    template <class M, class C, class V>
    requires std::is_base_of_v<C, T> && std::is_constructible_v<M, V> FieldBuilder Field(std::string name, M C::*member,
                                                                                         V defaultValue) {
        auto field = Field(std::move(name), member);
        // The call above has just pushed the field, so back() is the right one. The default is
        // converted to M once, here, and each new object gets a copy of it when ApplyDefaults
        // runs.
        info_.fields_.back().setDefault = [member, value = M(std::move(defaultValue))](void* object) {
            static_cast<T*>(object)->*member = value;
        };
        return field;
    }

    // A method that a control in a template can call by name: no argument, or one bool, integer, number or string.
    template <class C, class... A>
    requires std::is_base_of_v<C, T> &&
        (sizeof...(A) <= 1) TypeBuilder& Handler(std::string name, void (C::*method)(A...)) {
        HandlerInfo handler;
        handler.name = std::move(name);
        handler.owner = &info_;
        if constexpr (sizeof...(A) == 1) {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            // The index is fixed at compile time and also stored, so a caller can see which
            // alternative to pass. std::get throws std::bad_variant_access when the argument holds
            // another one. A std::string_view parameter looks into the caller's argument, so the
            // handler must not keep it after the call.
            constexpr std::size_t index = HandlerIndex<Arg>();
            handler.argumentIndex = index;
            handler.invoke = [method](void* object, const HandlerArgument& argument) {
                (static_cast<T*>(object)->*method)(static_cast<Arg>(std::get<index>(argument)));
            };
        } else {
            // argumentIndex stays 0, the std::monostate alternative, and whatever argument is
            // passed is ignored.
            handler.invoke = [method](void* object, const HandlerArgument&) { (static_cast<T*>(object)->*method)(); };
        }
        info_.handlers_.push_back(std::move(handler));
        return *this;
    }

    // A static operation that others call by name (TypeInfo::Operation<Signature>).
    template <class Callable>
    TypeBuilder& Operation(std::string name, Callable callable) {
        // The signature is deduced from the callable, so a generic lambda or an overloaded call
        // operator does not fit. Lookup needs exactly this signature: a lambda taking and
        // returning int is found as Operation<int(int)>, but Operation<long(int)> gives null.
        std::function function = std::move(callable);
        info_.operations_.emplace_back(std::move(name), std::any(std::move(function)));
        return *this;
    }

    template <class A>
    TypeBuilder& Attribute(A attribute) {
        // Stored under its own type A. TypeInfo::FindAttribute returns the first of a type, so a
        // second attribute of the same type is not reached through it.
        info_.attributes_.emplace_back(std::move(attribute));
        return *this;
    }

    // A rule of the data that the code takes on trust; the content check runs it over every loaded value.
    TypeBuilder& Rule(std::function<void(const T&, RuleSink&)> rule) {
        // Wraps the typed rule so that rules of different types fit one list; the object must be a
        // T, which CheckRules ensures for bases by casting along each link.
        info_.rules_.push_back([rule = std::move(rule)](const void* object, RuleSink& sink) {
            rule(*static_cast<const T*>(object), sink);
        });
        return *this;
    }

    // Enumerations: the name of each value; Flags for a set of bits written as a list of names.
    TypeBuilder& Value(std::string name, T value) requires std::is_enum_v<T> {
        info_.enumEntries_.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }
    // Changes how EnumName treats a value without an entry of its own: it tries to join the names
    // of single bits instead of giving an empty string at once.
    TypeBuilder& Flags() requires std::is_enum_v<T> {
        info_.flags_ = true;
        return *this;
    }

private:
    template <class... Params, std::size_t... I>
    static std::shared_ptr<void> Construct([[maybe_unused]] std::span<const std::shared_ptr<void>> arguments,
                                           std::index_sequence<I...>) {
        return std::make_shared<T>(detail::Argument<Params>(arguments[I])...);
    }

    // Gives the position of the alternative in HandlerArgument that carries Arg: int and
    // enumerations give 2, float gives 3. The numbers follow the order of that variant and have to
    // change with it.
    template <class Arg>
    static constexpr std::size_t HandlerIndex() {
        // Tested before the integers because std::is_integral holds for bool too.
        if constexpr (std::is_same_v<Arg, bool>)
            return 1;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>)
            return 2;
        else if constexpr (std::is_floating_point_v<Arg>)
            return 3;
        else {
            static_assert(std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>,
                          "a handler takes nothing, a bool, an integer, a number or a string");
            return 4;
        }
    }

    TypeInfo& info_;
};

// Holds the description of T for the process; made on first use, never destroyed before the program ends.
template <class T>
struct TypeSlot {
    static TypeInfo& Get() {
        // A local static is initialised once even when several threads arrive together. Make must
        // not come back to the same T while it runs; FillCommon asks for element types only, and a
        // record asks for none, so a Node holding a std::vector<std::shared_ptr<Node>> ends the
        // chain.
        static TypeInfo& info = Make();
        return info;
    }

private:
    static TypeInfo& Make() {
        // Leaked on purpose: descriptions are read from static destructors elsewhere, in any order.
        auto* info = new TypeInfo(std::type_index(typeid(T)));
        // Comes before FillCommon, which replaces this name for the built-in types.
        info->SetFallbackName(typeid(T).name());
        detail::FillCommon<T>(*info);
        // Comes last, so that the description handed on already has its name, kind and operations.
        detail::IndexType(*info);
        return *info;
    }
};

namespace detail {

template <class T>
void FillCommon(TypeInfo& info) {
    // Without a default constructor create_ stays null, and Create and creatable report that.
    // make_shared value-initialises, so a created int is 0.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create_ = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        info.clone_ = [](const void* object) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(object));
        };
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        info.copy_ = [](void* target, const void* source) {
            *static_cast<T*>(target) = *static_cast<const T*>(source);
        };
    }
    // Only a polymorphic object knows its dynamic type. dynamic_cast to const void* gives the
    // start of the most derived object; for other types both pointers stay null and DynamicType
    // answers with the static type.
    if constexpr (std::is_polymorphic_v<T>) {
        info.dynamicId_ = [](const void* object) { return std::type_index(typeid(*static_cast<const T*>(object))); };
        info.mostDerived_ = [](const void* object) { return dynamic_cast<const void*>(static_cast<const T*>(object)); };
    }

    if constexpr (std::is_same_v<T, bool>) {
        // No getInt_ or setInt_ is installed for bool; it is read and written through GetBool and
        // SetBool.
        info.kind_ = TypeKind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using U = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        info.kind_ = std::is_enum_v<T> ? TypeKind::Enum : TypeKind::Int;
        info.getInt_ = [](const void* object) {
            return static_cast<std::int64_t>(static_cast<U>(*static_cast<const T*>(object)));
        };
        info.setInt_ = [](void* object, std::int64_t value) {
            // Refuses a value outside the range of U and leaves the object untouched: an
            // enumeration over std::uint8_t rejects 300 and -1. Only the range is checked, so a
            // number that no entry names is accepted.
            if (!std::in_range<U>(value)) return false;
            *static_cast<T*>(object) = static_cast<T>(static_cast<U>(value));
            return true;
        };
    } else if constexpr (std::is_floating_point_v<T>) {
        info.kind_ = TypeKind::Float;
        info.getFloat_ = [](const void* object) { return static_cast<double>(*static_cast<const T*>(object)); };
        info.setFloat_ = [](void* object, double value) { *static_cast<T*>(object) = static_cast<T>(value); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.kind_ = TypeKind::String;
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                         std::is_same_v<T, Rect>) {
        info.kind_ = TypeKind::Floats;
        // Relies on these types holding nothing but floats: 12 bytes give 3. Another member or
        // padding would be counted as floats.
        info.floatCount_ = sizeof(T) / sizeof(float);
    } else if constexpr (std::is_same_v<T, Color>) {
        info.kind_ = TypeKind::Color;
        info.floatCount_ = 4;
    } else if constexpr (IsPairVector<T>::value || IsMap<T>::value) {
        using K = std::remove_cv_t<typename T::value_type::first_type>;
        using V = typename T::value_type::second_type;
        // Covers both std::map, kept in key order, and a vector of pairs, kept in insertion order.
        // The key type of a map's entries is const, hence the remove_cv on K.
        info.kind_ = TypeKind::Map;
        info.key_ = &TypeOf<K>();
        info.element_ = &TypeOf<V>();
        info.genericName_ = "Dictionary";
        info.genericArguments_ = {info.key_, info.element_};
        info.size_ = [](const void* object) { return static_cast<const T*>(object)->size(); };
        info.clear_ = [](void* object) { static_cast<T*>(object)->clear(); };
        // The index must be below the size. For std::map, std::next walks from the start, so
        // visiting all entries by index takes quadratic time.
        info.keyAt_ = [](void* object, std::size_t index) -> const void* {
            return &std::next(static_cast<T*>(object)->begin(), index)->first;
        };
        info.valueAt_ = [](void* object, std::size_t index) -> void* {
            return &std::next(static_cast<T*>(object)->begin(), index)->second;
        };
        info.insert_ = [](void* object, const void* key) -> void* {
            auto& map = *static_cast<T*>(object);
            const auto& k = *static_cast<const K*>(key);
            if constexpr (IsMap<T>::value) {
                return &map[k];
            } else {
                // Returns the first entry with an equal key, so Insert adds no duplicates. With
                // entries b, a, inserting a gives the existing slot and inserting c appends a
                // third.
                for (auto& entry : map) {
                    if (entry.first == k) return &entry.second;
                }
                // Growing the vector may move its entries, so slots got earlier from Insert or
                // ValueAt must not be used afterwards; those of a std::map stay valid.
                return &map.emplace_back(k, V{}).second;
            }
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no elements to point at: use std::vector<char>");
        info.kind_ = TypeKind::List;
        info.element_ = &TypeOf<E>();
        info.genericName_ = "List";
        info.genericArguments_ = {info.element_};
        info.size_ = [](const void* object) { return static_cast<const T*>(object)->size(); };
        // Not bounds-checked: the index must be below Size.
        info.at_ = [](void* object, std::size_t index) -> void* { return &(*static_cast<T*>(object))[index]; };
        // The returned element is value-initialised, and its address holds only until the vector
        // grows again, so fill it before the next Append.
        info.append_ = [](void* object) -> void* { return &static_cast<T*>(object)->emplace_back(); };
        info.clear_ = [](void* object) { static_cast<T*>(object)->clear(); };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename T::value_type;
        info.kind_ = TypeKind::Optional;
        info.element_ = &TypeOf<E>();
        info.genericName_ = "Nullable";
        info.genericArguments_ = {info.element_};
        info.get_ = [](void* object) -> void* {
            auto& optional = *static_cast<T*>(object);
            return optional ? &*optional : nullptr;
        };
        // Any value already held is destroyed and replaced by a default one.
        info.emplace_ = [](void* object) -> void* { return &static_cast<T*>(object)->emplace(); };
        info.reset_ = [](void* object) { static_cast<T*>(object)->reset(); };
    } else if constexpr (IsShared<T>::value) {
        using E = typename T::element_type;
        info.kind_ = TypeKind::Shared;
        info.element_ = &TypeOf<E>();
        info.genericArguments_ = {info.element_};
        // The const_cast lets a std::shared_ptr<const E> share this void* signature; Target hands
        // the pointer out as const again.
        info.get_ = [](void* object) -> void* {
            return const_cast<std::remove_cv_t<E>*>(static_cast<T*>(object)->get());
        };
        // The target must already point at an E, since a cast from void cannot adjust it; the
        // stored pointer shares ownership with it.
        info.pointShared_ = [](void* object, std::shared_ptr<void> target) {
            *static_cast<T*>(object) = std::static_pointer_cast<E>(std::move(target));
        };
    } else if constexpr (std::is_pointer_v<T>) {
        using E = std::remove_pointer_t<T>;
        static_assert(std::is_const_v<E>, "a configuration asset is held by a const pointer");
        info.kind_ = TypeKind::Asset;
        info.element_ = &TypeOf<E>();
        info.genericArguments_ = {info.element_};
        info.get_ = [](void* object) -> void* { return const_cast<std::remove_cv_t<E>*>(*static_cast<T*>(object)); };
        // Stores a bare pointer without ownership, so the asset must outlive the object that
        // refers to it. A null target clears it.
        info.point_ = [](void* object, void* target) { *static_cast<T*>(object) = static_cast<E*>(target); };
    } else if constexpr (IsHandle<T>::value) {
        using E = std::remove_pointer_t<decltype(std::declval<T>().get())>;
        info.kind_ = TypeKind::Node;
        info.element_ = &TypeOf<E>();
        info.genericArguments_ = {info.element_};
        info.get_ = [](void* object) -> void* {
            return const_cast<std::remove_cv_t<E>*>(static_cast<T*>(object)->get());
        };
        // As for assets, the target must be the address of an E, not of a type derived from it at
        // another offset.
        info.point_ = [](void* object, void* target) { *static_cast<T*>(object) = T(static_cast<E*>(target)); };
    } else {
        // Member types are not visited here, which lets types that refer to themselves be
        // described.
        info.kind_ = TypeKind::Record;
    }

    // These types need no registration. Enumerations and records are left out, so described_ stays
    // false for them here.
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, Rect> || IsVector<T>::value || IsMap<T>::value || IsOptional<T>::value ||
                  IsShared<T>::value || std::is_pointer_v<T> || IsHandle<T>::value) {
        info.described_ = true;
        // Types with generic arguments are skipped: BuiltInName has no entry for them, and its
        // empty result would wipe out the fallback name.
        if (info.genericArguments_.empty()) info.name_ = BuiltInName(std::type_index(typeid(T)));
    }
}

}  // namespace detail

}  // namespace engine
