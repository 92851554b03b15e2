#include "sdk/features/install_features.h"

#include "sdk/cashout/install_cashout.h"
#include "sdk/ui/ui_module.h"

namespace sdk {

// Each feature module's install function (defined in the module's folder).
#define SDK_FEATURE_MODULE(install) void install();
#include "feature_modules.inc"
#undef SDK_FEATURE_MODULE

void InstallFeatures() {
    InstallUiModule();
#define SDK_FEATURE_MODULE(install) install();
#include "feature_modules.inc"
#undef SDK_FEATURE_MODULE
    InstallCashoutModules();
}

}  // namespace sdk
