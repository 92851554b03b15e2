// Makes the withdrawal view and the simulated native withdrawal page known to prefabs.
#pragma once

namespace sdk {

/// Registers LumoWithdrawView and DesktopWithdrawPage with the prefab loader.
void RegisterWithdrawFeature();

}  // namespace sdk
