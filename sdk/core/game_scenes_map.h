// The login's feature switches, one per server-gated feature.
#pragma once

namespace sdk {

/// One integer switch per server-gated feature; a feature is open only when its value is exactly 1.
struct GameScenesMap {
    int LuckyScratch = 0;
    int Slot = 0;
    int Checkin = 0;
    int LuckyWheel = 0;
    int Openbox__bubble = 0;
    int Openbox__popup = 0;
    int Openbox__offline = 0;
    int Openbox__float = 0;
    int Balance = 0;
    int invitation = 0;
    int Achievement = 0;
    int daily_task = 0;
    int new_user_envelope = 0;
    int invitation_ad = 0;
};

}  // namespace sdk
