// The new-user envelope's model: behind the login switch, the envelope request that opens the
// reward view with the amount on offer.
//
//   NoviceTaskModel::Instance().ShowWithoutLoading(listener);
#pragma once
#include <string>

#include "sdk/social/framework/extends_view_model.h"
#include "sdk/social/novice_task/novice_task_data.h"

namespace sdk::social {

/// The envelope's model; commonData holds a LumoNewUserAmount.
class NoviceTaskModel : public ViewModel<NoviceTaskModel> {
public:
    /// Whether the request shows the loading overlay.
    bool isLoading = true;

    /// Closed feature: listener.OnFail(""); shown reward view: nothing; else the request.
    void Show(ListenerPtr listener) override;
    void ShowWithLoading(ListenerPtr listener);
    void ShowWithoutLoading(ListenerPtr listener);
    /// The envelope request; the reward view opens on success (the callbacks are not used).
    void ReqStar(VoidCallback success, VoidCallback fail) override;

private:
    void Failed(int code, const std::string& msg);
};

}  // namespace sdk::social
