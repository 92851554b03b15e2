// The invite task's model: fetches the first page of invited friends and the reward progress, then
// opens the invite task view; the view asks it for the following pages.
#pragma once
#include <functional>
#include <string>

#include "sdk/social/framework/extends_view_model.h"
#include "sdk/social/invite_task/hv_data_invite.h"

namespace sdk::social {

/// Model of ExtendsSceneType::InviteTask; commonData holds an HVData_Invite.
class InviteTaskModel : public ViewModel<InviteTaskModel> {
public:
    /// Friends per page.
    static constexpr int kPageSize = 10;

    /// Opens the invite task (no gate of its own: its entrance checks the switch).
    void Show(ListenerPtr listener) override;
    /// POSTs "/api/invitation" for page 1 with the loading overlay; success stores the record and
    /// shows the view.
    void ReqStar(VoidCallback success, VoidCallback fail) override;

    /// The last answer, or null before the first success.
    HVData_Invite* Data() { return ViewModelBase::Data<HVData_Invite>(); }

    /// One page of the list: finish gets the page's record; fail the server's msg or the error.
    static void GetInviteTaskInfo(int page, std::function<void(HVData_Invite&&)> finish,
                                  std::function<void(const std::string&)> fail);
};

}  // namespace sdk::social
