/*
 * Turns a node's activity and a script's own switch into ordered hook calls. Sync compares what is
 * wanted with what has been delivered and calls the hooks that close the gap; Call runs the hook
 * inside Guarded, labelled with a string that ScriptTypeFor built once for the class. Starting and
 * destroying are only requested here: the script joins a queue that the World drains later.
 */
#include "engine/scene/script.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "engine/base/guard.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

namespace detail {

namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

const ScriptType& ScriptTypeFor(const std::type_info& type) {
    static std::mutex mutex;
    static std::map<std::type_index, std::unique_ptr<ScriptType>> types;
    std::lock_guard lock(mutex);
    auto& entry = types[std::type_index(type)];
    if (!entry) {
        // Same order as Script::Hook, whose value Call uses as the index into sources:
        // Hook::Update is 4 and must find "OnUpdate".
        static constexpr const char* kHooks[] = {
            "OnCreated",      "OnEnabled",      "OnStarted",   "OnFixedStep",     "OnUpdate",
            "OnLateUpdate",   "OnDisabled",     "OnDestroyed", "OnTakenFromPool", "OnReturnedToPool",
            "OnFocusChanged", "OnPauseChanged", "OnQuitting"};
        entry = std::make_unique<ScriptType>();
        entry->name = Demangle(type);
        for (std::size_t i = 0; i < std::size(kHooks); ++i) entry->sources[i] = entry->name + "." + kHooks[i];
    }
    return *entry;
}

}  // namespace detail

Script::~Script() {
    // node_ is null until the script is attached; from then on the node must outlive it, since the
    // world is reached through the node.
    if (node_) --node_->world_->scriptCount_;
}

World& Script::world() const { return node_->world(); }

const GameTime& Script::time() const { return node_->world().time(); }

void Script::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Sync();
}

void Script::Destroy() {
    if (destroyRequested_) return;
    // Set before queueing, so destroying() is true at once and a second call queues nothing.
    destroyRequested_ = true;
    node_->world().QueueDestroy(*this);
}

bool Script::destroying() const { return destroyRequested_ || node_->destroying(); }

const std::string& Script::typeName() const { return type_->name; }

void Script::Call(Hook hook, bool flag) {
    Guarded(type_->sources[static_cast<int>(hook)], [&] {
        switch (hook) {
            case Hook::Created: OnCreated(); break;
            case Hook::Enabled: OnEnabled(); break;
            case Hook::Started: OnStarted(); break;
            case Hook::FixedStep: OnFixedStep(); break;
            case Hook::Update: OnUpdate(); break;
            case Hook::LateUpdate: OnLateUpdate(); break;
            case Hook::Disabled: OnDisabled(); break;
            case Hook::Destroyed: OnDestroyed(); break;
            case Hook::TakenFromPool: OnTakenFromPool(); break;
            case Hook::ReturnedToPool: OnReturnedToPool(); break;
            case Hook::FocusChanged: OnFocusChanged(flag); break;
            case Hook::PauseChanged: OnPauseChanged(flag); break;
            case Hook::Quitting: OnQuitting(); break;
        }
    });
}

void Script::Sync() {
    // Each step re-reads the state, since a hook may change the node's activity or this script's switch.
    if (awaitingInstantiation_ || destroying()) return;
    if (!created_ && node_->activeInHierarchy()) {
        // Marked before the call, so that a Sync nested in OnCreated does not deliver it twice.
        created_ = true;
        Call(Hook::Created);
        if (destroying()) return;
    }
    const bool wanted = created_ && enabled_ && node_->activeInHierarchy();
    if (wanted && !live_) {
        // Set before OnEnabled: if that hook calls SetEnabled(false), the nested Sync finds live_
        // true and wanted false, and delivers OnDisabled.
        live_ = true;
        if (!started_) {
            if (phases_ & detail::ScriptHooks::kStarted) {
                node_->world().QueueStart(*this);
            } else {
                // With no OnStarted to wait for, the script counts as started at once; RunPhase
                // skips scripts that are not.
                started_ = true;
            }
        }
        Call(Hook::Enabled);
    } else if (!wanted && live_) {
        live_ = false;
        Call(Hook::Disabled);
    }
}

}  // namespace engine
