// The scratch card's door: its prefab components, its entrance opener and the facade's opener.
#pragma once
#include "sdk/features/framework/sdk_view_life_listener.h"

namespace sdk {

/// Makes the scratch card's components known to prefabs and its entrances open it.
void RegisterScratchCardFeature();
/// Opens the scratch card (after the server's start reply).
void OpenScratchCard(ListenerPtr listener);

}  // namespace sdk
