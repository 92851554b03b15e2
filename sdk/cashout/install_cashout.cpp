#include "sdk/cashout/install_cashout.h"

namespace sdk {

// Each cash-out module's install function (defined in the module's folder).
#define SDK_CASHOUT_MODULE(install) void install();
#include "cashout_modules.inc"
#undef SDK_CASHOUT_MODULE

void InstallCashoutModules() {
#define SDK_CASHOUT_MODULE(install) install();
#include "cashout_modules.inc"
#undef SDK_CASHOUT_MODULE
}

}  // namespace sdk
