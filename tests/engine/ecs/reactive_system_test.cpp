#include "engine/ecs/reactive_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/ecs/test_context.h"

namespace engine::ecs::testing {
namespace {

// Runs a system as its feature would.
void RunOnce(System& system) { system.Execute(); }

// Records what it was handed, and can change entities while it runs.
class RecordingSystem final : public ReactiveSystem<TestEntity> {
public:
    explicit RecordingSystem(TestContext& context, GroupEvent event = GroupEvent::Added)
        : ReactiveSystem(context.CreateCollector({Trigger{&numbered_, event}})) {}

    std::vector<std::vector<Ref<TestEntity>>> runs;
    std::function<void(TestEntity&)> onEach;
    bool onlyNumbered = false;

private:
    bool Filter(TestEntity& entity) override { return !onlyNumbered || entity.HasComponent(kNumber); }
    void Execute(std::span<const Ref<TestEntity>> entities) override {
        runs.emplace_back(entities.begin(), entities.end());
        for (const auto& entity : entities) {
            if (onEach) onEach(*entity);
        }
    }

    static inline const Matcher numbered_ = Numbered();
};

TEST(ReactiveSystem, HandsEachChangedEntityOnceInTheOrderFirstCollected) {
    TestContext context;
    RecordingSystem system(context);
    auto& a = context.CreateEntity();
    auto& b = context.CreateEntity();
    b.AddNumber(1);
    a.AddNumber(1);
    b.ReplaceNumber(2);
    b.ReplaceNumber(2);
    RunOnce(system);
    ASSERT_EQ(system.runs.size(), 1u);
    ASSERT_EQ(system.runs[0].size(), 2u);
    EXPECT_EQ(system.runs[0][0].get(), &b);
    EXPECT_EQ(system.runs[0][1].get(), &a);
    RunOnce(system);
    EXPECT_EQ(system.runs.size(), 1u) << "nothing new was collected";
}

TEST(ReactiveSystem, TheCollectorIsEmptiedBeforeTheStepSoItsOwnChangesComeNextRun) {
    TestContext context;
    RecordingSystem system(context);
    auto& entity = context.CreateEntity();
    entity.AddNumber(1);
    system.onEach = [](TestEntity& changed) {
        if (changed.number() < 3) changed.ReplaceNumber(changed.number() + 1);
    };
    RunOnce(system);
    RunOnce(system);
    RunOnce(system);
    EXPECT_EQ(system.runs.size(), 3u);
    EXPECT_EQ(entity.number(), 3);
}

TEST(ReactiveSystem, KeepsDestroyedEntitiesAndFiltersAtRunTime) {
    TestContext context;
    RecordingSystem removed(context, GroupEvent::Removed);
    RecordingSystem added(context);
    added.onlyNumbered = true;
    auto& entity = context.CreateEntity();
    entity.AddNumber(1);
    entity.Destroy();
    RunOnce(removed);
    RunOnce(added);
    ASSERT_EQ(removed.runs.size(), 1u);
    EXPECT_FALSE(removed.runs[0][0]->entityEnabled()) << "the destroyed entity is handed over, without components";
    EXPECT_TRUE(added.runs.empty()) << "the filter sees the entity as it is when the system runs";
}

TEST(ReactiveSystem, AFailingStepStillEmptiesItsListAndADeactivatedSystemCollectsNothing) {
    TestContext context;
    RecordingSystem system(context);
    system.onEach = [](TestEntity&) { throw std::runtime_error("boom"); };
    context.CreateEntity().AddNumber(1);
    EXPECT_THROW(RunOnce(system), std::runtime_error);
    RunOnce(system);
    EXPECT_EQ(system.runs.size(), 1u) << "the failed run's entities are not handed over again";

    system.DeactivateReactiveSystems();
    context.CreateEntity().AddNumber(2);
    system.ActivateReactiveSystems();
    RunOnce(system);
    EXPECT_EQ(system.runs.size(), 1u);
}

TEST(Systems, RunTheirChildrenInTheOrderAdded) {
    std::vector<std::string> calls;
    struct Step final : System {
        Step(std::vector<std::string>& calls, std::string name) : calls(calls), name(std::move(name)) {}
        void Initialize() override { calls.push_back(name + ".initialize"); }
        void Execute() override { calls.push_back(name + ".execute"); }
        void Cleanup() override { calls.push_back(name + ".cleanup"); }
        void TearDown() override { calls.push_back(name + ".teardown"); }
        std::vector<std::string>& calls;
        std::string name;
    };
    Systems outer;
    outer.Add<Step>(calls, "a");
    auto& inner = outer.Add<Systems>();
    inner.Add<Step>(calls, "b");
    outer.Initialize();
    outer.Execute();
    outer.Cleanup();
    outer.TearDown();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.initialize", "b.initialize", "a.execute", "b.execute", "a.cleanup",
                                               "b.cleanup", "a.teardown", "b.teardown"}));
}

}  // namespace
}  // namespace engine::ecs::testing
