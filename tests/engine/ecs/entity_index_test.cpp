#include "engine/ecs/entity_index.h"

#include <gtest/gtest.h>

#include "engine/ecs/error.h"
#include "tests/engine/ecs/test_context.h"

namespace engine::ecs::testing {
namespace {

int NumberOf(TestEntity&, Component& component) { return static_cast<NumberComponent&>(component).value; }

TEST(EntityIndex, FilesEntitiesUnderTheirKeyAndMovesThemOnReplace) {
    TestContext context;
    auto& early = context.CreateEntity();
    early.AddNumber(7);
    auto index = std::make_unique<EntityIndex<TestEntity, int>>("Number", context.GetSharedGroup(Numbered()), NumberOf);
    auto& numbers = *index;
    context.AddEntityIndex(std::move(index));
    auto& late = context.CreateEntity();
    late.AddNumber(7);

    EXPECT_EQ(numbers.GetEntities(7).size(), 2u) << "entities already in the group are filed too";
    EXPECT_TRUE(numbers.GetEntities(8).empty());
    late.ReplaceNumber(8);
    ASSERT_EQ(numbers.GetEntities(7).size(), 1u);
    EXPECT_EQ(numbers.GetEntities(7)[0], &early);
    ASSERT_EQ(numbers.GetEntities(8).size(), 1u);
    early.Destroy();
    EXPECT_TRUE(numbers.GetEntities(7).empty());
    EXPECT_EQ(&context.GetEntityIndex("Number"), static_cast<EntityIndexBase*>(&numbers));
    EXPECT_THROW(context.GetEntityIndex("Missing"), EntityError);
}

TEST(PrimaryEntityIndex, HoldsOneEntityPerKey) {
    TestContext context;
    PrimaryEntityIndex<TestEntity, int> index("Number", context.GetSharedGroup(Numbered()), NumberOf);
    auto& entity = context.CreateEntity();
    entity.AddNumber(1);
    EXPECT_EQ(index.GetEntity(1), &entity);
    EXPECT_EQ(index.GetEntity(2), nullptr);
    EXPECT_THROW(context.CreateEntity().AddNumber(1), EntityError);
}

}  // namespace
}  // namespace engine::ecs::testing
