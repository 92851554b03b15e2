// The door of the testers' controls: the access code is compared in constant time, and wrong codes
// are counted per source address and per account; a few failures lock both out for a while.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "sandbox/config.h"

namespace sandbox {

// Outcome of one attempt.
enum class GateVerdict { kOpen, kWrongCode, kLocked };

// Shared by every tester control of one server.
class TesterGate {
public:
    explicit TesterGate(const TesterControls& rules) : rules_(rules) {}
    // Checks a code given by user from source at nowMs; a wrong code counts towards a lockout.
    GateVerdict Try(const std::string& source, int64_t user, const std::string& code, int64_t nowMs);

private:
    struct Strikes {
        int failures = 0;
        int64_t lockedUntil = 0;
    };
    bool Locked(const Strikes& s, int64_t now) const { return s.lockedUntil > now; }
    void Fail(Strikes& s, int64_t now);

    TesterControls rules_;
    std::mutex mutex_;
    std::map<std::string, Strikes> bySource_;
    std::map<int64_t, Strikes> byUser_;
};

}  // namespace sandbox
