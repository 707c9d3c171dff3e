#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

// A settings asset with one instance for the content open now, loaded from it by its type's simple name at the root.
// Without that asset a default instance serves, so that a module still starts with its defaults. Content opened anew
// (the next game of the process) is read anew: an asset of content that has closed is never handed out.
template <class T>
class ScriptableSingleton {
public:
    static std::string FileName() { return std::string(engine::TypeOf<T>().shortName()); }

    static const T& Instance() {
        auto& state = Current();
        if (!state.cachedInstance) Load();
        if (!state.cachedInstance) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            state.made = std::make_unique<T>();
            state.cachedInstance = state.made.get();
        }
        return *state.cachedInstance;
    }

    // Tries the load only; never makes a default instance.
    static bool DoesInstanceExist() {
        if (!Current().cachedInstance) Load();
        return State().cachedInstance != nullptr;
    }

    // Forgets the asset or the default instance, so that the next use loads again (tests).
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        std::uint64_t resources = 0;  // the id of the content it was read from, 0 for none
        const T* cachedInstance = nullptr;
        std::unique_ptr<T> made;
    };
    static Data& State() {
        static Data data;
        return data;
    }
    static std::uint64_t CurrentResources() {
        const engine::Resources* resources = engine::Resources::Current();
        return resources ? resources->id() : 0;
    }
    // The state, forgotten first when the content open now is not the one it was read from.
    static Data& Current() {
        Data& state = State();
        if (state.resources != CurrentResources()) state = Data{.resources = CurrentResources()};
        return state;
    }
    static void Load() {
        engine::Resources* resources = engine::Resources::Current();
        const std::string address = FileName();
        if (resources && resources->Exists(address)) State().cachedInstance = resources->Load<T>(address);
    }
};

}  // namespace modules::general
