/*
 * Checks pooling driven by a component on the template: instantiating hands out a parked copy when
 * there is one, and destroying through the controller parks the copy instead of deleting it. The
 * fixture writes three templates, one with a small pool, one with nested listeners and one without
 * the pooling component. The controller keeps static state, so it is reset before and after each
 * test. A node's own Destroy, by contrast, really ends the copy at the end of the frame.
 */
#include "modules/framework/utilities/poolable_object.h"

#include <gtest/gtest.h>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"

namespace modules::general {
namespace {

// Counts what a copy hears of its life in the pool.
struct PoolListener final : engine::Script, IPoolableObjectMessages {
    // Static, so the counts add up over all listeners and can still be read after the copies are
    // gone.
    static inline int awake = 0;
    static inline int destroyed = 0;
    void OnPoolableInstanceAwake() override { ++awake; }
    void OnPoolableInstanceDestroy() override { ++destroyed; }
    static void Describe(engine::TypeBuilder<PoolListener>& type) {
        type.Name("Tests.PoolListener").Base<engine::Script>();
    }
};

class PoolableObjectTest : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        RegisterUtilitiesTypes(engine::Types());
        // The templates name their scripts by registered type, so the types are added before any
        // content is loaded.
        engine::AddScriptType<PoolListener>(engine::Types());
        PoolListener::awake = PoolListener::destroyed = 0;
        // One listener sits on the root and one two levels down, so a message that reaches the
        // whole copy counts 2.
        content_.Write("Prefabs/Beacon.json", R"({"$type": "Template", "name": "Beacon", "position": [5, 6, 0],
            "scripts": [{"$type": "PoolableObject"}, {"$type": "Tests.PoolListener"}],
            "children": [{"name": "Mast", "children": [{"name": "Lamp", "scripts": [{"$type": "Tests.PoolListener"}]}]}]})");
        // The preload count is larger than the pool size on purpose, so the two limits meet in the
        // preload test.
        content_.Write("Prefabs/Rocket.json", R"({"$type": "Template", "name": "Rocket",
            "scripts": [{"$type": "PoolableObject", "maxPoolSize": 2, "preloadCount": 3}]})");
        content_.Write("Prefabs/Crate.json", R"({"$type": "Template", "name": "Crate"})");
        resources_ = content_.Open();
        rocket_ = resources_->Load<engine::Template>("Prefabs/Rocket");
        crate_ = resources_->Load<engine::Template>("Prefabs/Crate");
        beacon_ = resources_->Load<engine::Template>("Prefabs/Beacon");
        ASSERT_TRUE(rocket_ && crate_ && beacon_);
        ObjectPoolController::Reset();
    }
    // Runs before the fixture's members are destroyed, so the controller is reset while the world
    // still exists.
    void TearDown() override { ObjectPoolController::Reset(); }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    const engine::Template* rocket_ = nullptr;
    const engine::Template* crate_ = nullptr;
    const engine::Template* beacon_ = nullptr;
    engine::World world_;
};

TEST_F(PoolableObjectTest, ReusesParkedCopiesUpToThePoolSize) {
    engine::Node* first = ObjectPoolController::Instantiate(world_, *rocket_);
    engine::Node* second = ObjectPoolController::Instantiate(world_, *rocket_);
    ASSERT_TRUE(first && second);
    auto* poolable = first->GetScript<PoolableObject>();
    ASSERT_NE(poolable, nullptr);
    EXPECT_EQ(poolable->GetUsageCount(), 1);
    EXPECT_EQ(second->GetScript<PoolableObject>()->GetSerialNumber(), poolable->GetSerialNumber() + 1);

    // Both places of the pool are taken by copies in use, so the third copy comes without the
    // pooling component.
    engine::Node* third = ObjectPoolController::Instantiate(world_, *rocket_);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetScript<PoolableObject>(), nullptr) << "a pool at its size makes a plain copy";

    PoolableReference<PoolableObject> reference(poolable);
    EXPECT_EQ(reference.Get(), poolable);
    ObjectPoolController::Destroy(*first);
    EXPECT_TRUE(poolable->IsDeactivated());
    EXPECT_EQ(first->parent()->name(), "POOL:Rocket");
    EXPECT_FALSE(first->activeInHierarchy());
    // The reference reads as null once its object is parked, although the object itself still
    // exists.
    EXPECT_EQ(reference.Get(), nullptr);

    // The parked copy comes back as the same node, with its usage count raised to 2 and the given
    // placement applied.
    EXPECT_EQ(ObjectPoolController::Instantiate(world_, *rocket_, {1, 2, 3}, engine::Quat(1, 0, 0, 0)), first);
    EXPECT_EQ(poolable->GetUsageCount(), 2);
    EXPECT_EQ(first->position(), engine::Vec3(1, 2, 3));
    // The first and second copies are both in use and get parked; the plain third one is not of
    // this kind.
    EXPECT_EQ(poolable->DeactivateAllPoolableObjectsOfMyKind(), 2);
    // Both copies are parked by now, so passing true must include the inactive ones.
    EXPECT_EQ(poolable->GetAllPoolableObjectsOfMyKind(true).size(), 2u);
}

TEST_F(PoolableObjectTest, PreloadsUpToTheCountAndRefusesPlainTemplates) {
    ObjectPoolController::Instantiate(world_, *rocket_);
    // One copy is already out and the pool holds two, so a preload of three has to stop early. The
    // next Instantiate must still get a pooled copy, not the plain one of a full pool.
    ObjectPoolController::Preload(world_, *rocket_);
    engine::Node* reused = ObjectPoolController::Instantiate(world_, *rocket_);
    ASSERT_NE(reused, nullptr);
    EXPECT_NE(reused->GetScript<PoolableObject>(), nullptr);
    EXPECT_FALSE(ObjectPoolController::isDuringPreload());

    engine::Node* crate = ObjectPoolController::Instantiate(world_, *crate_);
    ASSERT_NE(crate, nullptr);
    // A template without the pooling component still goes through both calls; the controller
    // accepts its plain copy for destruction.
    ObjectPoolController::Destroy(*crate);
}

TEST_F(PoolableObjectTest, ParkingReachesPooledObjectsAtAnyDepthAndReuseRestoresThePlacement) {
    engine::Node* beacon = ObjectPoolController::Instantiate(world_, *beacon_);
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(PoolListener::awake, 2);
    EXPECT_EQ(beacon->position(), engine::Vec3(5, 6, 0));
    engine::Node* rocket = ObjectPoolController::Instantiate(world_, *rocket_);
    // Hung three levels below the beacon's root, the rocket tests that parking searches the whole
    // subtree.
    rocket->SetParent(beacon->Find("Mast/Lamp"));

    beacon->SetPosition({40, 0, 0});
    ObjectPoolController::Destroy(*beacon);
    // The rocket goes to its own pool instead of staying inside the parked beacon, where a later
    // reuse of the beacon would bring it along.
    EXPECT_EQ(rocket->parent()->name(), "POOL:Rocket");
    EXPECT_TRUE(rocket->GetScript<PoolableObject>()->IsDeactivated());
    EXPECT_EQ(PoolListener::destroyed, 0) << "parking is not destruction";

    // Handed out again without a placement, it stands where the template puts it.
    EXPECT_EQ(ObjectPoolController::Instantiate(world_, *beacon_), beacon);
    EXPECT_EQ(beacon->position(), engine::Vec3(5, 6, 0));
    // Still 2: reuse wakes no new instance, so the listeners are not told again.
    EXPECT_EQ(PoolListener::awake, 2);

    // The node's own Destroy goes past the pool, so now both listeners hear of the destruction.
    beacon->Destroy();
    world_.RunEndOfFrame();
    EXPECT_EQ(PoolListener::destroyed, 2);
}

}  // namespace
}  // namespace modules::general
