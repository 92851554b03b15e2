#include "engine/core/log.h"

#include "engine/core/log_text.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Listener {
    LogSubscription id;
    std::function<void(const LogEntry&)> fn;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Listener> listeners;
    LogSubscription nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState* s = new LogState;  // never destroyed: logging may happen during static teardown
    return *s;
}

constexpr size_t kEchoLimitBytes = 16 * 1024;

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log: return "";
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Assert: return "[assert] ";
        case LogType::Exception: return "[exception] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Assert(std::string_view m) { Write(LogType::Assert, m); }
void Log::Exception(std::string_view m, std::string_view st) { Write(LogType::Exception, m, st); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // The terminal gets printable text of bounded length, whatever a message carries.
        const std::string shown = LogExcerpt(message, kEchoLimitBytes);
        std::fprintf(stderr, "%s%s\n", Prefix(type), shown.c_str());
    }
    LogEntry e{type, std::string(message), std::string(stackTrace)};
    // Snapshot: a listener may unsubscribe itself while being called.
    std::vector<Listener> snapshot = s.listeners;
    for (auto& l : snapshot) l.fn(e);
}

LogSubscription Log::Subscribe(std::function<void(const LogEntry&)> listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

void Log::Unsubscribe(LogSubscription id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const Listener& l) { return l.id == id; });
}

void Log::SetEchoToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

}  // namespace engine
