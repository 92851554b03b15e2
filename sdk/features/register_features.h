// Earlier names of the SDK's install step, kept while callers move to sdk::InstallFeatures().
#pragma once

namespace sdk {

/// Same as InstallFeatures().
void RegisterFeatureComponents();
/// Same as InstallFeatures().
void InstallFeatureHooks();

}  // namespace sdk
