/*
 * Runs EngineViewService against a live scene world, entity contexts and small JSON templates
 * written into a content folder. A test gives an entity an asset path and optional parent,
 * position or sibling index, then asks the service to create or destroy its view. The outcome is
 * read from the entity's components, from the scene node behind the view and from a listener
 * script in the template that records each bind and release. Preloads and node destruction
 * complete only when the fixture steps a frame, so assertions before and after that step check
 * different stages. Resources, world and routine runner are published through static setters, so
 * they are set before each test and withdrawn after it.
 */
#include "game/core/views/engine_view_service.h"

#include <gtest/gtest.h>

#include "engine/base/routine.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/services.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/event_listener.h"
#include "game/core/views/view_decorator.h"
#include "game/core/views/view_types.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/model/ui.h"
#include "modules/framework/utilities/async_operation_extension.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/framework/utilities/utilities_types.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace game {

// Records which entity it was bound to and when it let go.
class RecordingListener final : public engine::Script, public IEventListener {
public:
    // The registered name is what the templates written in SetUp give as "$type", so the two must
    // change together.
    static void Describe(engine::TypeBuilder<RecordingListener>& type) {
        type.Name("Tests.RecordingListener").Base<engine::Script>();
    }
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override {
        bound = &entity;
        services = &game.services;
        ++created;
    }
    // Records the entity before clearing the pointer; in the other order the list would receive
    // null. The list is optional, and nothing is recorded while it is null.
    void DestroyListeners() override {
        if (unbindings) unbindings->push_back(bound);
        bound = nullptr;
        ++destroyed;
    }
    // Null both before the first bind and after a release; the two counters tell these states
    // apart.
    engine::ecs::Entity* bound = nullptr;
    // Stays set after a release, unlike the entity pointer.
    Services* services = nullptr;
    // Where every listener of a test writes the entity it lets go, in order.
    static inline std::vector<engine::ecs::Entity*>* unbindings = nullptr;
    // Both counters add up over the life of the script object, so a pooled copy that is bound
    // twice counts two.
    int created = 0;
    int destroyed = 0;
};

namespace {

using modules::general::AsyncOperationExtension;
using modules::general::SingletonWorld;

class EngineViewServiceTest : public testing::Test {
protected:
    // Types are registered before any template is loaded, because the JSON refers to scripts by
    // their registered names.
    void SetUp() override {
        engine::RegisterResourceTypes(engine::Types());
        modules::general::RegisterUtilitiesTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        engine::AddScriptType<RecordingListener>(engine::Types());
        // The root and its child both carry a listener, but only the root has an EngineView. This
        // lets a test tell whether listeners below the root are called.
        content_.Write("Prefabs/Cards/Card.json", R"({"$type": "Template", "name": "Card",
            "scripts": [{"$type": "EngineView"}, {"$type": "Tests.RecordingListener"}],
            "children": [{"name": "Face", "scripts": [{"$type": "Tests.RecordingListener"}]}]})");
        // This template and the next have no listener; they serve the tests that need an unbound
        // object or several different paths to preload.
        content_.Write("Prefabs/Cards/Other.json", R"({"$type": "Template", "name": "Other",
            "scripts": [{"$type": "EngineView"}]})");
        content_.Write("Prefabs/Cards/Third.json", R"({"$type": "Template", "name": "Third",
            "scripts": [{"$type": "EngineView"}]})");
        resources_ = content_.Open();
        // Only a raw pointer is handed over. The fixture keeps ownership, so TearDown has to
        // withdraw it before resources_ is destroyed.
        engine::Resources::SetCurrent(resources_.get());
        SingletonWorld::Set(&world_);
        AsyncOperationExtension::UseRoutineRunner(&routines_);
        parent_ = &world_.CreateNode("Parent");
        // The parent stands away from the origin so that world and local positions differ for its
        // children and a mix-up of the two shows.
        parent_->SetPosition({10, 0, 0});
    }
    void TearDown() override {
        // The service goes first, while the runner, world and resources it may use are still
        // published.
        service_.reset();
        AsyncOperationExtension::UseRoutineRunner(nullptr);
        SingletonWorld::Set(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }
    // Steps the routines first, then the end of the frame, where nodes marked by Destroy() are
    // finished off.
    void Frame() {
        routines_.Update(0.016f, 0.016f);
        world_.RunEndOfFrame();
    }
    // Creates the entity without a view. The path leaves out the "Prefabs/" folder, which the
    // loader puts in front.
    UiEntity& CardEntity(const std::string& path) {
        UiEntity& entity = contexts_.ui->CreateEntity();
        entity.AddAsset(path);
        return entity;
    }
    // Needs an entity that already has a view, since the component is read without a check. It is
    // a template because chests and interface entities are different types.
    template <class E>
    static engine::Node& ObjectOf(E& entity) {
        return entity.view().value->gameObject();
    }

    testsupport::ContentFolder content_;
    std::unique_ptr<engine::Resources> resources_;
    engine::World world_;
    engine::RoutineRunner routines_;
    Contexts contexts_;
    // Built from contexts_, which must therefore be declared above it. It exists before SetUp
    // runs, so before the resources and the world are published.
    std::unique_ptr<EngineViewService> service_ = std::make_unique<EngineViewService>(contexts_);
    engine::Node* parent_ = nullptr;
};

TEST_F(EngineViewServiceTest, BindsACopyParentsItBeforePlacingAndUnbindsItAgain) {
    UiEntity& entity = CardEntity("Cards/Card");
    // The flag false keeps the local transform when the parent is taken. With the parent at x =
    // 10, placing the object at (1, 2, 0) first and parenting it afterwards would leave it at (11,
    // 2, 0); the expected world position proves the other order.
    entity.AddParent(parent_->handle(), false);
    entity.AddPosition({1, 2, 0});
    service_->CreateView(*contexts_.ui, entity);

    ASSERT_TRUE(entity.hasView());
    EXPECT_TRUE(entity.isAssetLoaded());
    engine::Node& object = ObjectOf(entity);
    EXPECT_EQ(object.parent(), parent_);
    EXPECT_EQ(object.position(), engine::Vec3(1, 2, 0));
    auto* listener = object.GetScript<RecordingListener>();
    EXPECT_EQ(listener->bound, &entity);
    EXPECT_EQ(listener->services, &Services::sharedInstance()) << "handed the game's services with its entity";
    // Only the root's listeners are asked.
    EXPECT_EQ(object.Find("Face")->GetScript<RecordingListener>()->created, 0);

    // Releasing the view also drops the parent and the loaded mark but keeps the asset, so the
    // entity can be given a view again. The node is only marked at this point, which is why the
    // listener can still be read.
    service_->DestroyView(entity);
    EXPECT_FALSE(entity.hasView());
    EXPECT_FALSE(entity.isAssetLoaded());
    EXPECT_FALSE(entity.hasParent());
    EXPECT_EQ(listener->destroyed, 1);
    EXPECT_TRUE(object.destroying());
    EXPECT_TRUE(entity.hasAsset());
    // The node's destruction finishes here, so object and listener must not be used below this
    // line.
    Frame();
    EXPECT_FALSE(entity.hasView());
}

TEST_F(EngineViewServiceTest, AChestsViewTakesItsEntitysPlaceAmongItsNewSiblingsAtOnce) {
    parent_->AddChild("Before");
    parent_->AddChild("After");
    ChestEntity& entity = contexts_.chest->CreateEntity();
    entity.AddAsset("Cards/Card");
    entity.AddParent(parent_->handle(), false);
    // The parent already has "Before" at 0 and "After" at 1, so a newly attached child lands at 2.
    // Index 1 puts the view between them and pushes "After" to 2.
    entity.AddSiblingIndex(1);
    service_->CreateView(*contexts_.chest, entity);

    // Not last, where taking the parent put it: a row that moves its other chests before this one's index is
    // applied later would push it out of its place.
    EXPECT_EQ(ObjectOf(entity).siblingIndex(), 1);
    EXPECT_EQ(parent_->child(2).name(), "After");
}

TEST_F(EngineViewServiceTest, AMissingTemplateLeavesTheEntityWithoutViewAndIsTriedAgain) {
    UiEntity& entity = CardEntity("Cards/Nowhere");
    {
        // The expectation covers both calls. Two logged lines show that the failure is not
        // remembered: the second call looks for the template again.
        testsupport::ExpectedError missing("Missing prefab (sync) at the path Prefabs/Cards/Nowhere");
        service_->CreateView(*contexts_.ui, entity);
        service_->CreateView(*contexts_.ui, entity);
    }
    int logged = 0;
    for (const auto& line : testsupport::LoggedLines()) {
        if (line.message.find("Missing prefab (sync) at the path Prefabs/Cards/Nowhere") != std::string::npos) ++logged;
    }
    EXPECT_EQ(logged, 2);
    EXPECT_FALSE(entity.hasView());
    EXPECT_FALSE(entity.isAssetLoaded());
}

TEST_F(EngineViewServiceTest, PooledViewsShareOnePoolAndComeBackWithACleanTransform) {
    UiEntity& first = CardEntity("Cards/Card");
    UiEntity& second = CardEntity("Cards/Card");
    first.isPoolView(true);
    second.isPoolView(true);
    service_->CreateView(*contexts_.ui, first);
    service_->CreateView(*contexts_.ui, second);
    engine::Node* firstObject = &ObjectOf(first);
    engine::Node* secondObject = &ObjectOf(second);
    // Dirties the first object so that a missing reset would show when the pool hands it out
    // again.
    firstObject->SetLocalScale({3, 3, 3});
    firstObject->SetLocalPosition({5, 5, 5});

    service_->DestroyView(first);
    service_->DestroyView(second);
    // Releasing the view uses up the pool mark, so it has to be set again for each pooled view.
    EXPECT_FALSE(first.isPoolView());
    // The pool is looked up by the prefab itself, which is how both views come to share one.
    auto* pool = modules::general::obsolete::PoolManager::Instance(world_).FindPool(
        *service_->prefabLoader().GetPrefab("Cards/Card"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetObjectsCount(), 2);
    EXPECT_FALSE(firstObject->activeSelf());
    EXPECT_EQ(firstObject->GetScript<RecordingListener>()->bound, nullptr);

    // The pool gives back the object returned last. The first was returned before the second, so
    // the third entity gets the second object and the fourth gets the first, dirtied one. The
    // fourth therefore carries the parent.
    UiEntity& third = CardEntity("Cards/Card");
    UiEntity& fourth = CardEntity("Cards/Card");
    third.isPoolView(true);
    fourth.isPoolView(true);
    fourth.AddParent(parent_->handle(), false);
    service_->CreateView(*contexts_.ui, third);
    service_->CreateView(*contexts_.ui, fourth);
    EXPECT_EQ(&ObjectOf(third), secondObject);
    EXPECT_EQ(&ObjectOf(fourth), firstObject);
    EXPECT_EQ(pool->GetObjectsCount(), 0);
    // Reset before the parent applies: the local transform is clean under the new parent.
    EXPECT_EQ(firstObject->parent(), parent_);
    EXPECT_EQ(firstObject->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(firstObject->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(firstObject->GetScript<RecordingListener>()->bound, &fourth);

    // The mark went with the first view: its next view is a fresh copy.
    service_->CreateView(*contexts_.ui, first);
    EXPECT_NE(&ObjectOf(first), firstObject);
    EXPECT_NE(&ObjectOf(first), secondObject);
}

TEST_F(EngineViewServiceTest, ListenersOfAnOverriddenViewHearTheOtherEntity) {
    MapEntity& marker = contexts_.map->CreateEntity();
    UiEntity& panel = CardEntity("Cards/Card");
    marker.AddAsset("Cards/Card");
    // The view stays linked to the marker, while the listeners are given the panel. The panel
    // gains no view of its own from this.
    marker.AddViewOverride(engine::ecs::Ref<engine::ecs::Entity>(panel));
    service_->CreateView(*contexts_.map, marker);
    ASSERT_TRUE(marker.hasView());
    engine::Node& object = marker.view().value->gameObject();
    EXPECT_EQ(object.GetScript<EngineView>()->linkedEntity(), &marker);
    EXPECT_EQ(object.GetScript<RecordingListener>()->bound, &panel);
    EXPECT_FALSE(panel.hasView());
}

TEST_F(EngineViewServiceTest, DestroyingTheEntityTakesItsViewOrJustTheEntity) {
    UiEntity& withView = CardEntity("Cards/Card");
    service_->CreateView(*contexts_.ui, withView);
    // The reference is taken before the destruction so that the entity can still be examined after
    // it.
    engine::ecs::Ref<UiEntity> kept(withView);
    engine::Node& object = ObjectOf(withView);
    service_->DestroyViewAndEntity(withView);
    EXPECT_TRUE(object.destroying());
    EXPECT_FALSE(kept->hasAsset());

    // An entity with an asset but no view: each of these calls must leave it as it is, and
    // destroying the view must not destroy the entity.
    UiEntity& bare = CardEntity("Cards/Card");
    engine::ecs::Ref<UiEntity> bareKept(bare);
    service_->DestroyView(bare);
    service_->SetParent(bare);
    service_->SetPosition(bare);
    service_->SetSiblingIndex(bare);
    EXPECT_TRUE(bare.hasAsset());
    service_->DestroyViewAndEntity(bare);
    EXPECT_FALSE(bareKept->hasAsset());
    Frame();
}

TEST_F(EngineViewServiceTest, AnObjectDestroyedFromOutsideLeavesItsEntityWithoutView) {
    UiEntity& entity = CardEntity("Cards/Card");
    service_->CreateView(*contexts_.ui, entity);
    engine::Node& object = ObjectOf(entity);
    auto* listener = object.GetScript<RecordingListener>();
    // Destroy() alone tells the listener nothing. The entity loses its view at the end of the
    // frame, after which the listener is no longer read.
    object.Destroy();
    EXPECT_EQ(listener->destroyed, 0);
    Frame();
    EXPECT_FALSE(entity.hasView());
    EXPECT_FALSE(entity.isAssetLoaded());
    EXPECT_TRUE(entity.hasAsset());
}

TEST_F(EngineViewServiceTest, AnUnboundViewObjectThatIsDestroyedSaysSo) {
    // Instantiating the prefab directly bypasses the service, so its EngineView is never linked to
    // an entity. The error is expected during Frame(), not at Destroy().
    engine::Node* object = service_->prefabLoader().GetPrefab("Cards/Other")->Instantiate(world_);
    object->Destroy();
    testsupport::ExpectedError unbound("[EngineView] No entity link at Other");
    Frame();
}

TEST_F(EngineViewServiceTest, PreloadsRunOneAtATimeAndNeverFinishInTheFrameTheyStart) {
    EngineViewPrefabLoader& loader = service_->prefabLoader();
    // Four requests for three paths: the first runs, the next two wait, and the repeated one is
    // dropped, giving 1 running and 2 pending.
    loader.Preload("Cards/Card");
    loader.Preload("Cards/Other");
    loader.Preload("Cards/Third");
    loader.Preload("Cards/Other");
    EXPECT_EQ(loader.runningPreloadsCount(), 1u);
    EXPECT_EQ(loader.pendingPreloadsCount(), 2u);
    EXPECT_FALSE(loader.IsCached("Cards/Card"));

    // The first preload finishes and the second starts within the same step, leaving one waiting.
    // The second is not cached yet, as a preload needs a frame after the one it starts in.
    Frame();
    EXPECT_TRUE(loader.IsCached("Cards/Card"));
    EXPECT_FALSE(loader.IsCached("Cards/Other"));
    EXPECT_EQ(loader.runningPreloadsCount(), 1u);
    EXPECT_EQ(loader.pendingPreloadsCount(), 1u);

    // A synchronous load overtakes the running preload; the next pending one starts in its place.
    EXPECT_NE(loader.GetPrefab("Cards/Other"), nullptr);
    EXPECT_EQ(loader.runningPreloadsCount(), 1u);
    EXPECT_EQ(loader.pendingPreloadsCount(), 0u);
    Frame();
    EXPECT_TRUE(loader.IsCached("Cards/Third"));
    EXPECT_EQ(loader.runningPreloadsCount(), 0u);

    // An already cached path starts nothing.
    loader.Preload("Cards/Card");
    EXPECT_EQ(loader.runningPreloadsCount(), 0u);
    // A missing template is reported when the frame runs, and its failure still frees the running
    // slot, so it cannot block later preloads.
    loader.Preload("Cards/Gone");
    testsupport::ExpectedError missing("Missing prefab (async) at the path Prefabs/Cards/Gone");
    Frame();
    EXPECT_EQ(loader.runningPreloadsCount(), 0u);
}

TEST_F(EngineViewServiceTest, ADecoratorMovesItsObjectButIsNeverBound) {
    engine::Node& icon = world_.CreateNode("Icon");
    ViewDecorator decorator(icon);
    // Moving and parenting work on a plain node without an EngineView, whereas binding and
    // releasing are refused with a logic_error.
    decorator.SetPosition({4, 0, 0});
    EXPECT_EQ(icon.position(), engine::Vec3(4, 0, 0));
    decorator.SetParent(parent_, true);
    EXPECT_EQ(icon.parent(), parent_);
    EXPECT_THROW(decorator.DestroyView(), std::logic_error);
    UiEntity& entity = CardEntity("Cards/Card");
    ViewEntityOf<UiEntity> wrapped(entity);
    EXPECT_THROW(decorator.InitializeView(*contexts_.ui, wrapped), std::logic_error);
}

}  // namespace
}  // namespace game
