/*
 * Runs the pool manager against small templates written to a temporary content folder. Units are
 * taken from a pool, given back by address and taken again, and the tests follow them by identity,
 * by created count and by the anchor node they hang from. Units in use sit under the work anchor
 * and idle ones under the idle anchor. The same pool hands out node copies, scripts of copies and
 * plain objects.
 */
#include "modules/framework/utilities/unit_pool.h"

#include <gtest/gtest.h>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "tests/engine/resources/content_fixture.h"

namespace modules::general::pool {
namespace {

struct Shard {
    int hits = 0;
};

// Counts its restorations, so a test can tell a real return to the pool from a repeated one that
// did nothing.
struct Reset final : engine::Script, IPoolRestorable {
    int restored = 0;
    void Restore() override { ++restored; }
    static void Describe(engine::TypeBuilder<Reset>& type) { type.Name("Tests.Reset").Base<engine::Script>(); }
};

class UnitPoolTest : public testing::Test {
protected:
    // The types are registered before the templates are loaded, because Spark names Tests.Reset in
    // its JSON. The files are likewise written before the folder is opened.
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        engine::AddScriptType<Reset>(engine::Types());
        content_.Write("Prefabs/Coin.json", R"({"$type": "Template", "name": "Coin"})");
        content_.Write("Prefabs/Spark.json", R"({"$type": "Template", "name": "Spark",
            "scripts": [{"$type": "Tests.Reset"}]})");
        content_.Write("Prefabs/Gem.json", R"({"$type": "Template", "name": "Gem"})");
        resources_ = content_.Open();
        coin_ = resources_->Load<engine::Template>("Prefabs/Coin");
        gem_ = resources_->Load<engine::Template>("Prefabs/Gem");
        spark_ = resources_->Load<engine::Template>("Prefabs/Spark");
    }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    const engine::Template* coin_ = nullptr;
    const engine::Template* gem_ = nullptr;
    const engine::Template* spark_ = nullptr;
    engine::World world_;
};

TEST_F(UnitPoolTest, ReusesTheIdleUnitReturnedFirst) {
    PoolManager manager(world_);
    Pool& pool = manager.DefaultPool();
    // The default pool goes by the name "Pool", and making a pool under a name already in use
    // hands back the existing one.
    EXPECT_EQ(&manager.MakePool("Pool"), &pool);
    engine::Node* a = pool.TakeGameObject(*coin_);
    engine::Node* b = pool.TakeGameObject(*coin_);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), &manager.WorkAnchor());
    // The script is added after the copy was taken, and is still restored when the copy goes back.
    auto& reset = a->AddScript<Reset>();
    EXPECT_TRUE(pool.Restore(a));
    EXPECT_TRUE(pool.Restore(b));
    // Returning a unit that is already idle reports true but changes nothing: the script stays at
    // one restoration, and the unit keeps its place ahead of b in the queue.
    EXPECT_TRUE(pool.Restore(a));
    EXPECT_EQ(reset.restored, 1);
    EXPECT_EQ(a->parent(), &manager.IdleAnchor());
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(pool.TakeGameObject(*coin_), a);
    EXPECT_EQ(pool.TakeGameObject(*coin_), b);
    EXPECT_EQ(pool.CreatedCount, 2);

    int stranger = 0;
    // An address the pool did not hand out is refused with false.
    EXPECT_FALSE(pool.Restore(&stranger));
    const auto first = pool.TakeObject<Shard>();
    const auto second = pool.TakeObject<Shard>();
    EXPECT_NE(first, second);
    // Objects are held by smart pointer but returned by raw address, which is what the pool looks
    // them up by.
    pool.Restore(first.get());
    EXPECT_EQ(pool.TakeObject<Shard>(), first);
}

TEST_F(UnitPoolTest, ClearingKeepsGroupsThatStillHaveWork) {
    PoolManager manager(world_);
    Pool& pool = manager.MakePool("effects");
    engine::Node* busy = pool.TakeGameObject(*coin_);
    engine::Node* spare = pool.TakeGameObject(*gem_);
    pool.Restore(spare);
    // The coin is still out, so clearing reports false, yet the idle gem's group is dropped and
    // the created count falls from 2 to 1.
    EXPECT_FALSE(pool.Clear(false));
    EXPECT_EQ(pool.CreatedCount, 1);
    manager.ClearPool("effects", false);
    // Clearing by name keeps the pool registered while the coin is in use. Once it is returned,
    // the same call removes the pool from the manager.
    EXPECT_EQ(manager.GetPool("effects"), &pool);
    pool.Restore(busy);
    manager.ClearPool("effects", false);
    EXPECT_EQ(manager.GetPool("effects"), nullptr);
}

TEST_F(UnitPoolTest, PoolsTheFirstScriptOfACopy) {
    PoolManager manager(world_);
    Pool& pool = manager.DefaultPool();
    EXPECT_EQ(Pool::GetInstanceId(*spark_), Pool::GetInstanceId(*spark_));
    EXPECT_NE(Pool::GetInstanceId(*spark_), Pool::GetInstanceId(*coin_));
    // Ids of plain types and of templates must not meet, since one pool holds groups of both.
    EXPECT_NE(Pool::GetInstanceId<Shard>(), Pool::GetInstanceId(*coin_));

    engine::Script* spark = pool.TakeComponent(*spark_);
    ASSERT_NE(spark, nullptr);
    EXPECT_NE(dynamic_cast<Reset*>(spark), nullptr);
    EXPECT_EQ(spark->node().parent(), &manager.WorkAnchor());
    // The unit is the script: the copy's node is not what the pool knows it by.
    EXPECT_FALSE(pool.Restore(&spark->node()));
    EXPECT_TRUE(pool.Restore(spark));
    EXPECT_EQ(static_cast<Reset*>(spark)->restored, 1);
    EXPECT_EQ(spark->node().parent(), &manager.IdleAnchor());
    EXPECT_EQ(pool.TakeComponent(*spark_), spark);

    // A template without scripts has nothing to give.
    EXPECT_EQ(pool.TakeComponent(*coin_), nullptr);
    // The failed take leaves the count alone: one Spark was created and then reused.
    EXPECT_EQ(pool.CreatedCount, 1);
}

}  // namespace
}  // namespace modules::general::pool
