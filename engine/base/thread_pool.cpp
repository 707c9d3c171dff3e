/*
 * Jobs go through one mutex-guarded queue, which the worker threads empty from the front; a pool
 * of zero workers creates no queue, and Post runs the job before it returns.
 */
#include "engine/base/thread_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool::Workers {
public:
    explicit Workers(std::size_t count) {
        threads_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }

    ~Workers() {
        {
            // Set under the lock so that no worker can find the flag false and then miss the
            // notification, which would leave join waiting forever.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Stopping alone does not end a worker: with three jobs still queued, all three
                // are taken first.
                if (jobs_.empty()) return;  // stopping, and nothing left to do
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs unlocked, so other workers can take jobs meanwhile and the job itself may post
            // more.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

ThreadPool::ThreadPool(std::size_t workers)
    : workers_(workers), threads_(workers > 0 ? std::make_unique<Workers>(workers) : nullptr) {}

ThreadPool::~ThreadPool() = default;

void ThreadPool::Post(std::function<void()> job) {
    if (threads_) {
        threads_->Post(std::move(job));
    } else {
        job();
    }
}

}  // namespace engine
