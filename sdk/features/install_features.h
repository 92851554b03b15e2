// The SDK's one install step: the view layer's module, every feature module and the cash-out modules.
#pragma once

namespace sdk {

/// Installs the view layer, every feature module and every cash-out module (prefab components,
/// registry entries, start-up steps). Repeatable: a second call registers the same again.
void InstallFeatures();

}  // namespace sdk
