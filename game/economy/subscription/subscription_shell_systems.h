#pragma once

#include <span>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"
#include "game/model/shell.h"

namespace game {

class Contexts;
class PrefsService;
class Services;

// The subscription's car in the garage, first among the hangar's shells: while a subscription runs the car is the
// player's, added once to the garage with a place of its own; without one it is taken out of the slots. A subscription
// that starts while the garage is shown brings the car into the list at once.
class HangarSubscriptionShellSystems final : public Feature {
public:
    HangarSubscriptionShellSystems(Contexts& contexts, Services& services);
    HangarSubscriptionShellSystems(Contexts& contexts, PrefsService& prefs);
};

// The subscription's car in the hangar's list can be used only while a subscription runs; the list shows it locked
// otherwise. It runs after the list's filters.
class SubscriptionShellAvailabilitySetSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    explicit SubscriptionShellAvailabilitySetSystem(Contexts& contexts);

protected:
    bool Filter(ShellEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<ShellEntity>> entities) override;

private:
    Contexts& contexts_;
};

// The hangar's feature that holds the availability system, after the hangar's shells.
class SubscriptionShellAvailabilitySystems final : public Feature {
public:
    explicit SubscriptionShellAvailabilitySystems(Contexts& contexts);
};

}  // namespace game
