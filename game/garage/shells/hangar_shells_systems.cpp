/*
 * Builds shell entities from the player's saved garage and keeps their order, marks and count in
 * step as they change. One system fills the scroll at the start, another makes the shells that
 * stand in slots, and the rest react to components that come and go. The scroll index ties the
 * list together: it starts as a shell's position in the saved list, gives its place among the
 * views and is what the storage is asked about for the over-capacity mark. Writing a new
 * free-places count to its tile brings those marks up to date.
 */
#include "game/garage/shells/hangar_shells_systems.h"

#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/storage/shells_storage.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// What one more garage place costs, in gems.
constexpr int kNewShellPlacePrice = 30;

const std::string& HangarElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(element);
}

const Matcher& ListShellViews() {
    static const Matcher matcher = Matcher::AllOf({ShellMatcher::View(), ShellMatcher::ScrollIndex()});
    return matcher;
}

// The list's shells that stay in it: one flagged for destruction has left it already.
const Matcher& ShellsStillListed() {
    // A shell leaves this group by losing its index or by gaining the destroyed flag, so a single
    // Removed() trigger covers both ways out.
    static const Matcher matcher = Matcher::AllOf({ShellMatcher::ScrollIndex()}).NoneOf({ShellMatcher::Destroyed()});
    return matcher;
}

const Matcher& ListShells() {
    static const Matcher matcher = Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()});
    return matcher;
}

// The free-places tile shows what the garage has room for, as the shells come and go; a tile not yet shown takes the
// count that its view shows once bound.
void ShowFreePlaces(ShellContext& shells, ShellsStorage& storage) {
    if (ShellEntity* tile = shells.emptyShellsEntity()) tile->ReplaceEmptyShellsCount(storage.GetFreeShellsCount());
}

// The shells kept in no slot, in their saved order, and the two tiles after them.
class InitScrollShellsSystem final : public engine::ecs::System {
public:
    InitScrollShellsSystem(Contexts& contexts, PrefsService& prefs) : shells_(*contexts.shell), prefs_(prefs) {}

    // Saved shells take their vector positions as scroll indices, so three of them get 0, 1 and 2,
    // the same numbers that IsRedundant is later asked about.
    void Initialize() override {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const std::vector<Shell>& saved = storage.SavedShells();
        for (std::size_t index = 0; index < saved.size(); ++index) {
            ShellEntity& shell = shells_.CreateEntity();
            shell.AddShell(saved[index]);
            shell.AddLevel(saved[index].level);
            shell.isNew(storage.IsNew(saved[index]));
            shell.AddAsset(HangarElement(ScreenElementType::Shell));
            // No view is set here, so the mark and the place in the row wait for
            // FilterScrollShellSystem, which takes the shell once it has both a view and an index.
            shell.isPoolView(true);
            shell.AddScrollIndex(static_cast<int>(index));
        }
        // Neither tile is given a scroll index, which keeps both out of the groups that are
        // renumbered and marked; their place at the end comes from SetAsLastSibling.
        ShellEntity& empty = shells_.CreateEntity();
        empty.isEmptyShells(true);
        empty.AddEmptyShellsCount(storage.GetFreeShellsCount());
        empty.AddAsset(HangarElement(ScreenElementType::EmptyShells));
        empty.isPoolView(true);
        ShellEntity& added = shells_.CreateEntity();
        added.isNewShell(true);
        added.AddNewShellPrice(kNewShellPlacePrice);
        added.AddAsset(HangarElement(ScreenElementType::AddShell));
        added.isPoolView(true);
    }

private:
    ShellContext& shells_;
    PrefsService& prefs_;
};

// The shell inside each slot that holds one; a slot given another shell gets another shell entity.
class InitSlotShellsSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitSlotShellsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Slot().Added()})), shells_(*contexts.shell) {}

protected:
    // The component can be there with a null record, which means an empty slot; Execute reads
    // through that pointer, so such slots must stop here.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.slot().slot; }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        for (const Ref<SlotEntity>& slot : slots) {
            const Shell& value = slot->slot().slot->shell;
            ShellEntity& shell = shells_.CreateEntity();
            shell.AddShell(value);
            shell.AddAsset(HangarElement(ScreenElementType::SlotShell));
            shell.AddLevel(value.level);
            // The slot handler, in place of a scroll index, says where this shell stands, and
            // InitPopupShellCardsSystem follows it to find the slot's cards.
            shell.AddSlotHandler(slot);
            shell.isPoolView(true);
        }
    }

private:
    ShellContext& shells_;
};

// A list shell shown at its place takes its over-capacity mark; the two tiles stay last.
class FilterScrollShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    FilterScrollShellSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.shell->CreateCollector({ListShellViews().Added()})),
          shells_(*contexts.shell),
          prefs_(prefs) {}

protected:
    // A collected shell may have lost its view or its index before its turn, and Execute reads
    // both without asking again.
    bool Filter(ShellEntity& shell) override { return shell.hasView() && shell.hasScrollIndex(); }
    void Execute(std::span<const Ref<ShellEntity>> listed) override {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        for (const Ref<ShellEntity>& shell : listed) {
            const int index = shell->scrollIndex().value;
            shell->isRedundant(storage.IsRedundant(index));
            if (shell->view().value) shell->view().value->SetSiblingIndex(index);
        }
        ShowFreePlaces(shells_, storage);
        // Order matters: each tile in turn goes behind everything else, so the free-places tile is
        // moved first and the buying tile ends last. With two shells the row reads shell 0, shell
        // 1, free places, buy.
        for (ShellEntity* tile : {shells_.emptyShellsEntity(), shells_.newShellEntity()}) {
            if (tile && tile->hasView() && tile->view().value) tile->view().value->SetAsLastSibling();
        }
    }

private:
    ShellContext& shells_;
    PrefsService& prefs_;
};

// A shell that left the list closes the gap: the others are numbered again in their order. A shell that an empty slot
// took before the list showed it counts too, or the free places would count it still.
class FilterRemovedScrollShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    FilterRemovedScrollShellSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellsStillListed().Removed()})),
          shells_(*contexts.shell),
          listed_(contexts.shell->GetGroup(ShellsStillListed())),
          prefs_(prefs) {}

protected:
    // These are the two ways out of ShellsStillListed; a shell that still has an index and no
    // destroyed flag sets off no renumbering.
    bool Filter(ShellEntity& shell) override { return !shell.hasScrollIndex() || shell.isDestroyed(); }
    void Execute(std::span<const Ref<ShellEntity>>) override {
        ShowFreePlaces(shells_, ShellsStorage::Player(prefs_));
        int index = 0;
        // With indices 0, 1, 2 and 3 and the second shell gone, the remaining 0, 2 and 3 become 0,
        // 1 and 2. This depends on the group giving its shells in list order.
        for (const Ref<ShellEntity>& shell : listed_.GetEntities(buffer_)) shell->ReplaceScrollIndex(index++);
    }

private:
    ShellContext& shells_;
    engine::ecs::Group<ShellEntity>& listed_;
    PrefsService& prefs_;
    std::vector<Ref<ShellEntity>> buffer_;
};

// The garage's capacity changing moves the over-capacity marks.
class FilterScrollShellsByEmptyShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    FilterScrollShellsByEmptyShellSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::EmptyShellsCount().Added()})),
          listed_(contexts.shell->GetGroup(ListShells())),
          prefs_(prefs) {}

protected:
    bool Filter(ShellEntity& shell) override { return shell.hasEmptyShellsCount(); }
    // The collected entity is the tile that carries the count, so the shells to mark come from the
    // group, each judged by the index it already has.
    void Execute(std::span<const Ref<ShellEntity>>) override {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        for (const Ref<ShellEntity>& shell : listed_.GetEntities(buffer_)) {
            shell->isRedundant(storage.IsRedundant(shell->scrollIndex().value));
        }
    }

private:
    engine::ecs::Group<ShellEntity>& listed_;
    PrefsService& prefs_;
    std::vector<Ref<ShellEntity>> buffer_;
};

// One shell is selected at a time.
class RemoveSelectedShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveSelectedShellSystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::Selected().Added()})),
          selected_(contexts.shell->GetGroup(Matcher::AllOf({ShellMatcher::Selected()}))) {}

protected:
    bool Filter(ShellEntity& shell) override { return shell.isSelected(); }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& chosen : shells) {
            // Clearing the flag takes a shell out of selected_ while the loop runs, so the loop
            // goes over buffer_ and not over the group itself.
            for (const Ref<ShellEntity>& other : selected_.GetEntities(buffer_)) {
                if (other != chosen) other->isSelected(false);
            }
        }
    }

private:
    engine::ecs::Group<ShellEntity>& selected_;
    std::vector<Ref<ShellEntity>> buffer_;
};

// A car's popup that closes takes its cards with it.
class CleanupPopupShellCardsSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupPopupShellCardsSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {Matcher::AllOf({UiMatcher::Popup(), UiMatcher::ShellHandler()}).Removed()})),
          popupCards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::UiHandler()}))) {}

protected:
    // Both components must be gone, as when the whole popup entity goes; a popup that has lost
    // just one of them keeps its cards.
    bool Filter(UiEntity& popup) override { return !popup.hasPopup() && !popup.hasShellHandler(); }
    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const Ref<UiEntity>& popup : popups) {
            for (const Ref<CardEntity>& card : popupCards_.GetEntities(buffer_)) {
                // The comparison still works for a closed popup, as the card's reference names the
                // entity and not its components. The card is only flagged here, and so stays in
                // popupCards_ through the loop.
                if (card->uiHandler().handler == popup) card->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<CardEntity>& popupCards_;
    std::vector<Ref<CardEntity>> buffer_;
};

}  // namespace

HangarShellsSystems::HangarShellsSystems(Contexts& contexts, Services& services) : Feature("HangarShellsSystems") {
    // The systems keep a reference to this service, so it has to exist before the first is built
    // and must outlive them.
    if (!services.prefsService()) throw std::logic_error("the hangar's shells need the settings service");
    PrefsService& prefs = *services.prefsService();
    Add<InitScrollShellsSystem>(contexts, prefs);
    Add<InitSlotShellsSystem>(contexts);
    Add<FilterScrollShellSystem>(contexts, prefs);
    // Its renumbering feeds the system added next, which asks for each mark by scroll index.
    Add<FilterRemovedScrollShellSystem>(contexts, prefs);
    Add<FilterScrollShellsByEmptyShellSystem>(contexts, prefs);
    Add<RemoveSelectedShellSystem>(contexts);
    Add<CleanupPopupShellCardsSystem>(contexts);
}

}  // namespace game
