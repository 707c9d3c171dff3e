#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/handle.h"

namespace engine {

class Node;
class World;
struct GameTime;

namespace detail {
struct ScriptHooks;
struct ScriptType;
}  // namespace detail

// Behaviour attached to a scene node: every game view script and the engine's own components (sprite renderers, UI
// controls, cameras) derive from it. The world calls its hooks as the node lives and the frames pass: created once,
// when the node is first active in the hierarchy; enabled and disabled as "enabled" combined with the node's activity
// changes; started before its first fixed step or update; the per-frame hooks while enabled; destroyed at the end of
// the frame in which it or its node was destroyed. A script pays for the per-frame phases only if it overrides their
// hooks. Every hook runs inside the engine's error boundary, so a fault is logged with the script's type and the game
// goes on. Scripts are owned by their node; others hold Handle<T>.
class Script : public Trackable {
public:
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Node& node() const { return *node_; }
    World& world() const;
    const GameTime& time() const;

    // The script's own switch; it runs only while this is on and its node is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Removes the script from its node at the end of the frame; it gets no more per-frame hooks from now on.
    void Destroy();
    // Set once the script or its node has been destroyed; it is gone at the end of the frame.
    bool destroying() const;

    // The C++ type's qualified name ("game::CarView"), used as the source of logged faults.
    const std::string& typeName() const;

protected:
    Script() = default;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnTakenFromPool() {}
    virtual void OnReturnedToPool() {}
    // The application's own life, for running scripts only: the window gained or lost focus, the game went to the
    // background or came back (not the same thing: a minimised window only loses focus), and the game is quitting.
    virtual void OnFocusChanged(bool hasFocus) {}
    virtual void OnPauseChanged(bool paused) {}
    virtual void OnQuitting() {}

private:
    friend class Node;
    friend class World;
    friend struct detail::ScriptHooks;

    enum class Hook {
        Created,
        Enabled,
        Started,
        FixedStep,
        Update,
        LateUpdate,
        Disabled,
        Destroyed,
        TakenFromPool,
        ReturnedToPool,
        FocusChanged,
        PauseChanged,
        Quitting
    };
    // `flag` is the argument of the hooks that take one.
    void Call(Hook hook, bool flag = false);
    // Brings created/enabled/disabled in line with the node's activity and the script's switch.
    void Sync();

    Node* node_ = nullptr;
    const detail::ScriptType* type_ = nullptr;
    unsigned phases_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // enabled has been delivered and disabled not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool awaitingInstantiation_ = false;
    bool destroyRequested_ = false;
    bool doomed_ = false;  // about to be freed: the world drops it from its lists first
};

namespace detail {

// Which per-frame phases a script type takes part in: those whose hooks it (or a base between it and Script)
// overrides. A hook that the type redeclares out of reach counts as overridden.
struct ScriptHooks {
    static constexpr unsigned kStarted = 1, kFixedStep = 2, kUpdate = 4, kLateUpdate = 8;

    template <class T>
    static constexpr unsigned PhasesOf() {
        unsigned phases = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnStarted), void (Script::*)()>; })
            phases |= kStarted;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), void (Script::*)()>; })
            phases |= kFixedStep;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Script::*)()>; })
            phases |= kUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Script::*)()>; })
            phases |= kLateUpdate;
        return phases;
    }
};

// The name and hook sources of a script type, made once per type.
struct ScriptType {
    std::string name;
    std::string sources[13];
};
const ScriptType& ScriptTypeFor(const std::type_info& type);

}  // namespace detail
}  // namespace engine
