// Waits that double after each failure of one kind of request, so a failing server is asked less and
// less often instead of once per retry tick; a success clears the kind.
#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::net {

/// Per-kind backoff state; times are seconds on any monotonic clock the caller chooses.
class RequestBackoff {
public:
    explicit RequestBackoff(double firstSeconds = 1, double maxSeconds = 60)
        : first_(firstSeconds), max_(maxSeconds) {}
    /// Seconds until `kind` may be sent again (0 when it may go now).
    double Wait(const std::string& kind, double now) const;
    /// A request of `kind` failed at `now`: the next one waits twice as long as the last wait (capped).
    void Failed(const std::string& kind, double now);
    /// A request of `kind` was answered: no wait any more.
    void Succeeded(const std::string& kind);
    /// Forgets every kind.
    void Clear();

private:
    struct State {
        double delay = 0;
        double until = 0;
    };
    double first_;
    double max_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, State> kinds_;
};

}  // namespace engine::net
