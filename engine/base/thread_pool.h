#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/cancellation.h"
#include "engine/base/tasks.h"

namespace engine {

// A few worker threads for work that would stall a frame: rasterising art, building the event systems, sending
// reports. With no workers it is inline: work runs at once on the calling thread, which is how the driver keeps a
// replay the same game.
class ThreadPool {
public:
    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();  // finishes the work already queued, then joins the workers
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    bool inlineMode() const { return workers_ == 0; }
    std::size_t workers() const { return workers_; }

    // Runs `work` on a worker; the task holds its result or its failure. Work whose token is cancelled before it
    // starts does not run and its task is cancelled.
    template <class Work>
    auto Run(Work work, CancellationToken token = {}) -> Task<std::invoke_result_t<Work&>> {
        using Result = std::invoke_result_t<Work&>;
        TaskSource<Result> source;
        Post([source, work = std::move(work), token]() mutable {
            if (token.cancelled()) {
                source.SetCancelled();
                return;
            }
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    source.SetResult();
                } else {
                    source.SetResult(work());
                }
            } catch (const TaskCancelledError&) {
                source.SetCancelled();
            } catch (...) {
                source.SetError(std::current_exception());
            }
        });
        return source.task();
    }

private:
    class Workers;
    void Post(std::function<void()> job);

    std::size_t workers_;
    std::unique_ptr<Workers> threads_;
};

}  // namespace engine
