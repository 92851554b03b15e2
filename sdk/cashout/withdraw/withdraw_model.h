// The coin cash-out: the native side shows its own withdrawal page for a coin; when it answers,
// every coin balance is read again before the caller hears the status.
#pragma once
#include <string>

#include "sdk/core/server/sdk_tool.h"

namespace sdk {

/// Opens the native withdrawal page.
class WithdrawModel {
public:
    /// Hands sysCode to the bridge; its status text reaches callback (if any) after the balances
    /// were asked for again.
    static void OpenWithdraw(const std::string& sysCode, TextCallback callback = {});
};

}  // namespace sdk
