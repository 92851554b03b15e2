// A testers' control that moves the sandbox's clock forward or back, so day rules (the sign-in
// cycle, daily limits, countdowns) can be tried across the UTC+8 midnight without waiting.
#pragma once

#include <atomic>
#include <cstdint>

#include "sandbox/api.h"

namespace sandbox {

// The offset added to the server's clock; shared by every request of one server.
class ClockShift {
public:
    // The shifted time of a clock reading.
    int64_t Apply(int64_t ms) const { return ms + offsetMs_.load(); }
    // The route (behind the tester gate): "seconds" moves the clock by that much, "reset" = 1
    // returns it to the real time; answers the offset and the shifted time.
    Reply Move(Call& call);

private:
    std::atomic<int64_t> offsetMs_{0};
};

// The path of the control, under the account service.
inline const char* kMoveClockPath = "/api/assist/move_clock";

}  // namespace sandbox
