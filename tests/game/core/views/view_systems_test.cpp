/*
 * Runs the view systems on real entities and checks which of them gain, keep or lose a view, and
 * what reaches the node behind it. The fixture registers the types, writes one template and sets
 * the current resources and world, which are process-wide and are cleared again after each test. A
 * test then sets components, calls Execute and reads the node through the entity's view. Two small
 * scripts record what an entity can't show: how many copies of the template were made and in which
 * order the nodes went.
 */
#include "game/core/views/view_systems.h"

#include <gtest/gtest.h>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/views/engine_view_service.h"
#include "game/core/views/multi_context_group.h"
#include "game/core/views/view.h"
#include "game/core/views/view_types.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/mission.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"

namespace game {
namespace {

using engine::ecs::Entity;

// Counts the copies made of the template it sits in.
class CopyCounter final : public engine::Script {
public:
    // The template's JSON asks for the script by this name, so the two must stay alike.
    static void Describe(engine::TypeBuilder<CopyCounter>& type) {
        type.Name("Tests.CopyCounter").Base<engine::Script>();
    }
    static inline int copies = 0;

protected:
    void OnCreated() override { ++copies; }
};

// Writes down its node when the node goes.
class DestroyWatch final : public engine::Script {
public:
    // Used without a null check, so a test sets it as soon as it adds the script. The vector is
    // local to the test, so the node has to go before the test returns.
    std::vector<engine::Node*>* log = nullptr;

protected:
    void OnDestroyed() override { log->push_back(&node()); }
};

class ViewSystemsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        modules::general::RegisterUtilitiesTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        engine::AddScriptType<CopyCounter>(engine::Types());
        // The counter is static and would otherwise carry over the copies of an earlier test.
        CopyCounter::copies = 0;
        content_.Write(
            "Prefabs/Thing.json",
            R"({"$type": "Template", "name": "Thing", "scripts": [{"$type": "EngineView"}, {"$type": "Tests.CopyCounter"}]})");
        resources_ = content_.Open();
        engine::Resources::SetCurrent(resources_.get());
        modules::general::SingletonWorld::Set(&world_);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown, so the globals are cleared while the world
        // and the resources still exist.
        modules::general::SingletonWorld::Set(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }
    // Gives null both for an entity without a view component and for a view component that holds
    // nothing, so a test can check one pointer.
    template <class E>
    static engine::Node* ObjectOf(E& entity) {
        return entity.hasView() && entity.view().value ? &entity.view().value->gameObject() : nullptr;
    }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    engine::World world_;
    // Must stay above the service and the systems, because members are built in the order of
    // declaration and both are built from it.
    Contexts contexts_;
    EngineViewService views_{contexts_};
    ViewSystems systems_{contexts_, views_};
};

TEST_F(ViewSystemsTest, AnEntityDestroyedInTheFrameItGetsATemplateGetsNoView) {
    CardEntity& card = contexts_.card->CreateEntity();
    // Holds the entity so that its components can still be read after the systems have destroyed
    // it.
    engine::ecs::Ref<CardEntity> kept(card);
    card.AddAsset("Thing");
    card.isDestroyed(true);
    CardEntity& shown = contexts_.card->CreateEntity();
    shown.AddAsset("Thing");
    systems_.Execute();
    EXPECT_FALSE(kept->hasAsset());
    EXPECT_TRUE(shown.hasView());
    // One copy, for the second card: the template was not even copied and then dropped for the
    // destroyed one.
    EXPECT_EQ(CopyCounter::copies, 1);
}

TEST_F(ViewSystemsTest, EntitiesGoInTheOrderOfTheirKinds) {
    std::vector<Entity*> order;
    auto make = [&](auto& context) -> auto& {
        auto& entity = context.CreateEntity();
        entity.AddAsset("Thing");
        return entity;
    };
    CardEntity& card = make(*contexts_.card);
    MapEntity& plain = make(*contexts_.map);
    MapEntity& marker = make(*contexts_.map);
    MapEntity& panel = make(*contexts_.map);
    MissionEntity& mission = make(*contexts_.mission);
    marker.isMarker(true);
    panel.AddViewOverride(engine::ecs::Ref<Entity>(card));
    systems_.Execute();
    std::vector<engine::ecs::Ref<Entity>> kept{card, plain, marker, panel, mission};
    std::vector<engine::Node*> objects{ObjectOf(card), ObjectOf(plain), ObjectOf(marker), ObjectOf(panel),
                                       ObjectOf(mission)};
    for (auto* object : objects) ASSERT_NE(object, nullptr);

    // Marked in an order that matches neither the creation of the entities nor the expected
    // result, so that only sorting by kind can pass.
    for (Entity* entity : {static_cast<Entity*>(&plain), static_cast<Entity*>(&card), static_cast<Entity*>(&marker),
                           static_cast<Entity*>(&mission), static_cast<Entity*>(&panel)}) {
        if (auto* e = dynamic_cast<MapEntity*>(entity)) e->isDestroyed(true);
        if (auto* e = dynamic_cast<CardEntity*>(entity)) e->isDestroyed(true);
        if (auto* e = dynamic_cast<MissionEntity*>(entity)) e->isDestroyed(true);
    }
    // The order in which the objects go is the order in which their nodes are destroyed.
    std::vector<engine::Node*> destroyed;
    for (auto* object : objects) {
        object->AddScript<DestroyWatch>().log = &destroyed;
    }
    systems_.Execute();
    // The scripts hear of the destruction by the end of the frame, so the log is compared only
    // after this call.
    world_.RunEndOfFrame();
    // By index into objects: mission, card, the panel with a view override, the marker, and the
    // plain map entity last.
    EXPECT_EQ(destroyed, (std::vector<engine::Node*>{objects[4], objects[0], objects[3], objects[2], objects[1]}));
}

TEST_F(ViewSystemsTest, ACarsScaleFollowsItsScaleComponent) {
    CarEntity& car = contexts_.car->CreateEntity();
    car.AddScale({2, 2, 2});
    car.AddAsset("Thing");
    systems_.Execute();
    engine::Node* object = ObjectOf(car);
    ASSERT_NE(object, nullptr);
    systems_.Execute();
    EXPECT_EQ(object->localScale(), engine::Vec3(2, 2, 2));
    // Without the component the scale returns to 1 instead of staying at the last value, 2.
    car.RemoveScale();
    systems_.Execute();
    EXPECT_EQ(object->localScale(), engine::Vec3(1, 1, 1));
    // A car's position reaches its view through the car's own listeners only.
    car.AddPosition({7, 0, 0});
    systems_.Execute();
    EXPECT_EQ(object->position(), engine::Vec3(0, 0, 0));
}

TEST_F(ViewSystemsTest, AReplacedTemplateMakesANewViewOnlyOnceTheOldOneIsGone) {
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddAsset("Thing");
    systems_.Execute();
    engine::Node* first = ObjectOf(card);
    // Replacing the template while the asset still counts as loaded keeps the old node, even after
    // a pass of the systems.
    card.ReplaceAsset("Thing");
    systems_.Execute();
    EXPECT_EQ(ObjectOf(card), first);

    // Clearing the flag is what lets the next pass drop the old view and build another from the
    // same template.
    card.isAssetLoaded(false);
    card.ReplaceAsset("Thing");
    systems_.Execute();
    ASSERT_NE(ObjectOf(card), nullptr);
    EXPECT_NE(ObjectOf(card), first);
    // The old node can still be read because no end of frame has run since it was marked.
    EXPECT_TRUE(first->destroying());

    card.AddPosition({3, 1, 0});
    systems_.Execute();
    EXPECT_EQ(ObjectOf(card)->position(), engine::Vec3(3, 1, 0));
}

TEST_F(ViewSystemsTest, AGroupOverTwoContextsCountsAndListsEveryEntityOnce) {
    MultiContextGroup group;
    group.Add(contexts_.ability->GetGroup(AbilityMatcher::Target()));
    group.Add(contexts_.car->GetGroup(CarMatcher::Target()));
    // The same group is added twice on purpose, to make the two results below differ.
    group.Add(contexts_.car->GetGroup(CarMatcher::Target()));
    CarEntity& aimedAt = contexts_.car->CreateEntity();
    contexts_.ability->CreateEntity().AddTarget(engine::ecs::Ref<CarEntity>(aimedAt));
    contexts_.car->CreateEntity().AddTarget(engine::ecs::Ref<CarEntity>(aimedAt));
    contexts_.car->CreateEntity();

    // The count adds up the groups, repeats included: 1 ability + 1 car + the same car again = 3.
    // The list holds each entity once, so it has 2. The car aimed at and the last car have no
    // target and match nothing.
    EXPECT_EQ(group.count(), 3u);
    std::vector<engine::ecs::Ref<Entity>> buffer;
    EXPECT_EQ(group.GetEntities(buffer).size(), 2u);
}

}  // namespace
}  // namespace game
