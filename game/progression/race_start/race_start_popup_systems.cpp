#include "game/progression/race_start/race_start_popup_systems.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/shell.h"
#include "game/model/ui.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"
#include "game/types/card_type.h"
#include "game/types/popup_type.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

using engine::ecs::Ref;

namespace {

// Before a race, warns once per car that the active car still has free card places, unless a tutorial runs, the car
// was warned about before or none of the player's cards could go into them; a warning not shown lets the start
// sequence go on to its next step.
class PopupShellEmptySlotsCreateSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    PopupShellEmptySlotsCreateSystem(Contexts& contexts, PrefsService& prefs, engine::Handle<engine::Node> uiRoot)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          prefs_(prefs),
          uiRoot_(std::move(uiRoot)),
          slotShells_(
              contexts.shell->GetGroup(ShellMatcher::AllOf({ShellMatcher::Shell(), ShellMatcher::SlotHandler()}))) {
        warnedShells_.reserve(8);
    }

protected:
    bool Filter(UiEntity& entity) override {
        return entity.hasPopup() && entity.popup().type == PopupType::ShellEmptySlots;
    }
    void Execute(std::span<const Ref<UiEntity>> entities) override {
        for (const auto& popup : entities) {
            const std::optional<Shell> shell = ShellToWarnAbout();
            ShellEntity* shown = shell ? SlotShellEntity(*shell) : nullptr;
            // Without a view of the slot's car the warning has nothing to show: it ends as if it were skipped.
            if (!shown) {
                Skip(*popup);
                continue;
            }
            warnedShells_.push_back(*shell);
            popup->AddShellHandler(Ref<ShellEntity>(shown));
            popup->AddAsset(AssetsPathPopups::Popups().at(PopupType::ShellEmptySlots).popup);
            popup->AddParent(uiRoot_, false);
            popup->isBlur(true);
        }
    }

private:
    // The active slot's car when it has free card places that a card of the player's could fill and has not been
    // warned about; none during a tutorial.
    std::optional<Shell> ShellToWarnAbout() const {
        if (!Data::ShellsStorage() || contexts_.game->hasTutorial()) return std::nullopt;
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const auto& slots = storage.SavedSlots();
        const int active = storage.ActiveSlotIndex();
        if (active < 0 || static_cast<std::size_t>(active) >= slots.size() || !slots[active]) return std::nullopt;
        const Slot& slot = *slots[static_cast<std::size_t>(active)];
        if (static_cast<int>(slot.abilities.size()) >= SlotAbilities::AdditionalAbilitiesCount(slot.shell)) {
            return std::nullopt;
        }
        if (std::ranges::find(warnedShells_, slot.shell) != warnedShells_.end()) return std::nullopt;
        // A car whose free places no card of the player's could go into is not warned about, and not remembered
        // either, so that a card that fits, collected later, brings the warning once.
        const std::vector<CardType> collected = CardsProgress::GetCollectedCards(prefs_);
        if (std::ranges::none_of(collected, [&](CardType card) { return SlotAbilities::CanTake(slot, card); })) {
            return std::nullopt;
        }
        return slot.shell;
    }

    ShellEntity* SlotShellEntity(const Shell& shell) const {
        for (const auto& entity : slotShells_.GetEntities(buffer_)) {
            if (entity->shell().value == shell) return entity.get();
        }
        return nullptr;
    }

    void Skip(UiEntity& popup) {
        popup.isDestroyed(true);
        AdvanceStartSequence(*contexts_.map);
    }

    Contexts& contexts_;
    PrefsService& prefs_;
    engine::Handle<engine::Node> uiRoot_;
    engine::ecs::Group<ShellEntity>& slotShells_;
    // Every car warned about in this run of the game.
    std::vector<Shell> warnedShells_;
    mutable std::vector<Ref<ShellEntity>> buffer_;
};

// Closing the fuel offer while the race start waits on it for fuel stops the start: the player chose not to refill.
// A fuel offer opened from the fuel counter, or one left open after its step, stops nothing.
class PopupFuelCloseSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit PopupFuelCloseSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})), map_(*contexts.map) {}

protected:
    bool Filter(UiEntity& entity) override {
        return entity.isDestroyed() && entity.hasPopup() && entity.popup().type == PopupType::Fuel &&
               map_.hasStartSequence();
    }
    void Execute(std::span<const Ref<UiEntity>>) override {
        const MapEntity* sequence = map_.startSequenceEntity();
        if (!sequence || !sequence->hasOrder() || !sequence->startSequence().elements) return;
        const auto& elements = *sequence->startSequence().elements;
        const int order = sequence->order().value;
        if (order < 0 || static_cast<std::size_t>(order) >= elements.size()) return;
        if (dynamic_cast<const RaceStartSequenceElementPopupFuelRefill*>(elements[order].get())) {
            StopStartSequence(map_);
        }
    }

private:
    MapContext& map_;
};

}  // namespace

RaceStartPopupSystems::RaceStartPopupSystems(Contexts& contexts, Services& services)
    : RaceStartPopupSystems(contexts, *services.prefsService(), GameUiRoots().uiRoot) {}

RaceStartPopupSystems::RaceStartPopupSystems(Contexts& contexts, PrefsService& prefs,
                                             engine::Handle<engine::Node> uiRoot)
    : Feature("RaceStartPopupSystems") {
    Add<PopupShellEmptySlotsCreateSystem>(contexts, prefs, uiRoot);
    Add<PopupFuelCloseSystem>(contexts);
}

}  // namespace game
