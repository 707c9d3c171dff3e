/*
 * Tests pipelines, the executor that runs them in turn, and the configuration queue. A builder
 * collects tasks and a shared context; each task then runs or is skipped according to how the
 * pipeline stands when its turn comes. Tasks write their names into the context, so the journal
 * shows exactly which ones ran. The tasks finish at once, which lets the tests read results
 * straight after starting.
 */
#include "modules/platform/apphost/pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/platform/apphost/configuration_queue.h"
#include "tests/modules/platform/apphost/host_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::vessa::pipeline {
namespace {

using testing::ElementsAre;

struct Journal {
    std::vector<std::string> ran;
};

// A task that writes its name into the context and then fails, cancels the pipeline or succeeds.
class NamedTask final : public IPipelineTask<Journal> {
public:
    enum class Then { Succeed, Throw, Cancel };
    NamedTask(std::string name, PipelineTaskRunCase runCase, Then then = Then::Succeed)
        : name_(std::move(name)), runCase_(runCase), then_(then) {}
    PipelineTaskRunCase runCase() const override { return runCase_; }
    PipelineTaskStatus status() const override { return status_; }
    void Prepare(IPipeline&) override { prepared = true; }
    // The name is written first, so a task that throws or cancels still appears in the journal. A
    // throwing task leaves its status at None, while a cancelling one stops the pipeline yet
    // reports its own success.
    engine::Task<PipelineTaskStatus> ExecuteAsync(IPipeline& pipeline, Journal& journal) override {
        journal.ran.push_back(name_);
        if (then_ == Then::Throw) throw std::runtime_error(name_ + " broke");
        if (then_ == Then::Cancel) pipeline.Cancel();
        status_ = PipelineTaskStatus::Succeeded;
        return engine::Task<PipelineTaskStatus>::FromResult(status_);
    }
    bool prepared = false;

private:
    std::string name_;
    PipelineTaskRunCase runCase_;
    Then then_;
    PipelineTaskStatus status_ = PipelineTaskStatus::None;
};

class PipelineTest : public testing::Test {
protected:
    // Debug logging is a process-wide switch, so the destructor turns it off again for the tests
    // that follow.
    PipelineTest() { engine::log::SetDebugEnabled(true); }
    ~PipelineTest() override { engine::log::SetDebugEnabled(false); }
    PipelineBuilder<Journal> builder = PipelineBuilders::Create<Journal>();
};

TEST_F(PipelineTest, AfterAFailureOnlyTheTasksThatRunOnFailureRun) {
    // Kept in a variable so that its prepared flag can be checked after the run.
    auto a = std::make_shared<NamedTask>("A", PipelineTaskRunCase::Always, NamedTask::Then::Throw);
    builder.AddTask(a).AddTask(std::make_shared<NamedTask>("B", PipelineTaskRunCase::None));
    builder.AddTask(std::make_shared<NamedTask>("C", PipelineTaskRunCase::OnSuccess));
    builder.AddTask(std::make_shared<NamedTask>("D", PipelineTaskRunCase::OnFailure));
    const auto pipeline = builder.Build();

    // Created before the run, because the error is logged while the pipeline executes.
    testsupport::ExpectedError logged("A broke");
    const auto status = pipeline->ExecuteAsync();
    // A's exception does not escape from Get: it becomes the Failed status and one entry in
    // Exceptions. B (None) and C (OnSuccess) are then skipped, and D (OnFailure) runs.
    EXPECT_EQ(status.Get(), PipelineStatus::Failed);
    EXPECT_TRUE(a->prepared);
    EXPECT_THAT(pipeline->context().ran, ElementsAre("A", "D"));
    EXPECT_EQ(pipeline->Exceptions().errors().size(), 1u);
}

TEST_F(PipelineTest, ACancelledPipelineRunsOnlyTheTasksThatRunOnCancelAndEndsCancelledEvenAfterAFailure) {
    // A finishes normally but cancels the pipeline, so B, which needs success, is passed over and
    // C takes its turn.
    builder.AddTask(std::make_shared<NamedTask>("A", PipelineTaskRunCase::Always, NamedTask::Then::Cancel));
    builder.AddTask(std::make_shared<NamedTask>("B", PipelineTaskRunCase::OnSuccess));
    builder.AddTask(std::make_shared<NamedTask>("C", PipelineTaskRunCase::OnCancel, NamedTask::Then::Throw));
    builder.AddTask(std::make_shared<NamedTask>("D", PipelineTaskRunCase::OnCancel));
    const auto pipeline = builder.Build();

    testsupport::ExpectedError logged("C broke");
    // Cancellation outranks failure: C's error is logged, but the final status remains Canceled.
    EXPECT_EQ(pipeline->ExecuteAsync().Get(), PipelineStatus::Canceled);
    EXPECT_THAT(pipeline->context().ran, ElementsAre("A", "C"));  // D lacks OnFailure once C failed
}

TEST_F(PipelineTest, APipelineRunsOnceAndTwoBuiltByOneBuilderShareItsQueue) {
    builder.AddTask(std::make_shared<NamedTask>("A", PipelineTaskRunCase::Always));
    const auto first = builder.Build();
    const auto second = builder.Build();
    EXPECT_EQ(first->ExecuteAsync().Get(), PipelineStatus::Succeeded);
    // The second pipeline finds the shared queue already emptied by the first, and having nothing
    // to run counts as success.
    EXPECT_EQ(second->ExecuteAsync().Get(), PipelineStatus::Succeeded);
    EXPECT_THAT(first->context().ran, ElementsAre("A"));  // one context and one queue: A ran once

    // A second run is refused through a failed task; the call itself does not throw, and the error
    // surfaces at Get.
    const auto again = first->ExecuteAsync();
    ASSERT_TRUE(again.failed());
    EXPECT_THROW(again.Get(), InvalidOperationError);
}

TEST_F(PipelineTest, TheExecutorRunsPipelinesInTurnAndTakesEachOnlyOnce) {
    PipelineExecutor executor;
    auto journal = std::make_shared<Journal>();
    // Both builders are given the same journal, so the order across the two pipelines can be read
    // from one list.
    auto one = PipelineBuilders::Create(journal).SetExecutor(executor);
    one.AddTask(std::make_shared<NamedTask>("first", PipelineTaskRunCase::Always));
    auto two = PipelineBuilders::Create(journal).SetExecutor(executor);
    two.AddTask(std::make_shared<NamedTask>("second", PipelineTaskRunCase::Always));

    // Submitting to an idle executor runs the pipeline right away. As its task completes at once,
    // the first is done before the second is submitted.
    const auto submitted = one.BuildAndSubmit();
    two.BuildAndSubmit();
    EXPECT_THAT(journal->ran, ElementsAre("first", "second"));
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(submitted->status(), PipelineStatus::Succeeded);
    try {
        // The pipeline stays marked as taken after it has finished, so even the same executor
        // refuses it.
        executor.Add(submitted);
        ADD_FAILURE() << "a pipeline was taken twice";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The pipeline is already added to another pipeline executor");
    }
}

TEST(ConfigurationQueueTest, StepsRunInOrderWithThoseAddedMeanwhileAndAFailureKeepsTheRestQueued) {
    ConfigurationQueue<std::vector<int>> queue;
    // The steps of a queue may return nothing or a task; this test mixes both kinds.
    queue.Add([&queue](std::vector<int>& steps) {
        steps.push_back(1);
        // Added while the queue is being processed, this step goes to the back, behind the one
        // that pushes 2, and still runs in the same pass.
        queue.Add([](std::vector<int>& later) { later.push_back(3); });
    });
    queue.Add([](std::vector<int>& steps) {
        steps.push_back(2);
        return engine::Task<>::Completed();
    });
    std::vector<int> steps;
    EXPECT_TRUE(queue.Process(steps).succeeded());
    EXPECT_THAT(steps, ElementsAre(1, 2, 3));

    queue.Add(
        [](std::vector<int>&) { return engine::Task<>::FromError(std::make_exception_ptr(std::runtime_error("no"))); });
    queue.Add([](std::vector<int>& rest) { rest.push_back(4); });
    EXPECT_TRUE(queue.Process(steps).failed());
    // The failed step has left the queue, and the one that would push 4 is still waiting, so the
    // count is 1.
    EXPECT_EQ(queue.count(), 1u);
}

}  // namespace
}  // namespace modules::vessa::pipeline
