/*
 * Runs the hangar's subscription car systems over a saved garage and checks where the Delorean
 * ends up with and without a running subscription. Each test writes shells, slots and an active
 * index into storage, goes through Enter as one start of the hangar, and reads the garage back.
 * What lasts between two starts lives in prefs_ and the contexts, since Enter builds its systems
 * anew. One test keeps its systems alive instead, to watch a subscription begin while the list is
 * shown.
 */
#include "game/economy/subscription/subscription_shell_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/app/view_paths.h"
#include "game/chance/game_random.h"
#include "game/data/other/other_data_types.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/model/subscription.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/shells_storage.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

Shell Truck(std::string id) { return Shell{std::move(id), CarType::MonsterTruck, RarityType::Common, 1, {}}; }
Shell Delorean(std::string id) { return Shell{std::move(id), CarType::Delorean, RarityType::Epic, 1, {}}; }

class SubscriptionShellTest : public testsupport::ShippedContentTest {
protected:
    SubscriptionShellTest() {
        RegisterOtherDataTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        RegisterViewPaths();
        GameRandom::Use(&random_);
    }
    // Takes the pointer to random_ back before the member itself is destroyed, which happens after
    // this body.
    ~SubscriptionShellTest() override { GameRandom::Use(nullptr); }

    ShellsStorage& Storage() { return ShellsStorage::Player(prefs_); }
    // Counts the stored list only: a Delorean that sits in a slot is not counted, so a count of 1
    // means the car is in the list.
    std::size_t Cars() { return std::ranges::count(Storage().SavedShells(), CarType::Delorean, &Shell::carType); }
    // One start of the hangar.
    void Enter() {
        HangarSubscriptionShellSystems systems(contexts_, prefs_);
        systems.ActivateReactiveSystems();
        systems.Initialize();
        systems.Execute();
        systems.DeactivateReactiveSystems();
    }

    engine::Random random_{11};
};

// A first subscription gives the car once, with a place of its own; the next starts add nothing.
TEST_F(SubscriptionShellTest, ASubscriptionGivesTheCarOnceWithAPlaceOfItsOwn) {
    Storage().SetSavedShells({Truck("spare")});
    // Read after the list is set, so that the checks below measure only what the starts add.
    const int capacity = Storage().ShellsCapacity();
    contexts_.subscription->isActiveSubscription(true);
    Enter();
    ASSERT_EQ(Cars(), 1u);
    EXPECT_EQ(Storage().ShellsCapacity(), capacity + 1);
    const std::string& id = Storage().SavedShells().back().id;
    // Four hyphens and groups of 8, 4, 4, 4 and 12 characters make 36. The assertion also keeps
    // the indexing below within the string.
    ASSERT_EQ(id.size(), 36u) << id;
    EXPECT_TRUE(id[8] == '-' && id[13] == '-' && id[18] == '-' && id[23] == '-') << id;
    EXPECT_TRUE(CarsProgress::GetPrefsStorage(CarType::Delorean, prefs_).IsCollected());
    Enter();
    EXPECT_EQ(Cars(), 1u);
    EXPECT_EQ(Storage().ShellsCapacity(), capacity + 1);
}

// Once the subscription has ended the car leaves its slot for the list and shows locked there; a subscription that
// starts while the garage is shown unlocks that same entry.
TEST_F(SubscriptionShellTest, WithoutASubscriptionTheCarLeavesItsSlotAndIsLockedUntilOneStarts) {
    auto truck = std::make_shared<Slot>();
    truck->shell = Truck("truck");
    auto car = std::make_shared<Slot>();
    car->shell = Delorean("car");
    Storage().SetSavedSlots({truck, car});
    // Index 1 is the car's own slot. Once the car has left, index 0 is the only one that still
    // exists.
    Storage().SetActiveSlotIndex(1);
    Enter();
    ASSERT_EQ(Storage().SavedSlots().size(), 1u);
    EXPECT_EQ(Storage().SavedSlots()[0]->shell.id, "truck");
    EXPECT_EQ(Storage().ActiveSlotIndex(), 0);
    EXPECT_EQ(Cars(), 1u);

    HangarSubscriptionShellSystems create(contexts_, prefs_);
    SubscriptionShellAvailabilitySystems availability(contexts_);
    // Both are activated before the entry is created, so that its creation falls within the time
    // they watch.
    create.ActivateReactiveSystems();
    availability.ActivateReactiveSystems();
    ShellEntity& entry = contexts_.shell->CreateEntity();
    entry.AddShell(Storage().SavedShells().back());
    entry.AddScrollIndex(0);
    availability.Execute();
    EXPECT_TRUE(entry.isUnavailable());

    contexts_.subscription->isActiveSubscription(true);
    // Only the creating systems run here, not the availability ones, so the unlocking has to come
    // from them.
    create.Execute();
    EXPECT_FALSE(entry.isUnavailable());
    std::vector<engine::ecs::Ref<ShellEntity>> listed;
    contexts_.shell->GetGroup(ShellMatcher::ScrollIndex()).GetEntities(listed);
    EXPECT_EQ(listed.size(), 1u) << "a second entry for the car";
    create.DeactivateReactiveSystems();
    availability.DeactivateReactiveSystems();
}

// The slots behind the car's move up one place when it leaves, and the slot raced with keeps its car; a player whose
// only car it was races the garage's first car again, as a new player does.
TEST_F(SubscriptionShellTest, TheSlotRacedWithKeepsItsCarWhenTheLoanedOneLeaves) {
    const auto slotOf = [](Shell shell) {
        auto slot = std::make_shared<Slot>();
        slot->shell = std::move(shell);
        return slot;
    };
    // The active index drops by one only when the car stood before it: in the second case slot 2
    // becomes 1, in the third slot 1 stays. A stored truck is not moved into the emptied slots.
    const struct {
        const char* what;
        std::vector<Shell> slots;
        std::vector<Shell> stored;
        int active;
        std::vector<std::string> slotsAfter;  // the shell ids; "" is the garage's first car
        int activeAfter;
    } cases[] = {
        {"the car before the one raced with", {Delorean("car"), Truck("truck")}, {}, 1, {"truck"}, 0},
        {"the car between two others", {Truck("a"), Delorean("car"), Truck("b")}, {}, 2, {"a", "b"}, 1},
        {"the car behind the one raced with", {Truck("a"), Truck("b"), Delorean("car")}, {}, 1, {"a", "b"}, 1},
        {"the only car in a slot, with one stored", {Delorean("car")}, {Truck("spare")}, 0, {}, 0},
        {"the player's only car", {Delorean("car")}, {}, 0, {""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellsStorage::SlotList slots;
        for (const Shell& shell : c.slots) slots.push_back(slotOf(shell));
        // Slots, list and index are all written anew, so no case sees the garage that the one
        // before it left.
        Storage().SetSavedSlots(std::move(slots));
        Storage().SetSavedShells(c.stored);
        Storage().SetActiveSlotIndex(c.active);
        Enter();
        std::vector<std::string> after;
        for (const auto& slot : Storage().SavedSlots()) after.push_back(slot->shell.id);
        EXPECT_EQ(after, c.slotsAfter);
        EXPECT_EQ(Storage().ActiveSlotIndex(), c.activeAfter);
        EXPECT_EQ(Cars(), 1u) << "the car waits in the list";
    }
}

}  // namespace
}  // namespace game
