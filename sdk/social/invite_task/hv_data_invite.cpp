/*
 * Maps the invitation records to and from JSON and works out how far the current reward group has
 * come.
 */
#include "sdk/social/invite_task/hv_data_invite.h"

#include "sdk/core/json_record.h"

namespace sdk::social {

SDK_JSON_RECORD(InviteFriendInfo, userId, games)
SDK_JSON_RECORD(HVData_Invite, inviteTarget, inviteCompleted, canTakeNum, taked, award, friendInviteds)

float InviteProgress(const HVData_Invite& data) {
    if (data.inviteTarget <= 0) return 0;
    // With target 5, 7 completed and 1 taken: (7 - 5) / 5 = 0.4.
    return (float(data.inviteCompleted) - float(data.inviteTarget) * float(data.taked)) /
           float(data.inviteTarget);
}

bool InviteWithdrawable(const HVData_Invite& data) {
    return InviteProgress(data) >= 1 && data.canTakeNum > 0;
}

}  // namespace sdk::social
