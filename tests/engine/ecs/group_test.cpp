#include "engine/ecs/group.h"

#include <gtest/gtest.h>

#include "engine/ecs/error.h"
#include "tests/engine/ecs/test_context.h"

namespace engine::ecs::testing {
namespace {

std::vector<int> Numbers(Group<TestEntity>& group) {
    std::vector<Ref<TestEntity>> buffer;
    std::vector<int> numbers;
    for (const auto& entity : group.GetEntities(buffer)) numbers.push_back(entity->number());
    return numbers;
}

TEST(Group, KeepsTheOrderInWhichEntitiesJoined) {
    TestContext context;
    std::vector<TestEntity*> entities;
    for (int i = 0; i < 100; ++i) entities.push_back(&context.CreateEntity());
    auto& group = context.GetGroup(Numbered());
    for (int i = 99; i >= 0; --i) entities[static_cast<std::size_t>(i)]->AddNumber(i);
    for (int i = 0; i < 100; i += 2) entities[static_cast<std::size_t>(i)]->Destroy();
    entities[1]->ReplaceNumber(1);  // a replace keeps the place

    auto numbers = Numbers(group);
    ASSERT_EQ(numbers.size(), 50u);
    EXPECT_EQ(numbers.front(), 99);
    EXPECT_EQ(numbers.back(), 1);
    EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
}

TEST(Group, MatchersOfTheSameIndicesShareOneGroup) {
    TestContext context;
    EXPECT_EQ(&context.GetGroup(Matcher::AllOf({kNumber, kMark})), &context.GetGroup(Matcher::AllOf({kMark, kNumber})));
    EXPECT_NE(&context.GetGroup(Matcher::AllOf({kNumber})), &context.GetGroup(Matcher::AnyOf({kNumber})));
}

TEST(Group, FollowsAllOfAnyOfAndNoneOf) {
    TestContext context;
    auto& markedOnly = context.GetGroup(Matcher::AnyOf({kMark, kLink}).NoneOf({kNumber}));
    auto& both = context.GetGroup(Matcher::AllOf({kNumber, kMark}));
    auto& entity = context.CreateEntity();
    entity.Mark();
    EXPECT_TRUE(markedOnly.ContainsEntity(entity));
    EXPECT_FALSE(both.ContainsEntity(entity));
    entity.AddNumber(1);
    EXPECT_FALSE(markedOnly.ContainsEntity(entity));
    EXPECT_TRUE(both.ContainsEntity(entity));
    EXPECT_EQ(context.GetGroup(Matcher::AllOf({kNumber, kMark})).count(), 1u) << "a late group starts filled";
}

TEST(Group, TheSingleEntityIsNullOrOneAndMoreIsAnError) {
    TestContext context;
    auto& group = context.GetGroup(Numbered());
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
    auto& first = context.CreateEntity();
    first.AddNumber(1);
    EXPECT_EQ(group.GetSingleEntity(), &first);
    context.CreateEntity().AddNumber(2);
    EXPECT_THROW(group.GetSingleEntity(), EntityError);
}

TEST(Group, AWalkMayDestroyAndAddMembers) {
    TestContext context;
    auto& group = context.GetGroup(Numbered());
    for (int i = 0; i < 40; ++i) context.CreateEntity().AddNumber(i);
    int visited = 0;
    group.ForEach([&](TestEntity& entity) {
        ++visited;
        if (entity.number() < 40) {
            entity.Destroy();
            if (entity.creationIndex() % 10 == 0) context.CreateEntity().AddNumber(100);
        }
    });
    EXPECT_EQ(visited, 44) << "members added during the walk are visited";
    EXPECT_EQ(group.count(), 4u);
}

}  // namespace
}  // namespace engine::ecs::testing
