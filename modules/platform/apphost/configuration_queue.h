#pragma once

#include <deque>
#include <functional>
#include <type_traits>

#include "engine/base/tasks.h"

namespace modules::vessa {

// Steps that configure one object, run one after another in the order added. A step added while the queue is being
// processed runs in the same run; a failing step ends the run and leaves the steps not yet taken queued.
template <class T>
class ConfigurationQueue {
public:
    using Step = std::function<engine::Task<>(T&)>;

    // A step is a function of the configuration that returns a task, or returns nothing and so completes at once.
    template <class F>
    void Add(F step) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&>>) {
            queue_.push_back([action = std::move(step)](T& config) {
                action(config);
                return engine::Task<>::Completed();
            });
        } else {
            queue_.push_back(Step(std::move(step)));
        }
    }

    engine::Task<> Process(T& config) {
        while (!queue_.empty()) {
            Step step = std::move(queue_.front());
            queue_.pop_front();
            co_await step(config);
        }
    }

    std::size_t count() const { return queue_.size(); }

private:
    std::deque<Step> queue_;
};

}  // namespace modules::vessa
