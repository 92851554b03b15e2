// The engine's log stream: every diagnostic goes through here; any number of subscribers listen.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Kind of a log entry, as the log console shows it.
enum class LogType { Log, Warning, Error, Assert, Exception };

/// One entry delivered to subscribers.
struct LogEntry {
    LogType type;
    std::string message;
    std::string stackTrace;  // empty unless the caller had one
};

/// Token returned by Subscribe; pass it to Unsubscribe.
using LogSubscription = int;

/// Static log front end; writes to the platform log (stderr; logcat on Android) unless muted and fans
/// out to subscribers.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    /// Adds a listener; it is called on the thread that logs.
    static LogSubscription Subscribe(std::function<void(const LogEntry&)> listener);
    static void Unsubscribe(LogSubscription id);
    /// Turns the platform log copy on or off (tests turn it off to keep output readable).
    static void SetEchoToStderr(bool on);
};

}  // namespace engine
