// The back key's first stop: an open reward SDK view on top of the game.
#pragma once

/// Offers the back key to the SDK's open views, top one first; true when one took it.
bool SdkViewTakesBackKey();
