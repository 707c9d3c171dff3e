/*
 * Builds the hangar's tear-down from small systems that act only in TearDown, each flagging the
 * entities of one context. Most wrap DestroyOnTearDownSystem with a matcher; the shell system also
 * handles two single entities that it asks the context for by name.
 */
#include "game/core/destruction/hangar_tear_down_systems.h"

#include "game/core/destruction/destroy_on_tear_down_system.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"

namespace game {
namespace {

class TearDownSlotsSystem final : public engine::ecs::Systems {
public:
    explicit TearDownSlotsSystem(Contexts& contexts) {
        Add<DestroyOnTearDownSystem<SlotEntity>>(*contexts.slot, SlotMatcher::Slot());
    }
};

// The shells, then the empty-shells and new-shell entities of the scroll.
class DestroyScrollShellsSystem final : public engine::ecs::System {
public:
    explicit DestroyScrollShellsSystem(Contexts& contexts)
        : contexts_(contexts), shells_(*contexts.shell, ShellMatcher::Shell()) {}

    // The group system is a plain member and not added to a list, so its TearDown has to be called
    // by hand here.
    void TearDown() override {
        shells_.TearDown();
        // Either lookup can give null when the scroll has no such entity, hence the separate
        // checks.
        if (ShellEntity* empty = contexts_.shell->emptyShellsEntity()) empty->isDestroyed(true);
        if (ShellEntity* added = contexts_.shell->newShellEntity()) added->isDestroyed(true);
    }

private:
    Contexts& contexts_;
    DestroyOnTearDownSystem<ShellEntity> shells_;
};

class HangarCardCleanupSystem final : public engine::ecs::Systems {
public:
    explicit HangarCardCleanupSystem(Contexts& contexts) {
        Add<DestroyOnTearDownSystem<CardEntity>>(*contexts.card, CardMatcher::Card());
        // Lock numbers get a group of their own because the first matcher selects only entities
        // with the Card component. An entity with both is flagged twice, which leaves the same
        // flag set.
        Add<DestroyOnTearDownSystem<CardEntity>>(*contexts.card, CardMatcher::LockNumber());
    }
};

class HangarPerksCleanupSystem final : public engine::ecs::Systems {
public:
    explicit HangarPerksCleanupSystem(Contexts& contexts) {
        Add<DestroyOnTearDownSystem<PerkEntity>>(*contexts.perk, PerkMatcher::Perk());
    }
};

}  // namespace

HangarTearDownSystems::HangarTearDownSystems(Contexts& contexts, Services&) : Feature("HangarTearDownSystems") {
    Add<TearDownSlotsSystem>(contexts);
    Add<DestroyScrollShellsSystem>(contexts);
    Add<HangarCardCleanupSystem>(contexts);
    Add<HangarPerksCleanupSystem>(contexts);
}

}  // namespace game
