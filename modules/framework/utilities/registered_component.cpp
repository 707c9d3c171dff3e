/*
 * Keeps a process-wide set of live components for each type, so that a lookup by type needs no
 * search of the world. The creation hook enters a component in the set of every type on its chain,
 * and the destruction hook walks the chain again to take it out. Both walks must therefore give
 * the same types, or a dead pointer would stay in a set.
 */
#include "modules/framework/utilities/registered_component.h"

#include "engine/scene/node.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

namespace {

using InstanceContainer = std::unordered_set<RegisteredComponent*>;

std::map<const engine::TypeInfo*, InstanceContainer>& Containers() {
    static std::map<const engine::TypeInfo*, InstanceContainer> containers;
    return containers;
}

// The component's own described type and its bases below the registry's base.
std::vector<const engine::TypeInfo*> ChainOf(const RegisteredComponent& component) {
    const engine::TypeInfo& base = component.GetRegisteredComponentBaseClassType();
    std::vector<const engine::TypeInfo*> chain;
    // For a Door derived from Lockable derived from RegisteredComponent, the chain is Door,
    // Lockable. The walk stops before the base, so with the default base a lookup of
    // RegisteredComponent itself finds nothing. The null check ends it when the base is not among
    // the ancestors.
    for (const auto* type = &base.DynamicType(static_cast<const RegisteredComponent*>(&component));
         type && type != &base; type = type->base()) {
        chain.push_back(type);
    }
    return chain;
}

}  // namespace

void RegisteredComponent::Describe(engine::TypeBuilder<RegisteredComponent>& type) {
    type.Name("RegisteredComponent").Base<engine::Script>();
}

const engine::TypeInfo& RegisteredComponent::GetRegisteredComponentBaseClassType() const {
    return engine::TypeOf<RegisteredComponent>();
}

void RegisteredComponent::OnCreated() {
    if (isRegistered_) {
        CustomDebug::LogWarning("RegisteredComponent: Awake() / OnDestroy() not correctly called. Object: " +
                                node().name());
        return;
    }
    RegisteredComponentController::Register(*this);
    isRegistered_ = true;
    isUnregistered_ = false;
}

// A second destroy finds isUnregistered_ true and isRegistered_ false and passes silently; a
// destroy without any creation finds both false and warns.
void RegisteredComponent::OnDestroyed() {
    if (isRegistered_ && !isUnregistered_) {
        RegisteredComponentController::Unregister(*this);
        isUnregistered_ = true;
        isRegistered_ = false;
    } else if (!(isUnregistered_ && !isRegistered_)) {
        CustomDebug::LogWarning("RegisteredComponent: Awake() / OnDestroy() not correctly called. Object: " +
                                node().name() + " isRegistered:" + (isRegistered_ ? "True" : "False") +
                                " isUnregistered:" + (isUnregistered_ ? "True" : "False"));
    }
}

void RegisteredComponentController::Register(RegisteredComponent& component) {
    for (const auto* type : ChainOf(component)) {
        if (!Containers()[type].insert(&component).second) {
            CustomDebug::LogError("RegisteredComponentController error: Tried to register same instance twice");
        }
    }
}

void RegisteredComponentController::Unregister(RegisteredComponent& component) {
    for (const auto* type : ChainOf(component)) {
        if (Containers()[type].erase(&component) == 0) {
            CustomDebug::LogError("RegisteredComponentController error: Tried to unregister unknown instance");
        }
    }
}

std::vector<RegisteredComponent*> RegisteredComponentController::GetAllOfType(const engine::TypeInfo& type) {
    // Looks up with find, as indexing would add an empty set for an unknown type. The result is a
    // snapshot in no fixed order, and its pointers hold only while the components live.
    const auto found = Containers().find(&type);
    if (found == Containers().end()) return {};
    return {found->second.begin(), found->second.end()};
}

}  // namespace modules::general
