#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/base/handle.h"

namespace engine::ecs {

class Entity;

namespace detail {
void Retain(Entity* entity) noexcept;
void Release(Entity* entity) noexcept;
}  // namespace detail

// A counted reference to an entity. While a Ref names it, a destroyed entity is not reused for a new one: it keeps no
// components, answers every has and is with false and still compares equal to itself. Reading through an empty Ref
// throws. It can be declared, copied and destroyed where the entity class is only forward-declared.
template <class E>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(E& entity) : entity_(&entity) { detail::Retain(entity_); }
    Ref(E* entity) : entity_(entity) { detail::Retain(entity_); }
    template <class U>
    requires(!std::same_as<U, E> && std::convertible_to<U*, E*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) noexcept : entity_(other.entity_) { detail::Retain(entity_); }
    Ref(Ref&& other) noexcept : entity_(other.entity_) { other.entity_ = nullptr; }
    Ref& operator=(Ref other) noexcept {
        std::swap(entity_, other.entity_);
        return *this;
    }
    ~Ref() { detail::Release(entity_); }

    E* get() const noexcept { return static_cast<E*>(entity_); }
    explicit operator bool() const noexcept { return entity_ != nullptr; }
    E& operator*() const { return *Checked(); }
    E* operator->() const { return Checked(); }
    void Reset() noexcept { *this = Ref(); }

    // The same entity seen through the base of every entity; used where one system holds entities of several kinds.
    Entity* base() const noexcept { return entity_; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.entity_ == b.entity_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.entity_ == nullptr; }

private:
    E* Checked() const {
        if (!entity_) throw EmptyReferenceError("this entity reference is empty");
        return get();
    }

    Entity* entity_ = nullptr;
};

}  // namespace engine::ecs

template <class E>
struct std::hash<engine::ecs::Ref<E>> {
    std::size_t operator()(const engine::ecs::Ref<E>& ref) const noexcept {
        return std::hash<const void*>()(ref.base());
    }
};
