#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class GameEntity;
class GameNotificationService;
class PrefsService;
class Services;
class ShellEntity;
class SlotContext;
class SlotEntity;

// The garage's slots while the hangar is open: one entity per slot place, made from the saved slots, of which one is
// selected; the deck and the selection are written back as the player changes them, empty slots take the first
// shells of the garage's list, a shell's popup closes with its shell, and the selected car's driver dances now and
// then.
class HangarSlotSystems final : public Feature {
public:
    HangarSlotSystems(Contexts& contexts, Services& services);
};

// Puts the shells at the head of the garage's list into the empty slots, one shell to a slot in slot order.
class EmptySlotsFiller {
public:
    EmptySlotsFiller(Contexts& contexts, Services& services);
    void FillIfNeeded();

private:
    ShellEntity* FirstListShell() const;

    PrefsService& prefs_;
    GameNotificationService* notifications_;
    engine::ecs::Group<SlotEntity>& slots_;
    engine::ecs::Group<ShellEntity>& listShells_;
    // Every shell of the list, the locked ones too: each keeps its place in the list's order.
    engine::ecs::Group<ShellEntity>& listed_;
    std::vector<engine::ecs::Ref<SlotEntity>> slotsBuffer_;
    std::vector<engine::ecs::Ref<ShellEntity>> shellsBuffer_;
};

// The hangar car that drove off to the map stays gone while the player is on the map and back in the hangar, until
// a race starts: a marker entity tells the map button to open the map at once.
class CarLaunchedControlSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarLaunchedControlSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
};

// The car of each filled slot on the garage's floor; leaving the hangar takes the cars and their emitters away.
class HangarCarSystems final : public Feature {
public:
    HangarCarSystems(Contexts& contexts, Services& services);
};

}  // namespace game
