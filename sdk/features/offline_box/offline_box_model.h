// The offline box: three gifts for a player who comes back after being away. It is offered only
// when the app was paused long enough and the server's interval and countdown agree; the picked
// gift pays through the settlement.
#pragma once
#include "sdk/ui/view_model.h"

namespace sdk {

/// The offline box feature model.
class OfflineBoxModel : public ViewModel<OfflineBoxModel> {
public:
    /// Asks the server when the view is not shown, the server has the box on and the player was
    /// away long enough.
    void Show(ListenerPtr listener) override;
    /// The same without those checks (its callers make them); nothing while a start is in flight.
    void AutoShow(ListenerPtr listener);

    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Pays the picked gift; commonData then holds the prize and the new balance.
    void ReqFinished(VoidCallback success, VoidCallback fail) override;
};

/// Checks the start reply's advertisement record: the interval and the countdown must be present
/// and not negative; false with the reason otherwise.
bool ValidOfflineAds(const nlohmann::json& data, std::string& error);

}  // namespace sdk
