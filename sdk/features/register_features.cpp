/*
 * Both names forward to InstallFeatures, so calling both registers everything twice.
 */
#include "sdk/features/register_features.h"

#include "sdk/features/install_features.h"

namespace sdk {

void RegisterFeatureComponents() {
    InstallFeatures();
}

void InstallFeatureHooks() {
    InstallFeatures();
}

}  // namespace sdk
