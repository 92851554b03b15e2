// What the back key does to the game flow: during play it opens the pause popup.
#pragma once

/// Opens the pause popup when a level is being played (the play screen is up and no panel of the
/// flow is open over it); false when the game is elsewhere and the key is not the flow's.
bool PauseOnBackKey();
