/*
 * Runs queued jobs on a fixed set of threads around one mutex and two conditions: ready_ wakes
 * workers for a new job, space_ wakes a producer blocked by a full queue. shutdown sets stopping_,
 * wakes both sides and joins the workers, which empty the queue before they exit.
 */
#include "sandbox/task_queue.h"

namespace sandbox {

// With a limit of 0, enqueue would block until shutdown, hence the minimum of 1.
BoundedPool::BoundedPool(size_t threads, size_t queueLimit) : limit_(queueLimit < 1 ? 1 : queueLimit) {
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BoundedPool::~BoundedPool() {
    shutdown();
}

void BoundedPool::enqueue(std::function<void()> fn) {
    std::unique_lock<std::mutex> lock(mutex_);
    space_.wait(lock, [&] { return jobs_.size() < limit_ || stopping_; });
    jobs_.push_back(std::move(fn));
    ready_.notify_one();
}

void BoundedPool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    ready_.notify_all();
    space_.notify_all();
    // Joined without the lock, which the workers need to drain the queue.
    for (auto& t : threads_) t.join();
    threads_.clear();
}

void BoundedPool::Work() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            // Queued connections are still served on shutdown so none is dropped without an answer.
            if (jobs_.empty()) return;
            fn = std::move(jobs_.front());
            jobs_.pop_front();
            space_.notify_one();
        }
        // Runs unlocked, so a slow job does not hold up the others.
        fn();
    }
}

}  // namespace sandbox
