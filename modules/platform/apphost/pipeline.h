#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "engine/base/tasks.h"
#include "modules/platform/io/vessa_errors.h"

// A pipeline runs a queue of asynchronous tasks over one shared context, one after another. Each task says whether it
// also runs after a failure or a cancellation, for clean-up or reporting; while nothing failed and nothing was
// cancelled every task runs. Pipelines run on the thread that started them.
namespace modules::vessa::pipeline {

enum class PipelineStatus : std::int32_t {
    None = 0,
    WaitingToRun = 1,
    Running = 2,
    Succeeded = 3,
    Failed = 4,
    Canceled = 5
};

enum class PipelineTaskRunCase : std::int32_t { None = 0, OnSuccess = 1, OnFailure = 2, OnCancel = 4, Always = 7 };

constexpr bool HasCase(PipelineTaskRunCase cases, PipelineTaskRunCase flag) {
    return (static_cast<std::int32_t>(cases) & static_cast<std::int32_t>(flag)) != 0;
}

enum class PipelineTaskStatus : std::int32_t { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };

// A context with nothing in it, for pipelines whose tasks share nothing.
struct NullPipelineContext {};

class IPipeline {
public:
    virtual ~IPipeline() = default;
    virtual PipelineStatus status() const = 0;
    virtual bool isCompleted() const = 0;
    virtual bool isCancellationRequested() const = 0;
    virtual bool hasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr error) = 0;
    // Later tasks see the request; the running one is not interrupted.
    virtual void Cancel() = 0;
};

template <class TContext>
class IPipelineTask {
public:
    virtual ~IPipelineTask() = default;
    virtual PipelineTaskRunCase runCase() const = 0;
    virtual PipelineTaskStatus status() const = 0;
    // Called on every queued task before the first one runs.
    virtual void Prepare(IPipeline& pipeline) = 0;
    virtual engine::Task<PipelineTaskStatus> ExecuteAsync(IPipeline& pipeline, TContext& context) = 0;
};

template <class TContext>
using PipelineTask = std::shared_ptr<IPipelineTask<TContext>>;
template <class TContext>
using PipelineTaskQueue = std::deque<PipelineTask<TContext>>;

class PipelineBase : public IPipeline {
public:
    PipelineStatus status() const override { return status_; }
    bool isCompleted() const override;
    bool isCancellationRequested() const override { return isCancellationRequested_; }
    bool hasFailedTasks() const override { return hasFailedTasks_; }
    void RegisterException(std::exception_ptr error) override { exceptions_.push_back(std::move(error)); }
    void Cancel() override { isCancellationRequested_ = true; }

    // The errors the tasks registered, as one.
    AggregateError Exceptions() const;
    // From None to WaitingToRun; false in any other status.
    bool TrySetWaitingToRun();

    // Runs the tasks; fails with InvalidOperationError "The pipeline is already awaiting execution." once it ran.
    virtual engine::Task<PipelineStatus> ExecuteAsync() = 0;

protected:
    PipelineStatus status_ = PipelineStatus::None;
    bool isCancellationRequested_ = false;
    bool hasFailedTasks_ = false;

private:
    std::vector<std::exception_ptr> exceptions_;
};

// Logs what a task or a pipeline failed with.
void LogPipelineError(const std::exception_ptr& error);

// Runs one task as the pipeline's state allows: skipped (None) after a failure or a cancellation unless its run case
// asks for that; an error it raises is logged, registered and gives Failed.
template <class TContext>
engine::Task<PipelineTaskStatus> ExecuteTaskAsync(IPipeline& pipeline, IPipelineTask<TContext>& task,
                                                  TContext& context) {
    if (pipeline.hasFailedTasks() && !HasCase(task.runCase(), PipelineTaskRunCase::OnFailure)) {
        co_return PipelineTaskStatus::None;
    }
    if (pipeline.isCancellationRequested() && !HasCase(task.runCase(), PipelineTaskRunCase::OnCancel)) {
        co_return PipelineTaskStatus::None;
    }
    std::exception_ptr error;
    try {
        co_return co_await task.ExecuteAsync(pipeline, context);
    } catch (...) {
        error = std::current_exception();
    }
    LogPipelineError(error);
    pipeline.RegisterException(error);
    co_return PipelineTaskStatus::Failed;
}

template <class TContext>
class Pipeline final : public PipelineBase {
public:
    // Copies the tasks into a queue of its own.
    Pipeline(std::shared_ptr<TContext> context, const std::vector<PipelineTask<TContext>>& tasks)
        : context_(std::move(context)),
          tasksQueue_(std::make_shared<PipelineTaskQueue<TContext>>(tasks.begin(), tasks.end())) {}
    // Runs that very queue, emptying it.
    Pipeline(std::shared_ptr<TContext> context, std::shared_ptr<PipelineTaskQueue<TContext>> tasks)
        : context_(std::move(context)), tasksQueue_(std::move(tasks)) {}

    TContext& context() const { return *context_; }

    engine::Task<PipelineStatus> ExecuteAsync() override {
        if (status_ != PipelineStatus::None && status_ != PipelineStatus::WaitingToRun) {
            throw InvalidOperationError("The pipeline is already awaiting execution.");
        }
        status_ = PipelineStatus::Running;
        for (const auto& task : *tasksQueue_) task->Prepare(*this);
        while (!tasksQueue_->empty()) {
            const PipelineTask<TContext> task = tasksQueue_->front();
            tasksQueue_->pop_front();
            const PipelineTaskStatus result = co_await ExecuteTaskAsync(*this, *task, *context_);
            if (result == PipelineTaskStatus::Failed) hasFailedTasks_ = true;
        }
        status_ = isCancellationRequested_ ? PipelineStatus::Canceled
                  : hasFailedTasks_        ? PipelineStatus::Failed
                                           : PipelineStatus::Succeeded;
        co_return status_;
    }

private:
    std::shared_ptr<TContext> context_;
    std::shared_ptr<PipelineTaskQueue<TContext>> tasksQueue_;
};

// Runs submitted pipelines one at a time in the order submitted, continuing on the thread that started it.
class PipelineExecutor {
public:
    static PipelineExecutor& Instance();

    bool isRunning() const { return isRunning_; }
    // InvalidOperationError "The pipeline is already added to another pipeline executor" for a pipeline that was
    // submitted or run before.
    void Add(std::shared_ptr<PipelineBase> pipeline);

private:
    void Execute();
    engine::Task<> RunQueued();

    std::deque<std::shared_ptr<PipelineBase>> pipelines_;
    bool isRunning_ = false;
};

template <class TContext>
class PipelineBuilder {
public:
    explicit PipelineBuilder(std::shared_ptr<TContext> context) : context_(std::move(context)) {}

    TContext& context() const { return *context_; }
    PipelineBuilder& SetExecutor(PipelineExecutor& executor) {
        executor_ = &executor;
        return *this;
    }
    PipelineBuilder& AddTask(PipelineTask<TContext> task) {
        tasks_->push_back(std::move(task));
        return *this;
    }
    // A pipeline over the builder's own queue: running it empties the queue for every pipeline built here.
    std::shared_ptr<Pipeline<TContext>> Build() { return std::make_shared<Pipeline<TContext>>(context_, tasks_); }
    // Built and handed to the executor set, or to the shared one.
    std::shared_ptr<Pipeline<TContext>> BuildAndSubmit() {
        auto pipeline = Build();
        (executor_ ? *executor_ : PipelineExecutor::Instance()).Add(pipeline);
        return pipeline;
    }

private:
    std::shared_ptr<TContext> context_;
    std::shared_ptr<PipelineTaskQueue<TContext>> tasks_ = std::make_shared<PipelineTaskQueue<TContext>>();
    PipelineExecutor* executor_ = nullptr;
};

// Starts builders: over the empty context, over a new context of a type, or over a given context.
struct PipelineBuilders {
    static PipelineBuilder<NullPipelineContext> Create() {
        return PipelineBuilder<NullPipelineContext>(std::make_shared<NullPipelineContext>());
    }
    template <class TContext>
    static PipelineBuilder<TContext> Create() {
        return PipelineBuilder<TContext>(std::make_shared<TContext>());
    }
    template <class TContext>
    static PipelineBuilder<TContext> Create(std::shared_ptr<TContext> context) {
        return PipelineBuilder<TContext>(std::move(context));
    }
};

}  // namespace modules::vessa::pipeline
