/*
 * These tests fix the numbers behind a changing balance: how many particles fly for an increase
 * and how long a decrease takes. The entity overloads work out the pending change from the target
 * and the shown value, pick the kind from the entity's flags, and then use the same table of
 * bounds. Most tests use a table filled by hand, and the last one reads the shipped one through
 * Data.
 */
#include "game/data/integer_dynamic_data.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using Type = IntegerDynamicData::Type;

// The decrease bounds are the same for each kind: a drop from 0 to 100 maps to 0.5 to 1.5 seconds.
// The path keeps its extension here because the getter is expected to drop it.
IntegerDynamicData::Info Bounds(int loDelta, int hiDelta, int loStars, int hiStars) {
    IntegerDynamicData::Info info;
    info.particlePath = "Prefabs/GUI/Coin.prefab";
    info.loIncreaseDelta = loDelta;
    info.hiIncreaseDelta = hiDelta;
    info.loIncreaseStars = loStars;
    info.hiIncreaseStars = hiStars;
    info.loDecreaseDelta = 0;
    info.hiDecreaseDelta = 100;
    info.loDecreaseTime = 0.5f;
    info.hiDecreaseTime = 1.5f;
    return info;
}

class IntegerDynamicDataTest : public testing::Test {
protected:
    IntegerDynamicDataTest() {
        RegisterDataTypes(engine::Types());
        data_.infos[Type::Coin] = Bounds(100, 300, 10, 20);
        data_.infos[Type::Gem] = Bounds(1, 11, 2, 12);
        data_.infos[Type::Rank] = Bounds(10, 50, 5, 15);
        data_.infos[Type::Gear] = Bounds(1, 11, 2, 12);
    }
    // The pending change is target minus shown, so a target below the shown value is a decrease.
    MetaEntity& Balance(std::int64_t target, std::int64_t shown) {
        MetaEntity& entity = meta_.CreateEntity();
        entity.AddLong(target);
        entity.AddActualLong(shown);
        return entity;
    }

    IntegerDynamicData data_;
    MetaContext meta_;
};

TEST_F(IntegerDynamicDataTest, ParticlesFollowThePendingIncrease) {
    struct Case {
        std::optional<Type> kind;
        std::int64_t increase;
        int particles;
    };
    // Between the bounds the count is interpolated: 200 coins lie halfway from 100 to 300, giving
    // 15 of 10 to 20. A rank gain of 30 lies halfway from 10 to 50, giving 10 of 5 to 15.
    const Case cases[] = {
        {Type::Rank, 3, 3},  // small rank gains fly one cup per point
        {Type::Rank, 0, 0},
        {Type::Rank, -4, 0},
        {Type::Rank, 30, 10},  // above loIncreaseStars the
                               // interpolation takes over
        {Type::Coin, 50, 10},  // at or below loIncreaseDelta: the fewest
        {Type::Coin, 100, 10},
        {Type::Coin, 200, 15},
        {Type::Coin, 300, 20},
        {Type::Coin, 90000, 20},
        {std::nullopt, 200, 15},  // an unmarked balance counts as coins
        {Type::Gem, 6, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_.ParticlesCount(c.kind, c.increase), c.particles) << c.increase;
    }
}

TEST_F(IntegerDynamicDataTest, DecreaseTakesLongerForBiggerDrops) {
    EXPECT_FLOAT_EQ(data_.DecreaseDuration(Type::Coin, 0), 0.5f);
    // 50 is half of the 0 to 100 range, so the time is halfway too; larger drops stay at the upper
    // bound.
    EXPECT_FLOAT_EQ(data_.DecreaseDuration(Type::Coin, 50), 1.0f);
    EXPECT_FLOAT_EQ(data_.DecreaseDuration(Type::Coin, 1000), 1.5f);
}

TEST_F(IntegerDynamicDataTest, KindComesFromTheBalancesFirstFlag) {
    MetaEntity& gears = Balance(20, 10);
    gears.isGears(true);
    EXPECT_EQ(data_.GetParticleSoundPath(gears), "ui_screens_hangar_gems_adding");
    EXPECT_EQ(data_.GetParticlePrefabPath(gears), "Prefabs/GUI/Coin");
    // The increase is 10, nine tenths of the way from 1 to 11, so 2 + 9 = 11.
    EXPECT_EQ(data_.GetParticlesCount(gears), 11);

    MetaEntity& both = Balance(10, 0);
    // Rank is set first, yet coins win: the order in which the kinds are checked decides, not the
    // order of setting.
    both.isRank(true);
    both.isCoins(true);
    EXPECT_EQ(data_.GetParticleSoundPath(both), "ui_screens_hangar_coins_adding");

    MetaEntity& unmarked = Balance(200, 0);
    EXPECT_EQ(data_.GetParticleSoundPath(unmarked), "");
    EXPECT_EQ(data_.GetParticlePrefabPath(unmarked), "");
    // Without a flag there is no sound or prefab, but the count still uses the coin bounds.
    EXPECT_EQ(data_.GetParticlesCount(unmarked), 15);
    EXPECT_FLOAT_EQ(data_.GetDecreaseDuration(Balance(0, 50)), 1.0f);

    ProposalContext proposals;
    // A proposal gets empty and zero answers even with 500 pending.
    ProposalEntity& offer = proposals.CreateEntity();
    offer.AddLong(500);
    offer.AddActualLong(0);
    EXPECT_EQ(data_.GetParticleSoundPath(offer), "");
    EXPECT_EQ(data_.GetParticlesCount(offer), 0);
    EXPECT_EQ(data_.GetDecreaseDuration(offer), 0.0f);
}

TEST_F(IntegerDynamicDataTest, KindWithoutRecordIsAnErrorOfTheData) {
    data_.infos.erase(Type::Gem);
    // A kind missing from the table throws instead of falling back to coins.
    EXPECT_THROW(data_.ParticlesCount(Type::Gem, 5), std::out_of_range);
}

TEST_F(IntegerDynamicDataTest, ShippedTuningIsReachedThroughTheRoot) {
    engine::Resources resources(testsupport::SourceFolder() / "content");
    // Declared after the resources, so it is destroyed before them.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    const IntegerDynamicData* shipped = Data::IntegerDynamic();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(Data::IntegerDynamic(), shipped);
    EXPECT_EQ(shipped->infos.size(), 4u);
}

}  // namespace
}  // namespace game
