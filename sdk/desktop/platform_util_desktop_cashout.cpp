/*
 * Opens the simulated withdrawal page for a coin and answers "0" itself when the page cannot be
 * built, so the caller still hears back.
 */
#include "sdk/desktop/platform_util_desktop_cashout.h"

#include <memory>

#include "sdk/desktop/desktop_withdraw_page.h"

namespace sdk {

void PlatformUtilDesktopCashout::OpenWithdraw(const std::string& sysCode, TextCallback callback) {
    if (!DesktopWithdrawPage::Open(sysCode, callback) && callback) callback("0");
}

void PlatformUtilDesktopCashout::Install() {
    PlatformUtil::SetInstance(std::make_unique<PlatformUtilDesktopCashout>());
}

}  // namespace sdk
