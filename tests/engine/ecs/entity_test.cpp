#include "engine/ecs/entity.h"

#include <gtest/gtest.h>

#include "engine/ecs/error.h"
#include "tests/engine/ecs/test_context.h"

namespace engine::ecs::testing {
namespace {

TEST(Entity, ADestroyedEntityHeldByARefIsNotReusedAndAnswersFalse) {
    TestContext context;
    auto& entity = context.CreateEntity();
    entity.AddNumber(3);
    entity.Mark();
    Ref<TestEntity> held(entity);
    entity.Destroy();

    EXPECT_FALSE(held->entityEnabled());
    EXPECT_FALSE(held->HasComponent(kNumber));
    EXPECT_FALSE(held->HasComponent(kMark));
    EXPECT_EQ(held, Ref<TestEntity>(held.get()));
    EXPECT_NE(&context.CreateEntity(), held.get()) << "reused while a Ref names it";

    TestEntity* object = held.get();
    held.Reset();
    EXPECT_EQ(&context.CreateEntity(), object) << "reused once no Ref is left";
}

TEST(Entity, ChangingADestroyedEntityIsAnErrorAndEmptyRefsThrow) {
    TestContext context;
    Ref<TestEntity> entity(context.CreateEntity());
    entity->Destroy();
    EXPECT_THROW(entity->AddNumber(1), EntityError);
    EXPECT_THROW(entity->ReplaceNumber(1), EntityError);
    EXPECT_THROW(entity->RemoveComponent(kNumber), EntityError);
    EXPECT_THROW(entity->Destroy(), EntityError);
    EXPECT_THROW(Ref<TestEntity>()->Destroy(), EmptyReferenceError);
}

TEST(Entity, AddingTwiceOrRemovingOrReadingAnAbsentComponentIsAnError) {
    TestContext context;
    auto& entity = context.CreateEntity();
    EXPECT_THROW(entity.GetComponent(kNumber), EntityError);
    EXPECT_THROW(entity.RemoveComponent(kNumber), EntityError);
    entity.AddNumber(1);
    try {
        entity.AddNumber(2);
        FAIL() << "a second add went through";
    } catch (const EntityError& error) {
        EXPECT_NE(error.message().find("Number"), std::string::npos);
    }
    EXPECT_EQ(entity.number(), 1);
}

TEST(Entity, ComponentsArePooledPerIndexAndAPooledComponentLetsGoOfItsEntity) {
    TestContext context;
    auto& first = context.CreateEntity();
    Ref<TestEntity> target(context.CreateEntity());
    first.AddLink(target);
    EXPECT_EQ(target->retainCount(), 2);

    Component* link = &first.GetComponent(kLink);
    first.RemoveComponent(kLink);
    EXPECT_EQ(target->retainCount(), 1) << "the pooled component still names the entity";

    auto& second = context.CreateEntity();
    second.AddLink(nullptr);
    EXPECT_EQ(&second.GetComponent(kLink), link) << "the pool hands the instance out again";
}

TEST(Entity, ReplaceWithANewInstancePoolsTheOldOne) {
    TestContext context;
    auto& entity = context.CreateEntity();
    entity.AddNumber(1);
    Component* old = &entity.GetComponent(kNumber);
    entity.ReplaceNumber(2);
    EXPECT_NE(&entity.GetComponent(kNumber), old);
    EXPECT_EQ(context.GetComponentPool(kNumber).back(), old);
    EXPECT_EQ(entity.number(), 2);
}

TEST(Entity, AnEntityThatOutlivesItsContextIsFreedByItsLastRef) {
    Ref<TestEntity> survivor;
    {
        TestContext context;
        survivor = context.CreateEntity();
        survivor->AddNumber(5);
    }
    EXPECT_FALSE(survivor->entityEnabled());
    EXPECT_FALSE(survivor->HasComponent(kNumber));
    EXPECT_EQ(survivor->entityContext(), nullptr);
}

}  // namespace
}  // namespace engine::ecs::testing
