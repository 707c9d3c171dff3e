#include "game/core/destruction/hangar_tear_down_systems.h"

#include <memory>

#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"

namespace game {
namespace {

// Marks every entity of a group destroyed when the hangar's features are torn down.
template <class E>
class MarkGroupOnTearDownSystem final : public engine::ecs::System {
public:
    MarkGroupOnTearDownSystem(engine::ecs::Context<E>& context, const engine::ecs::Matcher& matcher)
        : group_(context.GetSharedGroup(matcher)) {}

    void TearDown() override {
        group_->GetEntities(buffer_);
        for (const auto& entity : buffer_) entity->isDestroyed(true);
    }

private:
    std::shared_ptr<engine::ecs::Group<E>> group_;
    std::vector<engine::ecs::Ref<E>> buffer_;
};

class TearDownSlotsSystem final : public engine::ecs::Systems {
public:
    explicit TearDownSlotsSystem(Contexts& contexts) {
        Add<MarkGroupOnTearDownSystem<SlotEntity>>(*contexts.slot, SlotMatcher::Slot());
    }
};

// The shells, then the empty-shells and new-shell entities of the scroll.
class DestroyScrollShellsSystem final : public engine::ecs::System {
public:
    explicit DestroyScrollShellsSystem(Contexts& contexts)
        : contexts_(contexts), shells_(*contexts.shell, ShellMatcher::Shell()) {}

    void TearDown() override {
        shells_.TearDown();
        if (ShellEntity* empty = contexts_.shell->emptyShellsEntity()) empty->isDestroyed(true);
        if (ShellEntity* added = contexts_.shell->newShellEntity()) added->isDestroyed(true);
    }

private:
    Contexts& contexts_;
    MarkGroupOnTearDownSystem<ShellEntity> shells_;
};

class HangarCardCleanupSystem final : public engine::ecs::Systems {
public:
    explicit HangarCardCleanupSystem(Contexts& contexts) {
        Add<MarkGroupOnTearDownSystem<CardEntity>>(*contexts.card, CardMatcher::Card());
        Add<MarkGroupOnTearDownSystem<CardEntity>>(*contexts.card, CardMatcher::LockNumber());
    }
};

class HangarPerksCleanupSystem final : public engine::ecs::Systems {
public:
    explicit HangarPerksCleanupSystem(Contexts& contexts) {
        Add<MarkGroupOnTearDownSystem<PerkEntity>>(*contexts.perk, PerkMatcher::Perk());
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
