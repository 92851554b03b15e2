// The daily sign-in: a seven-day calendar of prizes whose position the server keeps. The start
// request reads today's slot and whether it is claimed; a claim sends the finished request and the
// settlement pays the day's prize.
#pragma once
#include "sdk/ui/view_model.h"

namespace sdk {

/// Days of one sign-in cycle.
constexpr int kSignInDays = 7;

/// The sign-in feature model.
class SignInModel : public ViewModel<SignInModel> {
public:
    /// Today's slot, whether it is claimed and the prize of each day.
    HVSignConfig config;
    /// The current opening is automatic: no loading view, and no view on a day already claimed.
    bool isAutoShow = false;

    /// Asks the server and opens the calendar unless it is already shown or switched off.
    void Show(bool isLimitShow, ListenerPtr listener);
    void Show(ListenerPtr listener) override { Show(true, std::move(listener)); }
    void AutoShow(ListenerPtr listener) { Show(true, std::move(listener)); }

    /// Today claimed, or the cycle past its seventh day.
    bool IsUpLimit() const override;
    /// Today's slot in decimal, for the click report.
    std::optional<std::string> GetSignCheckDay() const override;

    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Claims today's prize; on success today counts as claimed and the settlement opens.
    void ReqFinished(VoidCallback success, VoidCallback fail) override;
};

/// Checks a server sign-in record; false with the reason when currentDay is outside the cycle.
bool ValidSignConfig(const HVSignConfig& config, std::string& error);

}  // namespace sdk
