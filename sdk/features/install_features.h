// The SDK's one install step: the view layer's module and every feature module.
#pragma once

namespace sdk {

/// Installs the view layer and every feature module (prefab components, registry entries, start-up
/// steps). Repeatable: a second call registers the same again.
void InstallFeatures();

}  // namespace sdk
