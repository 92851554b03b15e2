#include "sdk/social/install_social.h"

namespace sdk {

// Each social module's install function (defined in the module's folder).
#define SDK_SOCIAL_MODULE(install) void install();
#include "social_modules.inc"
#undef SDK_SOCIAL_MODULE

void InstallSocialModules() {
#define SDK_SOCIAL_MODULE(install) install();
#include "social_modules.inc"
#undef SDK_SOCIAL_MODULE
}

}  // namespace sdk
