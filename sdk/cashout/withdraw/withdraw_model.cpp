/*
 * Passes the native page's status on unchanged, whatever it says, but starts the balance refresh
 * before the caller's callback runs.
 */
#include "sdk/cashout/withdraw/withdraw_model.h"

#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/coins/score_info_sys.h"

namespace sdk {

void WithdrawModel::OpenWithdraw(const std::string& sysCode, TextCallback callback) {
    PlatformUtil::GetInstance().OpenWithdraw(sysCode, [callback](const std::string& status) {
        ScoreInfoSys::UpdateUserAllScoreInfo();
        if (callback) callback(status);
    });
}

}  // namespace sdk
