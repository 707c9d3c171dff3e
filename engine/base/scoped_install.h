#pragma once

#include <type_traits>

namespace engine {

// Puts something in place through one of the process-wide setters (a store, a clock, a content folder, a stand-in
// for an outside service) for as long as this object lives, and empties the setter again however the scope ends.
// So a test that fails midway, or code that throws, leaves nothing installed behind it.
//
//     const engine::ScopedInstall store(&CustomPlayerPrefs::UseStore, &store_);
//
// The setter is called with a value-initialised argument of each of its parameter types to undo: null pointers and
// empty functions.
template <class... Args>
class [[nodiscard]] ScopedInstall {
public:
    using Setter = void (*)(Args...);

    ScopedInstall(Setter setter, std::type_identity_t<Args>... values) : setter_(setter) { setter_(values...); }
    ~ScopedInstall() { setter_(Args{}...); }

    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Setter setter_;
};

}  // namespace engine
