#include "sandbox/clock_shift.h"

#include <string>

#include "sandbox/clock.h"

namespace sandbox {

namespace {
// At most a year per step, so a typo cannot overflow the clock.
constexpr int64_t kMaxStepSeconds = 366LL * 86400;
}  // namespace

Reply ClockShift::Move(Call& call) {
    Fields f(call.in);
    const int64_t seconds = f.Int("seconds", 0, -kMaxStepSeconds, kMaxStepSeconds);
    const int64_t reset = f.Int("reset", 0, 0, 1);
    if (!f.Ok()) return f.Refusal();
    // call.now is already shifted; the new time follows from the offset change alone.
    const int64_t before = offsetMs_.load();
    const int64_t after = reset ? 0 : before + seconds * 1000;
    offsetMs_.store(after);
    const int64_t now = call.now - before + after;
    return Reply::Ok({{"offsetSeconds", after / 1000}, {"now", DateTimeText(now)}, {"nowMs", now}});
}

}  // namespace sandbox
