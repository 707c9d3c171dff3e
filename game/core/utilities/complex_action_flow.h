#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/log.h"

namespace game {

// What a step of a flow reports back: that it is done, or why it failed.
template <class TError>
class IComplexActionFlowHandler {
public:
    virtual ~IComplexActionFlowHandler() = default;
    virtual void Success() = 0;
    virtual void Fail(TError error) = 0;
};

// One asynchronous step of a flow. Run must, now or later from a callback, call exactly one of the handler's Success
// or Fail.
template <class TError>
class ComplexActionFlowStep {
public:
    explicit ComplexActionFlowStep(IComplexActionFlowHandler<TError>& flowHandler) : flowHandler_(flowHandler) {}
    virtual ~ComplexActionFlowStep() = default;
    virtual void Run() = 0;

protected:
    IComplexActionFlowHandler<TError>& flowHandler_;
};

// A chain of asynchronous steps that run one after another, as a store restore or a subscription purchase does: each
// step's success starts the next, the last one's calls the success callback, and the first failure ends the flow with
// the error callback. A flow runs once; the derived flow builds its steps with itself as their handler.
template <class TError>
class ComplexActionFlow : public IComplexActionFlowHandler<TError> {
public:
    void SetSuccessCallback(std::function<void()> callback) { successCallback_ = std::move(callback); }
    void SetErrorCallback(std::function<void(TError)> callback) { errorCallback_ = std::move(callback); }

    void Run() {
        if (currentStepIndex_ < steps_.size()) {
            steps_[currentStepIndex_]->Run();
            return;
        }
        engine::log::Info("flow", "[Subscription] complex action success from run");
        if (successCallback_) successCallback_();
    }

    void Success() override {
        ++currentStepIndex_;
        if (currentStepIndex_ < steps_.size()) {
            steps_[currentStepIndex_]->Run();
            return;
        }
        if (successCallback_) successCallback_();
    }

    void Fail(TError error) override {
        if (errorCallback_) errorCallback_(std::move(error));
    }

    std::size_t currentStepIndex() const { return currentStepIndex_; }

protected:
    std::vector<std::unique_ptr<ComplexActionFlowStep<TError>>> steps_;

private:
    std::size_t currentStepIndex_ = 0;
    std::function<void()> successCallback_;
    std::function<void(TError)> errorCallback_;
};

}  // namespace game
