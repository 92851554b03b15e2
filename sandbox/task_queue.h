// A fixed set of worker threads with a bounded queue of waiting connections: when the queue is full,
// the accept loop waits, so load beyond capacity stays in the kernel's backlog instead of memory.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

// The server's task queue: threads workers, at most queueLimit connections waiting.
class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool(size_t threads, size_t queueLimit);
    ~BoundedPool() override;
    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();

    size_t limit_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable space_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace sandbox
