/*
 * Runs the hangar's slots as entities kept in step with the saved slots. InitSlotsSystem makes the
 * entities, and reactive systems then answer changes: a new selection clears the others and starts
 * a dance, an edited deck is copied to the saved record, and an empty slot or a changed list place
 * calls EmptySlotsFiller. The filler turns the shell at place 0 into a new slot record, saves it
 * and marks the shell entity destroyed, which closes that shell's popup. The slot component it
 * replaces is also what CreateHangarSlotCarSystem watches to put a car on the floor.
 */
#include "game/garage/slots/hangar_slot_systems.h"

#include <memory>
#include <stdexcept>

#include "engine/ecs/group.h"
#include "game/core/destruction/destroy_on_tear_down_system.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/active_slot_saving_system.h"
#include "game/storage/shells_storage.h"
#include "game/types/game_notification_type.h"
#include "game/types/game_state.h"
#include "game/types/slot_type.h"

namespace game {
namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Built once and shared; a slot matches only while it has both its slot component and the selected
// flag.
const Matcher& SelectedSlots() {
    static const Matcher matcher = Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()});
    return matcher;
}

// Both lookups use at(), so a screen or element without an entry throws instead of giving an empty
// path.
const std::string& HangarElement(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(element);
}

// Turns the optional service pointer into a reference, so the systems that keep it need no null
// check. It throws while they are being built, before a slot is read or saved.
PrefsService& PrefsOf(Services& services) {
    if (!services.prefsService()) throw std::logic_error("the hangar's slots need the settings service");
    return *services.prefsService();
}

// One entity for each slot place the garage shows, holding the saved slot of its place or none; the slot that the
// settings name active is selected.
class InitSlotsSystem final : public engine::ecs::System {
public:
    InitSlotsSystem(Contexts& contexts, PrefsService& prefs) : slots_(*contexts.slot), prefs_(prefs) {}

    // Needs the saved list and the active index before the first entity is made. With two saved
    // slots and a limit of four, places 0 and 1 take their records, while 2 and 3 get null and
    // count as empty. An active index outside the limit selects nothing.
    void Initialize() override {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const ShellsStorage::SlotList& saved = storage.SavedSlots();
        const int active = storage.ActiveSlotIndex();
        for (int index = 0; index < Data::ShellsStorage()->maxSlotsCount; ++index) {
            const auto place = static_cast<std::size_t>(index);
            // The pointer is copied, not the record, so the entity and this list entry refer to
            // the same Slot object. The bounds check must come first, as the list may be shorter
            // than the limit.
            std::shared_ptr<Slot> record = place < saved.size() ? saved[place] : nullptr;
            SlotEntity& slot = slots_.CreateEntity();
            slot.AddSlot(index, SlotType::Hangar, record);
            slot.AddAsset(HangarElement(ScreenElementType::Slot));
            if (index == active) slot.isSelected(true);
            // The null test guards the read of the record's shell; an empty place is never marked
            // new.
            slot.isNew(record != nullptr && storage.IsNew(record->shell));
            slot.isPoolView(true);
        }
    }

private:
    SlotContext& slots_;
    PrefsService& prefs_;
};

// Selecting a slot unselects the one selected before, in the same frame.
class RemoveSelectedSlotSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveSelectedSlotSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Selected().Added()})),
          selected_(contexts.slot->GetGroup(Matcher::AllOf({SlotMatcher::Selected()}))) {}

protected:
    // The flag is read again here because it may have been taken off between the event and this
    // run.
    bool Filter(SlotEntity& slot) override { return slot.isSelected(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        for (const Ref<SlotEntity>& chosen : slots) {
            // The selected slots are gathered into the buffer before any flag is cleared, since
            // clearing one changes the group being read. With slot 0 selected and slot 2 just
            // chosen, the buffer holds both and only slot 0 loses its flag.
            for (const Ref<SlotEntity>& other : selected_.GetEntities(buffer_)) {
                if (other != chosen) other->isSelected(false);
            }
        }
    }

private:
    engine::ecs::Group<SlotEntity>& selected_;
    std::vector<Ref<SlotEntity>> buffer_;
};

// Every finished deck edit ends by clearing the remove marks; the selected slot's deck is stored then.
class SlotSavingSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    SlotSavingSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.card->CreateCollector({CardMatcher::RemoveCandidate().Removed()})),
          slots_(*contexts.slot),
          prefs_(prefs) {}

protected:
    // A card whose mark went because the card itself was taken away does not count as a finished
    // edit.
    bool Filter(CardEntity& card) override { return !card.isRemoveCandidate() && card.hasCard(); }
    // The cards only say that an edit ended: what is stored comes from the selected slot, not from
    // them.
    void Execute(std::span<const Ref<CardEntity>> cards) override {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            SlotEntity* selected = slots_.selectedEntity();
            // With no slot selected, or an empty one, there is no deck to store and the saved list
            // stays untouched.
            if (!selected || !selected->hasSlot() || !selected->slot().slot) return;
            ShellsStorage& storage = ShellsStorage::Player(prefs_);
            ShellsStorage::SlotList& saved = storage.SavedSlots();
            const auto place = static_cast<std::size_t>(selected->slot().index);
            // The entity's index is its place in the saved list, which can be shorter than the row
            // of slots: index 3 with two saved records stops here.
            if (place >= saved.size() || !saved[place]) return;
            // Only the deck is copied over, so the saved record keeps its own shell. The list is
            // handed back to the storage afterwards, when it already holds the new deck.
            saved[place]->abilities = selected->slot().slot->abilities;
            storage.SetSavedSlots(saved);
        }
    }

private:
    SlotContext& slots_;
    PrefsService& prefs_;
};

// An empty slot appearing, or the garage's list moving, may fill the empty slots.
class FillNewEmptySlotSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    FillNewEmptySlotSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Slot().Added()})), filler_(contexts, services) {}

protected:
    // Only empty slots pass, so the filled slots that FillIfNeeded writes back do not set this
    // system off again.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && !slot.slot().slot; }
    void Execute(std::span<const Ref<SlotEntity>>) override { filler_.FillIfNeeded(); }

private:
    EmptySlotsFiller filler_;
};

// Covers the other way a slot can get filled: the slot was empty already, and a shell has now
// arrived in the list or changed its place there.
class MoveNewShellToEmptySlotSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    MoveNewShellToEmptySlotSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::ScrollIndex().Added()})),
          slots_(contexts.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()}))),
          filler_(contexts, services) {}

protected:
    bool Filter(ShellEntity& shell) override {
        if (!shell.hasScrollIndex()) return false;
        bool anyEmpty = false;
        // Visits the whole group and remembers whether one record was null. FillIfNeeded itself
        // replaces scroll indexes, and this test stops the events that follow once no slot is
        // empty.
        slots_.ForEach([&](const SlotEntity& slot) { anyEmpty = anyEmpty || !slot.slot().slot; });
        return anyEmpty;
    }
    void Execute(std::span<const Ref<ShellEntity>>) override { filler_.FillIfNeeded(); }

private:
    engine::ecs::Group<SlotEntity>& slots_;
    EmptySlotsFiller filler_;
};

// A shell's popup closes with its shell.
class ShellUpgradePopupDestroySystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit ShellUpgradePopupDestroySystem(Contexts& contexts)
        : ReactiveSystem(contexts.shell->CreateCollector({ShellMatcher::Destroyed().Added()})),
          popups_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::Popup(), UiMatcher::ShellHandler()}))) {}

protected:
    // FillIfNeeded marks a shell destroyed when it moves into a slot, so a popup opened on that
    // list shell closes through here as well.
    bool Filter(ShellEntity& shell) override { return shell.hasShell() && shell.isDestroyed(); }
    void Execute(std::span<const Ref<ShellEntity>> shells) override {
        for (const Ref<ShellEntity>& shell : shells) {
            for (const Ref<UiEntity>& popup : popups_.GetEntities(buffer_)) {
                // Compares entities, not car types, so a popup of another shell of the same type
                // stays open.
                if (popup->shellHandler().handler == shell) popup->isDestroyed(true);
            }
        }
    }

private:
    engine::ecs::Group<UiEntity>& popups_;
    std::vector<Ref<UiEntity>> buffer_;
};

// The driver of a newly selected car dances at once.
class SlotSelectedDanceSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit SlotSelectedDanceSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SelectedSlots().Added()})) {}

protected:
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.isSelected(); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        // Zero is a countdown that has run out but is not yet below zero: the next
        // DanceDelayReduceSystem step takes it under, and its cleanup then removes it.
        for (const Ref<SlotEntity>& slot : slots) slot->ReplaceCharacterDance(0);
    }
};

// Counts down to the driver's next dance; the countdown's end is taken away in the cleanup, which is what the
// driver's view dances on.
class DanceDelayReduceSystem final : public engine::ecs::System {
public:
    DanceDelayReduceSystem(Contexts& contexts, ITimeService& time)
        : time_(time),
          dancing_(contexts.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::CharacterDance()}))) {}

    // Replaces the component instead of editing it in place. A delay of 0.01 with a frame of 0.02
    // seconds becomes -0.01, which Cleanup picks up.
    void Execute() override {
        for (const Ref<SlotEntity>& slot : dancing_.GetEntities(buffer_)) {
            slot->ReplaceCharacterDance(slot->characterDance().delay - time_.DeltaTime());
        }
    }

    void Cleanup() override {
        for (const Ref<SlotEntity>& slot : dancing_.GetEntities(buffer_)) {
            // The test is strict: a delay of exactly 0 stays for another step. Taking the
            // component off also takes the slot out of the group, hence the loop over the buffer.
            if (slot->characterDance().delay < 0) slot->RemoveCharacterDance();
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<SlotEntity>& dancing_;
    std::vector<Ref<SlotEntity>> buffer_;
};

// One car on the garage's floor for each slot that holds a shell; whoever puts another shell into a slot takes the
// slot's old car away first.
class CreateHangarSlotCarSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateHangarSlotCarSystem(Contexts& contexts)
        : ReactiveSystem(contexts.slot->CreateCollector({SlotMatcher::Slot().Added()})), cars_(*contexts.car) {}

protected:
    // An emptied slot raises the same event but has no record to build a car from.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && slot.slot().slot; }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        const GameController* controller = GameController::InstanceIfExist();
        // Without a controller the handle is null, and the cars are still created, with no floor
        // node as parent.
        const engine::Handle<engine::Node> floor(controller != nullptr ? controller->game() : nullptr);
        for (const Ref<SlotEntity>& slot : slots) {
            const std::shared_ptr<Slot>& record = slot->slot().slot;
            const CarType type = record->shell.carType;
            CarEntity& car = cars_.CreateEntity();
            // The car holds the slot's own record, so a change made inside that record is seen by
            // both; a new record put into the slot is not passed on to this car.
            car.AddCar(type, Data::Cars()->GetCarData(type), record);
            car.AddAsset(AssetsPathCars::GetHangar(type));
            car.AddParent(floor, /*worldPositionStays=*/false);
            car.AddSlotHandler(slot);
            car.isPoolView(true);
        }
    }

private:
    CarContext& cars_;
};

}  // namespace

// The two shell groups differ only in the unavailable shells: listShells_ leaves them out and
// supplies the slots, listed_ keeps them and is used for renumbering. The notification service may
// be null, while a missing settings service throws.
EmptySlotsFiller::EmptySlotsFiller(Contexts& contexts, Services& services)
    : prefs_(PrefsOf(services)),
      notifications_(services.gameNotificationService()),
      slots_(contexts.slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()}))),
      listShells_(contexts.shell->GetGroup(
          Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()}).NoneOf({ShellMatcher::Unavailable()}))),
      listed_(contexts.shell->GetGroup(Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()}))) {}

// Returns null when nothing available stands at place 0, even if available shells stand further
// back; the caller then leaves its slot empty.
ShellEntity* EmptySlotsFiller::FirstListShell() const {
    ShellEntity* first = nullptr;
    listShells_.ForEach([&](ShellEntity& shell) {
        if (!first && shell.scrollIndex().value == 0) first = &shell;
    });
    return first;
}

// Stops before the badges when no available shell is listed. Otherwise each empty slot takes the
// shell at place 0 and the list moves up before the next slot is tried. With A, B, C at 0, 1, 2
// and two empty slots, A fills the first, B drops to 0 and fills the second, and C ends at 0.
void EmptySlotsFiller::FillIfNeeded() {
    if (listShells_.count() == 0) return;
    ShellsStorage& storage = ShellsStorage::Player(prefs_);
    for (const Ref<SlotEntity>& slot : slots_.GetEntities(slotsBuffer_)) {
        if (slot->slot().slot) continue;
        ShellEntity* shell = FirstListShell();
        if (!shell) continue;

        auto record = std::make_shared<Slot>();
        record->shell = shell->shell().value;
        const int index = slot->slot().index;
        // A new record goes in through a replace, so the systems watching the slot component hear
        // of it. Only its shell is set here.
        slot->ReplaceSlot(index, slot->slot().type, record);
        slot->isNew(!record->shell.id.empty() && storage.IsNew(record->shell));

        storage.RemoveShell(record->shell);
        ShellsStorage::SlotList& saved = storage.SavedSlots();
        // Place 1 of three saved slots is overwritten; place 3 lies past the end, so the record is
        // added as the fourth.
        if (static_cast<std::size_t>(index) < saved.size()) {
            saved[static_cast<std::size_t>(index)] = record;
        } else {
            saved.push_back(record);
        }
        storage.SetSavedSlots(saved);

        // A locked car (the subscription's, while none runs) moves up with the others, as it does in the saved
        // list; left where it was, it would share its place with the car behind it.
        shell->isDestroyed(true);
        // The shell just taken is still in this group, as being marked destroyed does not exclude
        // it. Its index goes from 0 to -1, which keeps FirstListShell from handing it to the next
        // empty slot too.
        for (const Ref<ShellEntity>& listed : listed_.GetEntities(shellsBuffer_)) {
            listed->ReplaceScrollIndex(listed->scrollIndex().value - 1);
        }
    }
    // The garage's badges count the stored cars and the slots' cars: both may have changed.
    if (!notifications_) return;
    notifications_->CreateGameNotificationUpdates({GameNotificationType::UpgradeCars,
                                                   GameNotificationType::UpgradeCardsAndCars,
                                                   GameNotificationType::NewCars, GameNotificationType::NewInHangar});
}

CarLaunchedControlSystem::CarLaunchedControlSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), contexts_(contexts) {}

bool CarLaunchedControlSystem::Filter(GameEntity& entity) { return entity.hasGameState(); }

// A race and its result clear the marker; the map sets one only if none exists, so repeated map
// states do not pile them up. The states under default leave it as it is, which is how it outlasts
// the return to the hangar.
void CarLaunchedControlSystem::Execute(std::span<const Ref<GameEntity>> entities) {
    auto& launched = contexts_.car->GetGroup(Matcher::AllOf({CarMatcher::Launched()}));
    switch (entities.front()->gameState().state) {
        case GameState::Game:
        case GameState::Result:
        case GameState::Start: {
            std::vector<Ref<CarEntity>> markers;
            for (const Ref<CarEntity>& marker : launched.GetEntities(markers)) marker->isDestroyed(true);
            break;
        }
        case GameState::Map:
            if (launched.count() == 0) contexts_.car->CreateEntity().isLaunched(true);
            break;
        default: break;
    }
}

HangarCarSystems::HangarCarSystems(Contexts& contexts, Services&) : Feature("HangarCarSystems") {
    Add<CreateHangarSlotCarSystem>(contexts);
    // The hangar's cars and their emitters go when the hangar is left.
    Add<DestroyOnTearDownSystem<EmitterEntity>>(*contexts.emitter, Matcher::AllOf({EmitterMatcher::Emitter()}));
    Add<DestroyOnTearDownSystem<CarEntity>>(*contexts.car, Matcher::AllOf({CarMatcher::Car()}));
}

// Both services are checked before a system is added, so a missing one leaves no half-built
// feature behind. InitSlotsSystem comes first because the others work on the slot entities it
// makes.
HangarSlotSystems::HangarSlotSystems(Contexts& contexts, Services& services) : Feature("HangarSlotSystems") {
    PrefsService& prefs = PrefsOf(services);
    if (!services.timeService()) throw std::logic_error("the hangar's slots need the time service");
    Add<InitSlotsSystem>(contexts, prefs);
    Add<RemoveSelectedSlotSystem>(contexts);
    Add<SlotSavingSystem>(contexts, prefs);
    Add<FillNewEmptySlotSystem>(contexts, services);
    Add<MoveNewShellToEmptySlotSystem>(contexts, services);
    Add(MakeSelectedOrActiveSlotSavingSystem(contexts, prefs));
    Add<ShellUpgradePopupDestroySystem>(contexts);
    Add<SlotSelectedDanceSystem>(contexts);
    Add<DanceDelayReduceSystem>(contexts, *services.timeService());
}

}  // namespace game
