#include "engine/core/log.h"

#include <SDL_log.h>
#include "engine/core/log_terminal.h"
#include "engine/core/log_text.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace engine {
namespace {

struct Listener {
    LogSubscription id;
    std::function<void(const LogEntry&)> fn;
};

using Listeners = std::vector<Listener>;

struct LogState {
    std::recursive_mutex mutex;
    // Replaced (never changed) when a listener comes or goes, so a line only copies the pointer.
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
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
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        case LogType::Assert:
            return "[assert] ";
        case LogType::Exception:
            return "[exception] ";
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
    // Rich-text colour tags are for the console; a terminal gets its own colours, a file or pipe
    // plain text.
    static const bool terminal = isatty(fileno(stderr)) == 1;
    const std::string shown = TerminalLogText(message, terminal);
    std::fprintf(stderr, "%s%s\n", Prefix(type), shown.c_str());
#endif
}

// One reusable entry per nesting level (a listener may log), so a line allocates nothing once
// its entry's buffers are big enough.
LogEntry& EntryForDepth(int depth) {
    thread_local std::vector<std::unique_ptr<LogEntry>> entries;
    while (int(entries.size()) <= depth) entries.push_back(std::make_unique<LogEntry>());
    return *entries[size_t(depth)];
}

}  // namespace

void Log::Info(std::string_view m) {
    Write(LogType::Log, m);
}
void Log::Warning(std::string_view m) {
    Write(LogType::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogType::Error, m);
}
void Log::Assert(std::string_view m) {
    Write(LogType::Assert, m);
}
void Log::Exception(std::string_view m, std::string_view st) {
    Write(LogType::Exception, m, st);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // The terminal gets printable text of bounded length, whatever a message carries.
        Echo(type, LogExcerpt(message, kEchoLimitBytes));
    }
    // Snapshot: a listener may unsubscribe itself while being called.
    const std::shared_ptr<const Listeners> snapshot = s.listeners;
    if (snapshot->empty()) return;
    thread_local int depth = 0;
    LogEntry& e = EntryForDepth(depth);
    e.type = type;
    e.message.assign(message.data(), message.size());
    e.stackTrace.assign(stackTrace.data(), stackTrace.size());
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(d) { ++depth; }
        ~Nested() { --depth; }
    } nested(depth);
    for (const Listener& l : *snapshot) l.fn(e);
}

LogSubscription Log::Subscribe(std::function<void(const LogEntry&)> listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<Listeners>(*s.listeners);
    next->push_back({s.nextId, std::move(listener)});
    s.listeners = std::move(next);
    return s.nextId++;
}

void Log::Unsubscribe(LogSubscription id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<Listeners>(*s.listeners);
    std::erase_if(*next, [id](const Listener& l) { return l.id == id; });
    s.listeners = std::move(next);
}

void Log::SetEchoToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

}  // namespace engine
