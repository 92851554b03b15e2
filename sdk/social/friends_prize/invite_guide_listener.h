// Listener of the invite task opened from the friends prize: the invite page draws above the prize
// page, and when the prize page's guide led there, the invite page's own guide starts.
#pragma once
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Life listener handed to the invite task by the friends prize's invite buttons.
class InviteGuideListener : public SDKViewLifeListener {
public:
    InviteGuideListener(bool guiding, int prizeOrder) : isGuideing(guiding), prizeSortingOrder(prizeOrder) {}

    /// The press that opened the invite task ended the friends prize guide.
    bool isGuideing = false;
    /// The prize page's canvas order: the invite page goes above it.
    int prizeSortingOrder = 0;

    void OnShow() override {}
    void OnOpen() override;
    void OnFail(const std::string&) override {}
    void OnHide() override {}
    void OnDestroy() override {}
};

}  // namespace sdk
