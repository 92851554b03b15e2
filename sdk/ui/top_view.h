// The back key's way into the SDK's views: the open view drawn on top gets it first.
#pragma once

namespace sdk {

/// Offers the back key to the open views from the top down (canvas layer, then order, then the
/// later one); true when one took it (closed, or kept it while locked), false when none did.
bool CloseTopView();

}  // namespace sdk
