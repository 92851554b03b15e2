// What the back key does to the game flow: during play it opens the pause popup.
#pragma once

/// The back key during a level: resumes from the pause popup, closes the settings, waits on a
/// level-end panel, else opens the pause popup; false off the play screen (the key is not the flow's).
bool PauseOnBackKey();
