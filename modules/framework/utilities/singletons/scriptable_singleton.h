#pragma once

#include <memory>
#include <string>

#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

// A settings asset with one instance for the game, loaded from the content by its type's simple name at the root.
// Without that asset a default instance serves, so that a module still starts with its defaults. It is forgotten with
// the module services at the game's end, since it belongs to that game's content.
template <class T>
class ScriptableSingleton {
public:
    static std::string FileName() { return std::string(engine::TypeOf<T>().shortName()); }

    static const T& Instance() {
        auto& state = State();
        if (!state.cachedInstance) Load();
        if (!state.cachedInstance) {
            // News, not a fault: a module whose settings the game's content leaves out starts with its defaults.
            CustomDebug::Log("No instance of " + FileName() + " found, using default values");
            state.made = std::make_unique<T>();
            state.cachedInstance = state.made.get();
        }
        return *state.cachedInstance;
    }

    // Tries the load only; never makes a default instance.
    static bool DoesInstanceExist() {
        if (!State().cachedInstance) Load();
        return State().cachedInstance != nullptr;
    }

    // Forgets the asset or the default instance, so that the next use loads again.
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        const T* cachedInstance = nullptr;
        std::unique_ptr<T> made;
    };
    static Data& State() {
        static Data data;
        [[maybe_unused]] static const bool forgettable = [] {
            Services::ForgetOnReset(&ScriptableSingleton::Reset);
            return true;
        }();
        return data;
    }
    static void Load() {
        engine::Resources* resources = engine::Resources::Current();
        const std::string address = FileName();
        if (resources && resources->Exists(address)) State().cachedInstance = resources->Load<T>(address);
    }
};

}  // namespace modules::general
