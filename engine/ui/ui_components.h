// Registration of the UI components with the prefab loader, and the UI's engine hooks.
#pragma once

namespace engine::ui {

/// Registers every UI component type (fields in resources/README.md) and installs the engine hooks
/// (canvas placement and pointer dispatch in the Pointer stage, layout in the Layout stage).
void RegisterUiComponents();
/// Installs the UI's engine hooks once per engine (canvases and event systems call it too).
void EnsureUiHooks();

}  // namespace engine::ui
