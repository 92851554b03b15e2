/*
 * Builds the paged invitation requests and routes their answers: ReqStar loads page 1 as the
 * model's record, while GetInviteTaskInfo passes the page asked for to its caller without
 * involving the model's record.
 */
#include "sdk/social/invite_task/invite_task_model.h"

#include "sdk/core/server/frame_const.h"
#include "sdk/social/framework/extends_record.h"

namespace sdk::social {

namespace {

// One builder for both paths keeps the page size equal; differing sizes would skip or repeat
// friends.
ExtendsRequest PageRequest(int page) {
    return {.url = FrameConst::ServerHost() + "/api/invitation",
            .body = PagedBody("pageNo", page, "pageSize", InviteTaskModel::kPageSize)};
}

}  // namespace

void InviteTaskModel::Show(ListenerPtr l) {
    if (!BeginShow(ExtendsSceneType::InviteTask, std::move(l))) return;
    ReqStar(nullptr, nullptr);
}

void InviteTaskModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartWithRecord<HVData_Invite>(*this, PageRequest(1), true, std::move(success), std::move(fail));
}

void InviteTaskModel::GetInviteTaskInfo(int page, std::function<void(HVData_Invite&&)> finish,
                                        std::function<void(const std::string&)> fail) {
    RequestRecord<HVData_Invite>(PageRequest(page), "InviteTask page " + std::to_string(page),
                                 std::move(finish), std::move(fail));
}

}  // namespace sdk::social
