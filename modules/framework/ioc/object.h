#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/types/type_builder.h"

namespace modules::general::ioc {

// A type as the module framework sees it: its engine description, which names it and lists its bases and the public
// constructors the container may call.
using Type = const engine::TypeInfo*;

template <class T>
Type TypeOf() {
    return &engine::TypeOf<T>();
}

// The container's read-only list of the services bound to one abstraction, in registration order.
template <class T>
using ServiceList = std::vector<std::shared_ptr<T>>;

// An object the container hands out: the shared instance together with its run-time type, so that it can be seen
// as any base that its type's description lists.
class Object {
public:
    Object() = default;
    Object(std::nullptr_t) {}
    template <class T>
    Object(std::shared_ptr<T> value)
        : Object(From(std::shared_ptr<void>(value, const_cast<std::remove_cv_t<T>*>(value.get())), TypeOf<T>())) {}

    // An object given as a pointer to `staticType`; its run-time type is found from its description.
    static Object From(std::shared_ptr<void> pointer, Type staticType);

    Type type() const noexcept { return type_; }
    const void* address() const noexcept { return pointer_.get(); }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    // The same object seen as `target`, or null when its type does not derive from it.
    std::shared_ptr<void> Cast(Type target) const;
    bool Is(Type target) const { return pointer_ && type_->DerivesFrom(*target); }
    template <class T>
    std::shared_ptr<T> As() const {
        return std::static_pointer_cast<T>(Cast(TypeOf<T>()));
    }

    friend bool operator==(const Object& a, const Object& b) noexcept { return a.pointer_ == b.pointer_; }

private:
    std::shared_ptr<void> pointer_;  // at the most derived object
    Type type_ = nullptr;
};

// A disposable service: the scope that created it disposes it when the scope ends, newest first.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;

    static void Describe(engine::TypeBuilder<IDisposable>& type) { type.Name("IDisposable"); }
};

}  // namespace modules::general::ioc
