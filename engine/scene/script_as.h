#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/scene/script.h"

namespace engine {

// The script as a T (a class or an interface), as dynamic_cast gives it, or null. Whether each class of script is a T
// is kept, by class, so that the walks that ask it of every script of a screen in each frame (its canvases and their
// groups) do not pay again and again for a cast that fails, which compares class names up the script's bases.
template <class T>
T* ScriptAs(Script& script) {
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const auto [known, first] = isT.try_emplace(&typeid(script), false);
    if (first) {
        T* cast = dynamic_cast<T*>(&script);
        known->second = cast != nullptr;
        return cast;
    }
    return known->second ? dynamic_cast<T*>(&script) : nullptr;
}

}  // namespace engine
