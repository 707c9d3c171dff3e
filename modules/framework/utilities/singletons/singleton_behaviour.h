#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/script.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

// The world in which singletons are made on demand; the application sets it once at start, before any is asked for.
class SingletonWorld {
public:
    static void Set(engine::World* world);
    static engine::World* Get();
};

namespace detail {
// The persistent node under which every automatically made singleton lives, found by name or made once.
engine::Node* FindOrMakeAutoSingletonsRoot(engine::World& world);
}  // namespace detail

// The bookkeeping of one singleton script type: the registered instance and how many of its kind were created and
// destroyed. Once the last one is destroyed the type is never made on demand again, so that a shutting-down game
// does not bring it back.
template <class T>
class EngineSingleton {
public:
    static constexpr const char* autocreateRooName = "AutoSingletons";

    // The live instance; made under the root when absent and asked for, unless the type was destroyed before.
    static T* GetSingleton(bool autoCreate) {
        auto& state = State();
        if (T* live = state.instance.get()) return live;
        if (!autoCreate || state.destroySingletonCalled) return nullptr;
        T* made = nullptr;
        if (engine::Node* root = AutocreateRoot()) {
            const std::string name = Name();
            engine::Node& node = root->world().CreateNode(name, root);
            node.AddScript<T>();
            CustomDebug::LogWarning("Create singleton : " + name);
            made = node.GetScript<T>();
            if (!made) CustomDebug::LogError("Auto created object does not have component " + name);
        }
        state.instance = made;
        return made;
    }
    static bool HasFoundInstance() { return State().instance.get() != nullptr; }

    // Called by the creation hook: the first instance is the one; later ones stay alive unregistered.
    static void InternalAwake(T& instance) {
        auto& state = State();
        if (++state.globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonBehaviour " + Name());
            return;
        }
        state.instance = &instance;
    }
    // Called by the destruction hook.
    static void InternalDestroy() {
        auto& state = State();
        if (state.globalInstanceCount < 1) {
            CustomDebug::LogWarning("More than one destroy of SingletonBehaviour " + Name());
            return;
        }
        if (--state.globalInstanceCount == 0) {
            state.destroySingletonCalled = true;
            state.instance = nullptr;
        }
    }

    static engine::Node* AutocreateRoot() {
        auto& state = State();
        if (!state.autoCreateRoot) {
            engine::World* world = SingletonWorld::Get();
            if (!world) return nullptr;
            state.autoCreateRoot = detail::FindOrMakeAutoSingletonsRoot(*world);
        }
        return state.autoCreateRoot.get();
    }

private:
    struct Data {
        engine::Handle<T> instance;
        int globalInstanceCount = 0;
        bool destroySingletonCalled = false;
        engine::Handle<engine::Node> autoCreateRoot;
    };
    static Data& State() {
        static Data data;
        return data;
    }
    static std::string Name() { return std::string(engine::TypeOf<T>().shortName()); }
};

// Marks a script that registers itself as the one instance of its type.
class ISingletonBehaviour {
public:
    virtual ~ISingletonBehaviour() = default;
    virtual bool IsSingletonObject() const = 0;
};

// A script type with one process-wide instance that can be fetched from anywhere and is made on demand. An instance
// placed in a scene registers itself when it is created; the first one wins.
template <class T>
class SingletonBehaviour : public engine::Script, public ISingletonBehaviour {
public:
    static T* Instance() { return EngineSingleton<T>::GetSingleton(true); }
    static T* InstanceIfExist() { return EngineSingleton<T>::GetSingleton(false); }
    static bool HasFoundInstance() { return EngineSingleton<T>::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

protected:
    void OnCreated() override {
        if (IsSingletonObject()) EngineSingleton<T>::InternalAwake(static_cast<T&>(*this));
    }
    void OnDestroyed() override {
        if (IsSingletonObject()) EngineSingleton<T>::InternalDestroy();
    }
};

// Hosts the frame-stepped routines that the framework's helpers start.
class SharedBehaviour final : public SingletonBehaviour<SharedBehaviour> {
public:
    static void Describe(engine::TypeBuilder<SharedBehaviour>& type);
};

}  // namespace modules::general
