#include "sandbox/tester_gate.h"

#include <algorithm>

namespace sandbox {

namespace {

// Compares without an early exit, so the time taken says nothing about the secret.
bool SameSecret(const std::string& given, const std::string& secret) {
    if (secret.empty()) return false;
    unsigned char diff = given.size() == secret.size() ? 0 : 1;
    size_t n = std::min(given.size(), secret.size());
    for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
    return diff == 0;
}

}  // namespace

void TesterGate::Fail(Strikes& s, int64_t now) {
    if (s.lockedUntil != 0 && s.lockedUntil <= now) s = {};  // an expired lockout starts afresh
    if (++s.failures >= rules_.maxFailures) s.lockedUntil = now + rules_.lockoutSeconds * 1000LL;
}

GateVerdict TesterGate::Try(const std::string& source, int64_t user, const std::string& code, int64_t nowMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    Strikes& bySource = bySource_[source];
    Strikes& byUser = byUser_[user];
    if (Locked(bySource, nowMs) || Locked(byUser, nowMs)) return GateVerdict::kLocked;
    if (SameSecret(code, rules_.accessCode)) {
        bySource = {};
        byUser = {};
        return GateVerdict::kOpen;
    }
    Fail(bySource, nowMs);
    Fail(byUser, nowMs);
    if (bySource_.size() > 100000) bySource_.clear();  // bounded memory against address churn
    return GateVerdict::kWrongCode;
}

}  // namespace sandbox
