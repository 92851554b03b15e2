/*
 * Keeps a delay and an end time per kind under one mutex; a kind with no entry has no wait.
 */
#include "engine/net/request_backoff.h"

#include <algorithm>

namespace engine::net {

double RequestBackoff::Wait(const std::string& kind, double now) const {
    std::lock_guard lock(mutex_);
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? 0 : std::max(0.0, it->second.until - now);
}

void RequestBackoff::Failed(const std::string& kind, double now) {
    std::lock_guard lock(mutex_);
    State& s = kinds_[kind];
    // With the defaults of 1 and 60, repeated failures wait 1, 2, 4, 8, 16, 32, then 60 seconds.
    s.delay = s.delay <= 0 ? first_ : std::min(max_, s.delay * 2);
    s.until = now + s.delay;
    // A swept kind loses its delay too, so its next failure starts from first_.
    if (kinds_.size() > 1024) {
        // Kinds come from URLs and bodies; keep only those still waiting.
        std::erase_if(kinds_, [now](const auto& entry) { return entry.second.until <= now; });
    }
}

void RequestBackoff::Succeeded(const std::string& kind) {
    std::lock_guard lock(mutex_);
    kinds_.erase(kind);
}

void RequestBackoff::Clear() {
    std::lock_guard lock(mutex_);
    kinds_.clear();
}

}  // namespace engine::net
