// The view layer's module: the prefab component types of the shared views and the SDK root's
// start-up steps that belong to the views (camera, audio).
#pragma once

namespace sdk {

/// Registers the shared view components with the prefab loader (again: replaces them).
void RegisterViewComponents();
/// Installs the core (its state resets), the view components, the views' state reset and the
/// root's view start-up steps; repeatable.
void InstallUiModule();

}  // namespace sdk
