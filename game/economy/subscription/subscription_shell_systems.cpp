/*
 * Gives the subscription's car to the player and takes it back, both in the saved garage and in
 * the list on screen. When the hangar opens, the add system stores the car if a subscription runs,
 * and otherwise the remove system moves it out of the slots. A subscription that starts later
 * reaches the add system, which writes ShellsStorage, and the create system, which reads that
 * storage to build the list entry. The availability system sets the lock on entries as they join
 * the list. All of them recognise the car by the same test against the subscription data.
 */
#include "game/economy/subscription/subscription_shell_systems.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/base/random.h"
#include "game/chance/game_random.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/other/subscription_data.h"
#include "game/model/contexts.h"
#include "game/model/slot.h"
#include "game/model/subscription.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/shells_storage.h"

namespace game {

namespace {

using engine::ecs::Ref;

// Throws when the data is not loaded, so even asking whether some other car is the subscription's
// needs that data.
const SubscriptionData& Subscription() {
    const SubscriptionData* data = Data::Subscription();
    if (!data) throw std::logic_error("The subscription's car needs the subscription data");
    return *data;
}

bool IsSubscriptionCar(const Shell& shell) { return Subscription().IsSubscriptionShell(shell); }

const ShellsStorageData& GarageTuning() {
    const ShellsStorageData* data = Data::ShellsStorage();
    if (!data) throw std::logic_error("The garage's first car needs the garage's tuning");
    return *data;
}

// Points into the storage's own slot list, or is null when no slot holds the car. Empty slots are
// skipped. The pointer must not be used after SetSavedSlots has replaced the list.
const std::shared_ptr<Slot>* SlotWithTheCar(ShellsStorage& storage) {
    const auto& slots = storage.SavedSlots();
    const auto found =
        std::ranges::find_if(slots, [](const auto& slot) { return slot && IsSubscriptionCar(slot->shell); });
    return found == slots.end() ? nullptr : &*found;
}

// An entry counts as listed once it has a scroll index; a shell entity without one is not in this
// group.
engine::ecs::Group<ShellEntity>& ListShells(Contexts& contexts) {
    return contexts.shell->GetGroup(engine::ecs::Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::ScrollIndex()}));
}

// While a subscription runs the car is the player's: added once, with a place of its own, unless the garage or a slot
// holds it already.
class SubscriptionShellAddDataInitializeSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    SubscriptionShellAddDataInitializeSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::ActiveSubscription().Added()})),
          contexts_(contexts),
          prefs_(prefs) {}

    // The collector hears only of a subscription that starts after the system exists, so one that
    // runs already is handled here.
    void Initialize() override {
        if (contexts_.subscription->isActiveSubscription()) Add();
    }

protected:
    // The flag is tested again because it may have been cleared between the change and this pass.
    bool Filter(SubscriptionEntity& entity) override { return entity.isActiveSubscription(); }
    void Execute(std::span<const Ref<SubscriptionEntity>>) override { Add(); }

private:
    // Can run any number of times: a car found in the list or in a slot ends the method before the
    // capacity is raised, so repeated starts add neither a second car nor another place.
    void Add() {
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        if (std::ranges::any_of(storage.SavedShells(), IsSubscriptionCar)) {
            CarsProgress::GetPrefsStorage(Subscription().SubscriptionShellType(), prefs_).CollectCar();
            return;
        }
        if (SlotWithTheCar(storage)) return;
        // The car is a copy of the one in the data and gets an id of its own, so the shared data
        // stays untouched.
        Shell car = Subscription().shell;
        car.id = GameRandom::Get().NewGuid().ToString();
        // The place comes before the car: a garage of 10 places grows to 11, and the car takes
        // none of the player's own.
        storage.SetShellsCapacity(storage.ShellsCapacity() + 1);
        storage.AddShells({car});
    }

    Contexts& contexts_;
    PrefsService& prefs_;
};

// Without a subscription the car leaves the slot it is in for the garage's list; the player races another. The slots
// behind it move up one place, and the one raced with moves with them. A player whose only car it was gets the
// garage's first car back, as a new player has it, so that there is always a car to race.
class SubscriptionShellRemoveFromSlotsSystem final : public engine::ecs::System {
public:
    SubscriptionShellRemoveFromSlotsSystem(Contexts& contexts, PrefsService& prefs)
        : contexts_(contexts), prefs_(prefs) {}

    void Initialize() override {
        if (contexts_.subscription->isActiveSubscription()) return;
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const std::shared_ptr<Slot>* slot = SlotWithTheCar(storage);
        if (!slot) return;
        // The raced slot's index is read before the list changes, since the correction below
        // compares it with the old positions.
        const int active = storage.ActiveSlotIndex();
        storage.AddShells({(*slot)->shell});
        // The work is done on a copy of the list, which keeps the pointer into the stored list
        // valid until SetSavedSlots.
        ShellsStorage::SlotList slots = storage.SavedSlots();
        const auto index = std::distance(storage.SavedSlots().begin(), std::ranges::find(storage.SavedSlots(), *slot));
        slots.erase(slots.begin() + index);
        // The subscription's car is now in the garage's list, so the test has to leave it out;
        // otherwise it would count as a car the player can race.
        if (!storage.AnyOwned([](const Shell& shell) { return !IsSubscriptionCar(shell); })) {
            slots.push_back(std::make_shared<Slot>(GarageTuning().defaultSlot));
        }
        storage.SetSavedSlots(std::move(slots));
        // With slot 2 raced, removing slot 0 makes the raced one 1, removing slot 2 falls back to
        // 0, and removing slot 3 changes nothing.
        if (index == active) {
            storage.SetActiveSlotIndex(0);
        } else if (index < active) {
            storage.SetActiveSlotIndex(active - 1);
        }
    }

private:
    Contexts& contexts_;
    PrefsService& prefs_;
};

// A subscription that starts while the garage is shown unlocks the car in the list, or brings it there.
class SubscriptionShellCreateSystem final : public engine::ecs::ReactiveSystem<SubscriptionEntity> {
public:
    SubscriptionShellCreateSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.subscription->CreateCollector({SubscriptionMatcher::ActiveSubscription().Added()})),
          contexts_(contexts),
          prefs_(prefs),
          slots_(contexts.slot->GetGroup(SlotMatcher::Slot())),
          listed_(ListShells(contexts)) {}

protected:
    bool Filter(SubscriptionEntity& entity) override { return entity.isActiveSubscription(); }
    // Looks for the car where it is cheapest to serve: a slot on screen needs no change, a listed
    // entry only needs unlocking, and a new entry is built only when neither exists.
    void Execute(std::span<const Ref<SubscriptionEntity>>) override {
        std::vector<Ref<SlotEntity>> slots;
        for (const auto& slot : slots_.GetEntities(slots)) {
            if (slot->slot().slot && IsSubscriptionCar(slot->slot().slot->shell)) return;
        }
        std::vector<Ref<ShellEntity>> listed;
        for (const auto& entry : listed_.GetEntities(listed)) {
            if (!IsSubscriptionCar(entry->shell().value)) continue;
            entry->isUnavailable(false);
            return;
        }
        // From here the saved garage decides. It holds the car once the add system has run, and
        // when it does not, nothing is shown.
        ShellsStorage& storage = ShellsStorage::Player(prefs_);
        const auto saved = std::ranges::find_if(storage.SavedShells(), IsSubscriptionCar);
        const std::shared_ptr<Slot>* slot = SlotWithTheCar(storage);
        if (saved == storage.SavedShells().end() && !slot) return;
        // The copy in the garage's list is preferred to the one in a slot. The check above
        // guarantees that one of the two exists, so the slot pointer is not null when it is used.
        const Shell car = saved != storage.SavedShells().end() ? *saved : (*slot)->shell;
        ShellEntity& entry = contexts_.shell->CreateEntity();
        entry.AddShell(car);
        entry.AddLevel(car.level);
        entry.isNew(storage.IsNew(car));
        entry.AddAsset(AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::Shell));
        entry.isPoolView(true);
        // Indices count from 0, so the number of entries is the next free one: with 5 listed, the
        // car gets 5 and stands last.
        entry.AddScrollIndex(static_cast<int>(listed.size()));
    }

private:
    Contexts& contexts_;
    PrefsService& prefs_;
    engine::ecs::Group<SlotEntity>& slots_;
    engine::ecs::Group<ShellEntity>& listed_;
};

}  // namespace

// The lambda runs before the other constructor is entered, so a missing settings service throws
// before any system is built.
HangarSubscriptionShellSystems::HangarSubscriptionShellSystems(Contexts& contexts, Services& services)
    : HangarSubscriptionShellSystems(contexts, [&]() -> PrefsService& {
          if (!services.prefsService()) throw std::logic_error("The subscription's car needs the settings service");
          return *services.prefsService();
      }()) {}

HangarSubscriptionShellSystems::HangarSubscriptionShellSystems(Contexts& contexts, PrefsService& prefs)
    : Feature("HangarSubscriptionShellSystems") {
    // The order matters for a subscription that starts in the garage: the create system looks in
    // the storage for the car that the add system puts there.
    Add<SubscriptionShellAddDataInitializeSystem>(contexts, prefs);
    Add<SubscriptionShellRemoveFromSlotsSystem>(contexts, prefs);
    Add<SubscriptionShellCreateSystem>(contexts, prefs);
}

// Either component may arrive last, so both are watched, and the filter waits until the entry has
// the two of them.
SubscriptionShellAvailabilitySetSystem::SubscriptionShellAvailabilitySetSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.shell->CreateCollector({ShellMatcher::Shell().Added(), ShellMatcher::ScrollIndex().Added()})),
      contexts_(contexts) {}

bool SubscriptionShellAvailabilitySetSystem::Filter(ShellEntity& entity) {
    return entity.hasShell() && entity.hasScrollIndex() && !entity.isDestroyed() &&
           IsSubscriptionCar(entity.shell().value);
}

// Reacts to entries that join the list, not to the subscription itself; for a car already listed,
// the create system lifts the lock when a subscription starts.
void SubscriptionShellAvailabilitySetSystem::Execute(std::span<const Ref<ShellEntity>> entities) {
    const bool running = contexts_.subscription->isActiveSubscription();
    for (const auto& entry : entities) entry->isUnavailable(!running);
}

SubscriptionShellAvailabilitySystems::SubscriptionShellAvailabilitySystems(Contexts& contexts)
    : Feature("SubscriptionShellAvailabilitySystems") {
    Add<SubscriptionShellAvailabilitySetSystem>(contexts);
}

}  // namespace game
