// The SDK's loading mark around requests: the reward side's Loading view, shown without a
// listener and hidden (not destroyed) so it is reused.
#pragma once

namespace sdk {

/// Static loading operations the cash-out and social views use.
class LumoSDKCommon {
public:
    static void ShowLoading();
    static void HideLoading();
};

}  // namespace sdk
