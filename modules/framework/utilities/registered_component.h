#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "engine/scene/script.h"
#include "engine/types/type_builder.h"

namespace modules::general {

class IRegisteredComponent {
public:
    virtual ~IRegisteredComponent() = default;
    // The type up to which (and without which) a component is listed under its types.
    virtual const engine::TypeInfo& GetRegisteredComponentBaseClassType() const = 0;
};

// A script that lists itself, while it lives, under its own described type and each base type up to the registry's
// base, so that all live instances of a kind can be found.
class RegisteredComponent : public engine::Script, public IRegisteredComponent {
public:
    const engine::TypeInfo& GetRegisteredComponentBaseClassType() const override;
    bool isRegistered() const { return isRegistered_; }
    bool isUnregistered() const { return isUnregistered_; }

    static void Describe(engine::TypeBuilder<RegisteredComponent>& type);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool isRegistered_ = false;
    bool isUnregistered_ = false;
};

// The live registered components by type.
class RegisteredComponentController {
public:
    static std::vector<RegisteredComponent*> GetAllOfType(const engine::TypeInfo& type);
    template <class T>
    static std::vector<T*> GetAllOfType() {
        std::vector<T*> all;
        for (auto* component : GetAllOfType(engine::TypeOf<T>())) all.push_back(static_cast<T*>(component));
        return all;
    }
    template <class T>
    static std::size_t InstanceCountOfType() {
        return GetAllOfType(engine::TypeOf<T>()).size();
    }

private:
    friend class RegisteredComponent;
    static void Register(RegisteredComponent& component);
    static void Unregister(RegisteredComponent& component);
};

}  // namespace modules::general
