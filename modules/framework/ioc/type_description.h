#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace modules::general::ioc {

class TypeInfo;

// A type as the module framework sees it: a stable identity whose description names it, lists the bases it can be
// seen as and the public constructors the container may call. Never null for a described type.
using Type = const TypeInfo*;

template <class T>
Type TypeOf();

// An object the container hands out: the shared instance together with its run-time type, so that it can be seen
// as any base its type description lists.
class Object {
public:
    Object() = default;
    Object(std::nullptr_t) {}
    template <class T>
    Object(std::shared_ptr<T> value);

    Type type() const noexcept { return type_; }
    const void* address() const noexcept { return pointer_.get(); }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    // The same object seen as a T, or null when its type does not derive from T.
    template <class T>
    std::shared_ptr<T> As() const;
    bool Is(Type type) const;

    friend bool operator==(const Object& a, const Object& b) noexcept { return a.pointer_ == b.pointer_; }

private:
    std::shared_ptr<void> pointer_;
    Type type_ = nullptr;
    // The object as it was given, for a run-time type whose description does not list that static type.
    void* given_ = nullptr;
    Type givenType_ = nullptr;
};

// A disposable service: the scope that created it disposes it when the scope ends, newest first.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The container's read-only list of the services bound to one abstraction, in registration order.
template <class T>
using ServiceList = std::vector<std::shared_ptr<T>>;

// One public constructor: the types of its parameters, in order, and how to call it with resolved arguments.
struct ConstructorInfo {
    std::vector<Type (*)()> parameters;  // looked up when used, so that two types may name each other
    std::function<Object(std::span<const Object>)> invoke;

    std::vector<Type> ParameterTypes() const;
    std::string Signature(Type owner) const;
};

class TypeInfo {
public:
    struct Base {
        Type (*type)();
        void* (*upcast)(void*);
    };

    TypeInfo(const std::type_info& id, std::string name);

    std::type_index id() const noexcept { return id_; }
    // The namespace-qualified name without generic arguments, as written in content and messages.
    const std::string& name() const noexcept { return name_; }
    std::span<const Type> genericArguments() const noexcept { return genericArguments_; }
    std::span<const ConstructorInfo> constructors() const noexcept { return constructors_; }
    std::span<const Base> bases() const noexcept { return bases_; }

    // The element type when this is a ServiceList, else null.
    Type sequenceElement() const { return sequenceElement_ ? sequenceElement_() : nullptr; }
    Object MakeSequence(std::span<const Object> items) const { return makeSequence_(items); }

    // Whether an object of this type can be seen as `other` (itself or one of its listed bases, transitively).
    bool IsAssignableTo(Type other) const;
    void* Upcast(Type to, void* object) const;

private:
    template <class T>
    friend class ServiceTypeBuilder;

    std::type_index id_;
    std::string name_;
    std::vector<Type> genericArguments_;
    std::vector<ConstructorInfo> constructors_;
    std::vector<Base> bases_;
    Type (*sequenceElement_)() = nullptr;
    Object (*makeSequence_)(std::span<const Object>) = nullptr;
};

namespace detail {
std::string DefaultTypeName(const std::type_info& id);
void RegisterType(Type type);
Type FindType(const std::type_info& id);

template <class D>
struct Parameter {
    static std::shared_ptr<D> Get(const Object& argument) { return argument.As<D>(); }
};
template <class E>
struct Parameter<ServiceList<E>> {
    static ServiceList<E> Get(const Object& argument) {
        auto list = argument.As<ServiceList<E>>();
        return list ? *list : ServiceList<E>{};
    }
};
}  // namespace detail

// Filled by a type's description: its name, its bases and its public constructors. A class describes itself with
// a static `DescribeService(ServiceTypeBuilder<Self>&)`; one that lists no constructor but can be made without
// arguments gets the parameterless one.
template <class T>
class ServiceTypeBuilder {
public:
    explicit ServiceTypeBuilder(TypeInfo& info) : info_(info) {}

    ServiceTypeBuilder& Name(std::string name) {
        info_.name_ = std::move(name);
        return *this;
    }

    template <class B>
        requires std::derived_from<T, B>
    ServiceTypeBuilder& Base() {
        for (const auto& base : info_.bases_) {
            if (base.type == &TypeOf<B>) return *this;
        }
        info_.bases_.push_back({&TypeOf<B>, [](void* object) -> void* {
                                    return static_cast<B*>(static_cast<T*>(object));
                                }});
        return *this;
    }

    // A public constructor whose parameters are the services `Dependencies...`, each passed as a shared pointer
    // (a ServiceList parameter as the list itself).
    template <class... Dependencies>
    ServiceTypeBuilder& Constructor() {
        info_.constructors_.push_back(ConstructorInfo{
            {&TypeOf<Dependencies>...},
            [](std::span<const Object> arguments) -> Object {
                return Invoke<Dependencies...>(arguments, std::index_sequence_for<Dependencies...>{});
            }});
        return *this;
    }

    template <class... Arguments>
    ServiceTypeBuilder& GenericArguments() {
        info_.genericArguments_ = {TypeOf<Arguments>()...};
        return *this;
    }

    ServiceTypeBuilder& Sequence(Type (*element)(), Object (*make)(std::span<const Object>)) {
        info_.sequenceElement_ = element;
        info_.makeSequence_ = make;
        return *this;
    }

    bool HasConstructors() const { return !info_.constructors_.empty(); }

private:
    template <class... Dependencies, std::size_t... I>
    static Object Invoke(std::span<const Object> arguments, std::index_sequence<I...>) {
        return Object(std::make_shared<T>(detail::Parameter<Dependencies>::Get(arguments[I])...));
    }

    TypeInfo& info_;
};

// How the description of T is found: its own DescribeService, or a specialisation for types it cannot carry.
template <class T>
struct TypeDescription {
    static void Describe(ServiceTypeBuilder<T>& type) {
        if constexpr (requires { T::DescribeService(type); }) T::DescribeService(type);
    }
};

template <class E>
struct TypeDescription<ServiceList<E>> {
    static void Describe(ServiceTypeBuilder<ServiceList<E>>& type) {
        type.Name("IReadOnlyList").template GenericArguments<E>().Sequence(&TypeOf<E>, [](std::span<const Object> items) {
            auto list = std::make_shared<ServiceList<E>>();
            list->reserve(items.size());
            for (const auto& item : items) list->push_back(item.template As<E>());
            return Object(std::move(list));
        });
    }
};

template <>
struct TypeDescription<IDisposable> {
    static void Describe(ServiceTypeBuilder<IDisposable>& type) { type.Name("IDisposable"); }
};

std::string_view BuiltInTypeName(const std::type_info& id);

template <class T>
Type TypeOf() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_same_v<Plain, T>) {
        return TypeOf<Plain>();
    } else {
        static const TypeInfo* const info = [] {
            auto* described = new TypeInfo(typeid(T), std::string());
            ServiceTypeBuilder<T> builder(*described);
            const auto builtIn = BuiltInTypeName(typeid(T));
            builder.Name(builtIn.empty() ? detail::DefaultTypeName(typeid(T)) : std::string(builtIn));
            if constexpr (std::is_base_of_v<IDisposable, T> && !std::is_same_v<T, IDisposable>) {
                builder.template Base<IDisposable>();
            }
            TypeDescription<T>::Describe(builder);
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && std::is_class_v<T>) {
                if (!builder.HasConstructors()) builder.template Constructor<>();
            }
            detail::RegisterType(described);
            return described;  // descriptions live for the process: objects may name them until the very end
        }();
        return info;
    }
}

template <class T>
Object::Object(std::shared_ptr<T> value) {
    if (!value) return;
    using Plain = std::remove_cv_t<T>;
    auto* raw = const_cast<Plain*>(value.get());
    given_ = raw;
    givenType_ = TypeOf<Plain>();
    if constexpr (std::is_polymorphic_v<Plain>) {
        if (typeid(*raw) != typeid(Plain)) {
            if (Type runtime = detail::FindType(typeid(*raw))) {
                pointer_ = std::shared_ptr<void>(value, dynamic_cast<void*>(raw));
                type_ = runtime;
                return;
            }
        }
    }
    pointer_ = std::shared_ptr<void>(value, raw);
    type_ = TypeOf<Plain>();
}

template <class T>
std::shared_ptr<T> Object::As() const {
    if (!pointer_) return nullptr;
    const Type wanted = TypeOf<T>();
    void* seen = type_->Upcast(wanted, pointer_.get());
    if (!seen && givenType_ != type_) seen = givenType_->Upcast(wanted, given_);
    if (!seen) return nullptr;
    return std::shared_ptr<T>(pointer_, static_cast<T*>(seen));
}

}  // namespace modules::general::ioc
