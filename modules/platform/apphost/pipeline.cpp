#include "modules/platform/apphost/pipeline.h"

#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::vessa::pipeline {
using general::CustomDebug;

void LogPipelineError(const std::exception_ptr& error) { CustomDebug::LogError(ErrorText(error)); }

bool PipelineBase::isCompleted() const {
    return status_ == PipelineStatus::Succeeded || status_ == PipelineStatus::Failed ||
           status_ == PipelineStatus::Canceled;
}

AggregateError PipelineBase::Exceptions() const { return AggregateError("One or more errors occurred.", exceptions_); }

bool PipelineBase::TrySetWaitingToRun() {
    if (status_ != PipelineStatus::None) return false;
    status_ = PipelineStatus::WaitingToRun;
    return true;
}

PipelineExecutor& PipelineExecutor::Instance() {
    static PipelineExecutor instance;
    return instance;
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!pipeline->TrySetWaitingToRun()) {
        throw InvalidOperationError("The pipeline is already added to another pipeline executor");
    }
    pipelines_.push_back(std::move(pipeline));
    Execute();
}

void PipelineExecutor::Execute() {
    if (isRunning_ || pipelines_.empty()) return;
    CustomDebug::Log("Executor: Started.");
    isRunning_ = true;
    RunQueued();
}

engine::Task<> PipelineExecutor::RunQueued() {
    while (!pipelines_.empty()) {
        const auto pipeline = pipelines_.front();
        pipelines_.pop_front();
        std::exception_ptr error;
        try {
            co_await pipeline->ExecuteAsync();
        } catch (...) {
            error = std::current_exception();
        }
        // A pipeline that could not run at all is reported, and the next one goes on.
        if (error) LogPipelineError(error);
    }
    CustomDebug::Log("Executor: Finished.");
    isRunning_ = false;
}

}  // namespace modules::vessa::pipeline
