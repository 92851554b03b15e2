// The cash-out's install step, run by the SDK's one install call.
#pragma once

namespace sdk {

/// Installs every cash-out module (prefab components, registry entries, state resets).
void InstallCashoutModules();

}  // namespace sdk
