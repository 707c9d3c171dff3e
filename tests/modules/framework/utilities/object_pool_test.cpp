#include "modules/framework/utilities/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::general::obsolete {
namespace {

// Counts what the pool tells a view.
struct Listener final : engine::Script, IPoolCallback {
    int created = 0, returned = 0, popped = 0, pushed = 0;
    void OnCreateFromPool() override { ++created; }
    void OnReturnToPool() override { ++returned; }
    void OnPop() override { ++popped; }
    void OnPush() override { ++pushed; }
};

class ObjectPoolTest : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        RegisterUtilitiesTypes(engine::Types());
        content_.Write("Prefabs/Spark.json",
                       R"({"$type": "Template", "name": "Spark", "children": [{"name": "Glow"}]})");
        content_.Write("Prefabs/Pools.json", R"({"$type": "Template", "name": "Pools",
            "scripts": [{"$type": "Modules.General.Obsolete.PoolManager"}],
            "children": [
                {"name": "Sparks", "scripts": [{"$type": "Modules.General.Obsolete.ObjectPool", "prefab": "Prefabs/Spark",
                                                 "preInstantiateCount": 2}]},
                {"name": "Again", "scripts": [{"$type": "Modules.General.Obsolete.ObjectPool", "prefab": "Prefabs/Spark"}]},
                {"name": "Bare", "scripts": [{"$type": "Modules.General.Obsolete.ObjectPool"}]}]})");
        resources_ = content_.Open();
        spark_ = resources_->Load<engine::Template>("Prefabs/Spark");
        ASSERT_NE(spark_, nullptr);
    }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    const engine::Template* spark_ = nullptr;
    engine::World world_;
};

TEST_F(ObjectPoolTest, HandsOutTheCopyReturnedLastAndParksReturnedOnes) {
    ObjectPool& pool = PoolManager::Instance(world_).PoolForObject(*spark_);
    EXPECT_EQ(&PoolManager::Instance(world_).PoolForObject(*spark_), &pool);
    EXPECT_EQ(pool.node().name(), "SparkPool");

    int prepared = 0;
    engine::Node* first = pool.Pop([&](engine::Node& object) {
        ++prepared;
        object.AddScript<Listener>();
    });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(prepared, 1);
    auto* listener = first->GetScript<Listener>();
    EXPECT_EQ(listener->created, 1);
    EXPECT_EQ(listener->popped, 1);
    engine::Node* second = pool.Pop();

    ObjectPoolHelper::ReturnToPool(*first);
    ObjectPoolHelper::ReturnToPool(*first);
    EXPECT_EQ(pool.GetObjectsCount(), 1);
    EXPECT_EQ(listener->returned, 1);
    EXPECT_EQ(listener->pushed, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->position(), ObjectPool::GO_POOL_POSITION);
    ObjectPoolHelper::ReturnToPool(*second);
    EXPECT_EQ(pool.Pop(), second);
    EXPECT_EQ(pool.Pop(), first);
    EXPECT_EQ(listener->created, 2);
}

TEST_F(ObjectPoolTest, APoolThatMayNotGrowGivesNothingAndCloneMakesAPlainCopy) {
    engine::Node& holder = world_.CreateNode("Fixed");
    auto& pool = holder.AddScript<ObjectPool>();
    pool.prefab = spark_;
    EXPECT_EQ(pool.Pop(), nullptr);

    engine::Node* plain = ObjectPoolHelper::Clone(world_, *spark_, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetScript<PoolableObjectInfo>(), nullptr);
    engine::Node* pooled = ObjectPoolHelper::Clone(world_, *spark_, true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_NE(pooled->GetScript<PoolableObjectInfo>(), nullptr);

    auto& empty = world_.CreateNode("Empty").AddScript<ObjectPool>();
    empty.autoExtend = true;
    EXPECT_THROW(empty.Pop(), std::logic_error);
}

// A pool that lets go keeps as many copies as were in use at once since it last did: those that stood untaken all
// that while go, the longest parked first, and one destroyed while parked is passed over.
TEST_F(ObjectPoolTest, LettingGoKeepsWhatWasInUseAtOnceSinceTheLastTime) {
    PoolManager& manager = PoolManager::Instance(world_);
    ObjectPool& pool = manager.PoolForObject(*spark_);
    const auto inUseAtOnce = [&](int count) {
        std::vector<engine::Node*> taken;
        for (int i = 0; i < count; ++i) taken.push_back(pool.Pop());
        for (engine::Node* copy : taken) pool.Push(*copy);
        return taken;
    };
    inUseAtOnce(5);  // a race with five sparks at once
    const std::size_t fiveParked = world_.nodeCount();
    manager.LetGoOfUntakenCopies();
    EXPECT_EQ(pool.GetObjectsCount(), 5);
    const auto two = inUseAtOnce(2);  // the next with two
    manager.LetGoOfUntakenCopies();
    world_.RunEndOfFrame();
    EXPECT_EQ(pool.GetObjectsCount(), 2);
    EXPECT_EQ(world_.nodeCount(), fiveParked - 3 * 2);  // each spark is two nodes
    EXPECT_EQ(pool.Pop(), two[1]);
    EXPECT_EQ(pool.Pop(), two[0]);
    pool.Push(*two[0]);
    pool.Push(*two[1]);
    manager.LetGoOfUntakenCopies();
    EXPECT_EQ(pool.GetObjectsCount(), 2);

    // A while in which nothing is taken empties the pool; a copy destroyed in it meanwhile is no copy to keep.
    two[0]->Destroy();
    world_.RunEndOfFrame();
    manager.LetGoOfUntakenCopies();
    world_.RunEndOfFrame();
    EXPECT_EQ(pool.GetObjectsCount(), 0);
    EXPECT_EQ(world_.nodeCount(), fiveParked - 5 * 2);
    EXPECT_NE(pool.Pop(), nullptr);
}

// What is counted out of play: the manager, each pool (an empty one too) and the copies parked in them, but not a
// copy taken out, which stays under its pool until its taker places it.
TEST_F(ObjectPoolTest, ThePoolsNodesAreTheirOwnAndTheirParkedCopies) {
    PoolManager& manager = PoolManager::Instance(world_);
    EXPECT_EQ(manager.PoolNodeCount(), 1);
    ObjectPool& pool = manager.PoolForObject(*spark_);
    engine::Node* out = pool.Pop();
    pool.Push(*pool.Pop());
    EXPECT_EQ(out->parent(), &pool.node());
    EXPECT_EQ(manager.PoolNodeCount(), 1 + 1 + 2);  // each spark is two nodes
    manager.LetGoOfUntakenCopies();
    manager.LetGoOfUntakenCopies();
    world_.RunEndOfFrame();
    EXPECT_EQ(manager.PoolNodeCount(), 1 + 1);
}

TEST_F(ObjectPoolTest, AManagerPlacedInContentTakesInItsPoolsAndIsTheOne) {
    engine::log::SetDebugEnabled(true);
    const auto* pools = resources_->Load<engine::Template>("Prefabs/Pools");
    ASSERT_NE(pools, nullptr);
    engine::Node* placed = nullptr;
    {
        testsupport::ExpectedError duplicate("Duplicate : Spark");
        testsupport::ExpectedError bare("Missing prefab in pool : Bare");
        placed = pools->Instantiate(world_);
    }
    ASSERT_NE(placed, nullptr);
    auto* manager = placed->GetScript<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(world_), manager);
    ObjectPool* sparks = manager->FindPool(*spark_);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->node().name(), "Sparks");

    // A second manager stays alive but unregistered, and its going leaves the first in place.
    engine::Node& other = world_.CreateNode("Other");
    other.AddScript<PoolManager>();
    EXPECT_EQ(PoolManager::InstanceIfExist(), manager);
    other.Destroy();
    world_.RunEndOfFrame();
    EXPECT_EQ(PoolManager::InstanceIfExist(), manager);
    engine::log::SetDebugEnabled(false);
}

}  // namespace
}  // namespace modules::general::obsolete
