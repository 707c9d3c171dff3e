#pragma once

#include <cstdint>

#include "engine/types/type_builder.h"

namespace engine {
class Routine;
}

namespace game {

namespace detail {
// Where a singleton asset keeps its one instance. The resources it came from decide whether it is still live:
// content installed anew (a test, a reload) counts as no instance.
struct SingletonSlot {
    std::uint64_t resources = 0;  // the id of the resources it was loaded from
    const void* asset = nullptr;
    bool isLoadingAsync = false;
};
const void* SingletonInstance(SingletonSlot& slot, const engine::TypeInfo& type);
engine::Routine LoadSingletonAsync(SingletonSlot& slot, const engine::TypeInfo& type);
}  // namespace detail

// A configuration asset of which the content holds exactly one, stored at the top of the content under its type's
// simple name: the root of the game's tuning, "Data", is one. T derives from it and reads its instance through it.
template <class T>
class SerializedScriptableSingleton {
public:
    // The one asset, loaded from the current resources on first use; null when the content has none (asked again,
    // it tries again).
    static const T* Instance() { return static_cast<const T*>(detail::SingletonInstance(slot_, engine::TypeOf<T>())); }
    // Loads the instance over the next frame rather than at once; ends at once when it is there or already being
    // loaded so. An engine::Routine, for a caller that includes its header.
    static auto LoadInstanceAsync() { return detail::LoadSingletonAsync(slot_, engine::TypeOf<T>()); }
    static bool isLoadingAsync() { return slot_.isLoadingAsync; }

private:
    static inline detail::SingletonSlot slot_;
};

}  // namespace game
