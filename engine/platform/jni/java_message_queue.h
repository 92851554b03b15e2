// Messages from Java threads, queued until the main thread drains them.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace engine::platform {

/// One message from Java for a named scene object.
struct JavaMessage {
    std::string object;
    std::string method;
    std::string message;
    bool operator==(const JavaMessage&) const = default;
};

/// Thread-safe first-in first-out queue; Java threads push, the main thread takes all at once.
class JavaMessageQueue {
public:
    void Push(JavaMessage message);
    /// Moves every queued message into `out` (cleared first), oldest first.
    void TakeAll(std::vector<JavaMessage>& out);

    /// The queue the native Java entry feeds; one per process, like the JVM.
    static JavaMessageQueue& Process();

private:
    std::mutex mutex_;
    std::vector<JavaMessage> queued_;
};

}  // namespace engine::platform
