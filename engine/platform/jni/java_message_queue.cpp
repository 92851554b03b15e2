/*
 * Passes messages from pushing threads to a draining one by swapping whole vectors under a mutex.
 */
#include "engine/platform/jni/java_message_queue.h"

namespace engine::platform {

void JavaMessageQueue::Push(JavaMessage message) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(message));
}

void JavaMessageQueue::TakeAll(std::vector<JavaMessage>& out) {
    // Cleared before locking, so freeing old strings never holds up a push; the swap then leaves
    // the queue this emptied vector.
    out.clear();
    std::lock_guard lock(mutex_);
    out.swap(queued_);
}

JavaMessageQueue& JavaMessageQueue::Process() {
    static JavaMessageQueue queue;
    return queue;
}

}  // namespace engine::platform
