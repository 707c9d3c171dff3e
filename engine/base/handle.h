#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace engine {

// Thrown when code uses an empty Handle or Ref: the thing it named has been destroyed, or it never named one.
class EmptyReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Anything the engine destroys while others may still name it: scene nodes, scripts, and the owners of tweens,
// routines and requests. Its life is a token that expires with it; a copy is a new object with a life of its own.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }

    std::weak_ptr<const void> life() const { return life_; }

protected:
    ~Trackable() = default;

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// A weak reference to a Trackable object: empty once the object is destroyed. Reading through an empty handle throws
// EmptyReferenceError; get() and the bool test are the checks that do not.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if (object) life_ = static_cast<const Trackable&>(*object).life();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : object_(other.get()), life_(other.life_) {}

    T* get() const noexcept { return life_.expired() ? nullptr : object_; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    void Reset() noexcept { *this = Handle(); }

    // The same object seen as a more derived type, or an empty handle when it is not one.
    template <class U>
    Handle<U> As() const {
        Handle<U> result;
        if (auto* cast = dynamic_cast<U*>(get())) {
            result.object_ = cast;
            result.life_ = life_;
        }
        return result;
    }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return !a; }

private:
    template <class U>
    friend class Handle;

    T* Checked() const {
        if (auto* object = get()) return object;
        throw EmptyReferenceError("the object this handle named has been destroyed");
    }

    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Ties a callback to the life of its owner: tweens, routines, scheduled calls, requests and subscriptions keep one and
// never call into an owner that has died. A default owner is the process itself and never dies.
class Owner {
public:
    Owner() = default;
    Owner(const Trackable& owner) : life_(owner.life()), bound_(true) {}

    bool alive() const noexcept { return !bound_ || !life_.expired(); }

private:
    std::weak_ptr<const void> life_;
    bool bound_ = false;
};

}  // namespace engine
