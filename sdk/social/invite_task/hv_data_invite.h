// The invite task's server records: the answer of "/api/invitation" and its friends.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "sdk/social/framework/task_info.h"
#include "sdk/ui/hv_data.h"

namespace sdk::social {

/// One invited friend and the games asked of them.
struct InviteFriendInfo {
    std::string userId;
    std::vector<TaskInfo> games;
};

/// The "data" of "/api/invitation": the reward rule, the progress and one page of friends.
struct HVData_Invite {
    int32_t inviteTarget = 0;     // friends per reward group
    int32_t inviteCompleted = 0;  // friends who completed so far
    int32_t canTakeNum = 0;       // groups complete and not yet withdrawn
    int32_t taked = 0;            // groups already withdrawn
    HVAward award;                // the reward of one group
    std::vector<InviteFriendInfo> friendInviteds;
};

void to_json(nlohmann::json& j, const InviteFriendInfo& v);
void from_json(const nlohmann::json& j, InviteFriendInfo& v);
void to_json(nlohmann::json& j, const HVData_Invite& v);
void from_json(const nlohmann::json& j, HVData_Invite& v);

/// Progress toward the next group, (inviteCompleted - inviteTarget x taked) / inviteTarget in single
/// precision; 0 when the target is not positive (nothing can be complete).
float InviteProgress(const HVData_Invite& data);
/// Whether a group is complete and the server still offers it: progress at least 1 and canTakeNum
/// above 0.
bool InviteWithdrawable(const HVData_Invite& data);

}  // namespace sdk::social
