#include "engine/core/log.h"

#include <SDL_log.h>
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

// The platform's log: logcat on Android (SDL_Log); stderr elsewhere, written directly because
// SDL_Log cuts messages at 4 KB and server answers logged on desktop are longer.
void Echo(LogType type, std::string_view message) {
#ifdef __ANDROID__
    const SDL_LogPriority priority = type == LogType::Log       ? SDL_LOG_PRIORITY_INFO
                                     : type == LogType::Warning ? SDL_LOG_PRIORITY_WARN
                                                                : SDL_LOG_PRIORITY_ERROR;
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s%.*s", Prefix(type), int(message.size()),
                   message.data());
#else
    std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(message.size()), message.data());
#endif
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
        Echo(type, LogExcerpt(message, kEchoLimitBytes));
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
