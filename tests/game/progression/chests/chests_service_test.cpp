#include "game/progression/chests/chests_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/progression/chests/chest_serialized_extensions.h"
#include "game/progression/chests/chests_types.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using State = ChestSerialized::State;

// The chest service reads no clock in what is tested here.
class StillTime final : public ITimeService {
public:
    float DeltaTime() const override { return 0; }
    float UnscaledDeltaTime() const override { return 0; }
    float FixedDeltaTime() const override { return 0; }
    float RealtimeSinceStartup() const override { return 0; }
    float GameTime() const override { return 0; }
    std::int64_t Timestamp() const override { return 1000; }
    void SetTimeScale(float) override {}
    void ResetDeltaTime() override {}
};

class ChestsServiceTest : public testsupport::ServiceTest {
protected:
    ChestsServiceTest() {
        RegisterChestsTypes(types_);
    }

    engine::Guid Save(int slot, State state = State::ValidationRequired, ChestType type = ChestType::Rare) {
        const engine::Guid id = random_.NewGuid();
        service_.SaveChest(id, type, slot, 600, "giver", false, state, true);
        return id;
    }

    engine::TypeRegistry types_;
    StillTime time_;
    ChestsService service_{contexts_, prefs_, time_};
    engine::Random random_{7};
};

TEST_F(ChestsServiceTest, TheLowestFreeSlotIsTheFirstGap) {
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
    Save(3);
    Save(0);
    Save(1);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 2);
    EXPECT_FALSE(service_.isNotEmptySlots());
    Save(2);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 4);
    EXPECT_TRUE(service_.isNotEmptySlots());

    prefs_.DeleteKey(ChestsService::OpeningChestsKey);
    Save(1);
    Save(2);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
}

TEST_F(ChestsServiceTest, SavingAgainKeepsWhatTheFirstSaveSet) {
    const engine::Guid id = random_.NewGuid();
    service_.SaveChest(id, ChestType::Epic, 1, 3600, "epic_giver", true, State::ValidationRequired, true);
    service_.SaveChest(id, ChestType::Epic, 2, 99999, "other", false, State::TimeRemaining, false);
    const auto chests = service_.GetSerializedChests();
    ASSERT_TRUE(chests && chests->size() == 1);
    const ChestSerialized& chest = chests->front();
    EXPECT_EQ(chest.idString, id.ToString());
    EXPECT_EQ(chest.chestType, ChestType::Epic);
    EXPECT_EQ(chest.slotIdx, 2);
    EXPECT_EQ(chest.seconds, 99999);
    EXPECT_EQ(chest.state, State::TimeRemaining);
    EXPECT_EQ(chest.idChestGiver, "epic_giver");
    EXPECT_TRUE(chest.isChestBoostPopupForced);
    EXPECT_TRUE(chest.isTimeValidationRequired);
    EXPECT_TRUE(service_.hasChestRemainingTime());
    EXPECT_EQ(ToString(chest),
              "[ChestSerialized] id = " + id.ToString() + "; chestType = Epic; slotIdx = 2, seconds = 99999");

    EXPECT_THROW(service_.SaveChest(id, ChestType::Common, 2, 1, "", false, State::Open, false),
                 std::invalid_argument);
    EXPECT_EQ(service_.GetSerializedChests()->front().chestType, ChestType::Epic);
}

TEST_F(ChestsServiceTest, RemovingTheLastChestDeletesTheKey) {
    service_.RemoveChest(random_.NewGuid());  // nothing saved: nothing happens
    const engine::Guid first = Save(0);
    const engine::Guid second = Save(1);
    service_.RemoveChest(first);
    ASSERT_EQ(service_.GetSerializedChests()->size(), 1u);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
    service_.RemoveChest(second);
    EXPECT_FALSE(prefs_.HasKey(ChestsService::OpeningChestsKey));
    EXPECT_FALSE(service_.GetSerializedChests());
    EXPECT_FALSE(service_.hasChestRemainingTime());
}

TEST_F(ChestsServiceTest, ADamagedSaveReadsAsNoChests) {
    prefs_.SetString(ChestsService::OpeningChestsKey, "[{\"slotIdx\": \"two\"}");
    {
        testsupport::ExpectedError damaged("saved hangar chests");
        EXPECT_FALSE(service_.GetSerializedChests());
    }
}

TEST_F(ChestsServiceTest, LaunchingStartsTheCountdownOnServerTime) {
    ChestEntity& chest = contexts_.chest->CreateEntity();
    const engine::Guid id = random_.NewGuid();
    chest.AddOpeningChest(id, ChestType::Legendary, 1, "legend");
    chest.AddTimeRemaining(7200.9f);
    chest.AddChestHangarState(State::ValidationRequired);
    service_.SaveChest(id, ChestType::Legendary, 1, 7200, "legend", false, State::ValidationRequired, true);
    EXPECT_EQ(service_.GetChestWithTimeRemaining(), nullptr);

    service_.LaunchChest(chest, 1'800'000'000);
    EXPECT_EQ(chest.chestHangarState().state, State::TimeRemaining);
    const ChestSerialized saved = service_.GetSerializedChests()->front();
    EXPECT_EQ(saved.seconds, 1'800'007'200);
    EXPECT_EQ(saved.state, State::TimeRemaining);
    EXPECT_TRUE(saved.isTimeValidationRequired);
    EXPECT_EQ(service_.GetChestWithTimeRemaining(), &chest);
}

}  // namespace
}  // namespace game
