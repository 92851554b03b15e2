// The social features' install step, run by the SDK's install after the reward features.
#pragma once

namespace sdk {

/// Installs the social framework and every social feature module (prefab components, registry
/// entries, share settings, state resets). Repeatable: a second call registers the same again.
void InstallSocialModules();

}  // namespace sdk
