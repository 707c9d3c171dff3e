/*
 * Records a slot's index as the one to race with once the slot becomes selected or active. The
 * collector gathers such slots, Filter checks them again, and Execute stores the index and clears
 * the slot's new mark. CanBeRacedWith is a separate test that the system does not call itself.
 */
#include "game/storage/active_slot_saving_system.h"

#include "engine/ecs/reactive_system.h"
#include "game/model/contexts.h"
#include "game/model/slot.h"
#include "game/storage/shells_storage.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

const Matcher& SelectedSlots() {
    // Built on first use and shared by later calls.
    static const Matcher matcher = Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()});
    return matcher;
}

const Matcher& ActiveSlots() {
    static const Matcher matcher = Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Active()});
    return matcher;
}

// The slot the player picks, or the map's side panel makes active, is the one the next race is driven with.
class SelectedOrActiveSlotSavingSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    // Only gaining a mark wakes the system; losing one stores nothing.
    SelectedOrActiveSlotSavingSystem(Contexts& contexts, PrefsService& prefs)
        : ReactiveSystem(contexts.slot->CreateCollector({SelectedSlots().Added(), ActiveSlots().Added()})),
          prefs_(prefs) {}

protected:
    // A slot can lose its mark between being collected and being handled, so its state is checked
    // again.
    bool Filter(SlotEntity& slot) override { return slot.hasSlot() && (slot.isSelected() || slot.isActive()); }
    void Execute(std::span<const Ref<SlotEntity>> slots) override {
        for (const Ref<SlotEntity>& slot : slots) {
            // If several slots arrive together, the last one handled stays stored.
            ShellsStorage::Player(prefs_).SetActiveSlotIndex(slot->slot().index);
            if (slot->isNew()) slot->isNew(false);
        }
    }

private:
    PrefsService& prefs_;
};

}  // namespace

// The component is checked first because slot() reads it.
bool CanBeRacedWith(const SlotEntity& slot) { return slot.hasSlot() && slot.slot().slot != nullptr; }

std::unique_ptr<engine::ecs::System> MakeSelectedOrActiveSlotSavingSystem(Contexts& contexts, PrefsService& prefs) {
    return std::make_unique<SelectedOrActiveSlotSavingSystem>(contexts, prefs);
}

}  // namespace game
