// The SDK core's module: registers the resets of its process-wide state (configuration, login,
// addresses, coin accounts, learned secrets, request timeouts, the bridge, feature actions).
#pragma once

namespace sdk {

/// Registers the core's state resets with the process's reset entry; repeatable.
void InstallCore();

}  // namespace sdk
