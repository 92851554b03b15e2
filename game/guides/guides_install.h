// Installs the guides: their components with the prefab loader and their listeners on the play
// screen. One call at boot.
#pragma once

namespace guides {

/// Registers the guide components and hooks the guides into the play screen.
void InstallGuides();

}  // namespace guides
