/*
 * Keeps one process-wide flag, false at start, behind a setter and a getter.
 */
#include "sdk/ui/box_hold.h"

namespace sdk {

namespace {

bool& Held() {
    static bool held = false;
    return held;
}

}  // namespace

void HoldRewardBoxes(bool held) {
    Held() = held;
}

bool RewardBoxesHeld() {
    return Held();
}

}  // namespace sdk
