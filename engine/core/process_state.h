// Process-wide state that tests put back between cases. Each module that keeps such state
// (singletons, caches, registries) registers one reset when it is installed; a test fixture calls
// ResetProcessState() once instead of keeping its own list.
#pragma once
#include <functional>
#include <string>

namespace engine {

/// Adds or replaces (by name) the reset of one module's process-wide state.
void RegisterStateReset(const std::string& name, std::function<void()> reset);
/// Runs every registered reset, in reverse order of registration (higher layers first).
void ResetProcessState();

}  // namespace engine
