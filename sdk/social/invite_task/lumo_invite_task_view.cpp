/*
 * Runs the invite task page on top of the model's record. Start copies the first page of friends
 * into the view's own list, UpdateView draws the reward header from the record, and the grid calls
 * OnCellUpdate to fill its cells; reaching the bottom appends the next page to the list. A
 * withdrawal first changes the counts in the model's record and then re-reads them from the
 * server. Answers can arrive after the view is gone, so callbacks that use it hold a weak
 * reference to alive_ and test it before touching members.
 */
#include "sdk/social/invite_task/lumo_invite_task_view.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/io/settings.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/cashout/credit_card/lumo_credit_card_view.h"
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/social/invite_task/invite_item.h"
#include "sdk/social/invite_task/invite_task_model.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk::social {

namespace {

constexpr const char* kPageFail = "<color=#FF0000>获取邀请分页信息失败</color> 返回结果=";

// The cast matters: std::toupper is undefined for the negative values a signed char gives for
// bytes above 127.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Text without the placeholder comes back unchanged, so a translation lacking "{0}" still shows.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Null while nobody is logged in. The pointer leads into the stored login itself, so fetch it anew
// instead of keeping it.
const LoginInfo* Login() {
    return FrameConst::loginInfo ? &*FrameConst::loginInfo : nullptr;
}

}  // namespace

void LumoInviteTaskView::Awake() {
    // Scale 0 hides the pop-up while its object stays active; ShowUserId sets it back to 1.
    if (userIdContent) userIdContent->SetLocalScale(0);
    if (userId_btn_ok)
        userId_btn_ok->onClick.AddListener([this] {
            if (userIdBg) userIdBg->SetActive(false);
            if (userIdContent) userIdContent->SetLocalScale(0);
        });
    if (userIdBg) userIdBg->SetActive(false);
    if (guideView) guideView->SetActive(false);
    if (emptyTips) emptyTips->SetActive(false);
}

void LumoInviteTaskView::Start() {
    if (closeBtn) {
        closeBtn->onClick.AddListener([this] { CloseView(); });
        // The close button shows up after 3 s.
        closeBtn->transform()->SetLocalScale(0);
        // With the 0.5 s tween after the delay, the button reaches full size 3.5 s after Start.
        engine::DOScale(closeBtn->transform(), 1.0f, 0.5f).SetDelay(3).SetTarget(closeBtn);
    }
    if (inviteBtn) inviteBtn->onClick.AddListener([this] { Invite(); });
    if (withdraw) withdraw->onClick.AddListener([this] { OnWithDraw(); });
    if (creditCardBtn) creditCardBtn->onClick.AddListener([] { LumoCreditCardView::ShowView(); });
    if (InviteItemContent) {
        scrollGridVertical = InviteItemContent->GetComponent<LumoScrollGridVertical>();
        scrollRectControl = InviteItemContent->GetComponent<LumoScrollRectControl>();
    }
    // Hooked up before ShowList sets the cell count, so the first cells already reach
    // OnCellUpdate.
    if (scrollGridVertical)
        scrollGridVertical->AddCellListener([this](LumoScrollGridCell* cell) { OnCellUpdate(cell); });

    HVData_Invite* data = InviteTaskModel::Instance().Data();
    // The buttons are wired by now, so a view opened without a record can still be closed.
    if (!data) {
        SdkLog::Error("InviteTask view opened without the invitation data");
        return;
    }
    // A copy: later pages are appended here, while the model's record keeps the friends it was
    // loaded with.
    inviteds = data->friendInviteds;
    UpdateView(*data);
    _invitePage = 2;
    // A full page means there may be another. If the last page happens to be exactly full, one
    // more request brings an empty page, and SetNextPage then clears the flag.
    _hasNextPage = int(inviteds.size()) > pageSize - 1;
    if (scrollRectControl) scrollRectControl->OnBottom = [this] { SetNextPage(); };
    SDKExtendsReport::TrackInvitePageShow();
    ShowList();
}

void LumoInviteTaskView::ShowList() {
    if (emptyTips) emptyTips->SetActive(inviteds.empty());
    if (inviteds.empty() || !scrollGridVertical || !InviteItem) return;
    if (int(inviteds.front().games.size()) <= InviteItem::kGamesPerRow) {
        scrollGridVertical->tempCell = InviteItem;
    } else {
        // The grid measures its template: a row filled with the first friend is as tall as it needs.
        engine::GameObject* measure = engine::Instantiate(InviteItem, InviteItem->transform()->parent());
        if (auto* item = measure ? measure->GetComponent<social::InviteItem>() : nullptr) {
            measure->SetActive(true);
            item->ShowContent(this, inviteds.front());
            // The measuring row must stay alive and active as the grid's template, so it is parked
            // far outside the visible area.
            if (auto* rt = measure->rectTransform()) rt->anchoredPosition = {10000, 10000};
            scrollGridVertical->tempCell = measure;
        } else {
            scrollGridVertical->tempCell = InviteItem;
        }
    }
    // Comes after tempCell is chosen, since the grid measures that template.
    scrollGridVertical->SetCellCount(int(inviteds.size()));
}

// Redraws the header from the given record and recomputes isCanWithDraw. It runs at the start,
// after a withdrawal and after each successful refresh, so it must stay repeatable.
void LumoInviteTaskView::UpdateView(const HVData_Invite& data) {
    if (inviteTargetText)
        inviteTargetText->SetText(ReplaceFirst(LanguagesTool::Ins().GetTextByKey("invite_x_friends"), "{0}",
                                               std::to_string(data.inviteTarget)));
    const auto* login = Login();
    const std::string symbol = login ? login->accountDto.symbol : std::string();
    if (inviteReward)
        inviteReward->SetText(symbol +
                              foundation::DoubleExtensions::ToCurrencyString(data.award.amount, true));
    if (data.inviteTarget <= 0)
        SdkLog::Warning("InviteTask: inviteTarget " + std::to_string(data.inviteTarget) +
                        " is not positive; no group can complete");
    if (data.inviteCompleted < 0 || data.taked < 0 || data.canTakeNum < 0)
        SdkLog::Warning("InviteTask: negative counts from the server (inviteCompleted " +
                        std::to_string(data.inviteCompleted) + ", taked " + std::to_string(data.taked) +
                        ", canTakeNum " + std::to_string(data.canTakeNum) + ")");
    const float p = InviteProgress(data);
    // Progress passes 1 when several groups wait: target 3, 7 completed and none taken give 2.33,
    // shown as a full bar. Counts that lag behind taked make it negative, shown as empty.
    if (slider) slider->fillAmount = std::clamp(p, 0.0f, 1.0f);
    if (progressText && data.inviteTarget > 0) {
        // Adding 0.5 before the cut to int rounds to the nearest friend, so a float result just
        // under 2 does not show as 1. Target 3, 5 completed and 1 taken give 0.667, then 2.5 and
        // "2/3"; progress 2.33 is capped at 1 and gives "3/3".
        const int inGroup =
            std::clamp(int(std::min(p, 1.0f) * float(data.inviteTarget) + 0.5f), 0, data.inviteTarget);
        progressText->SetText(std::to_string(inGroup) + "/" + std::to_string(data.inviteTarget));
    }
    if (p >= 1 && data.canTakeNum <= 0)
        SdkLog::Warning("InviteTask: the bar is full but the server offers no group to withdraw");
    isCanWithDraw = InviteWithdrawable(data);
    if (withdrawImg) withdrawImg->SetSprite(isCanWithDraw ? sprite_withdraw : sprite_withdraw_grey);
    const std::string currency = login ? Upper(login->accountDto.currency) : std::string();
    // The card button needs at least one withdrawn group and a login in USD. Nothing here hides it
    // again once it is shown.
    if (data.taked > 0 && currency == "USD" && creditCardBtn) {
        creditCardBtn->gameObject()->SetActive(true);
        if (engine::Settings::GetInt(kShowInviteGuideKey, 0) != 1) {
            // Stored before the guide opens, so the guide is tried once even if ShowView returns
            // null.
            engine::Settings::SetInt(kShowInviteGuideKey, 1);
            if (LumoGuideView* guide = LumoGuideView::ShowView()) guide->ShowButton(creditCardBtn);
        }
    }
}

void LumoInviteTaskView::OnCellUpdate(LumoScrollGridCell* cell) {
    // The grid reuses its cells, so a row is filled for whichever friend its index names now; an
    // index outside the list is ignored.
    if (!cell || cell->index() < 0 || size_t(cell->index()) >= inviteds.size()) return;
    if (auto* item = cell->gameObject()->GetComponent<social::InviteItem>())
        item->ShowContent(this, inviteds[size_t(cell->index())]);
}

void LumoInviteTaskView::OnWithDraw() {
    // withdrawPending_ stops a second press from starting another flow while the first is still
    // open.
    if (!isCanWithDraw || withdrawPending_) return;
    HVData_Invite* data = InviteTaskModel::Instance().Data();
    if (!data) return;
    LumoWithdrawInfo info;
    info.amount = 0;
    info.id = -1;
    info.type = LumoWithdrawType::invitation;
    info.withdrawType = data->award.coinRuleName;
    info.payIcon = data->award.sysIcon;
    withdrawPending_ = true;
    pendingFrames_ = 0;
    std::weak_ptr<bool> alive = alive_;
    LumoWithdrawView::ShowView(info, [this, alive] {
        HVData_Invite* record = InviteTaskModel::Instance().Data();
        // The record belongs to the model, so the withdrawal is counted even when this view has
        // already closed. With target 3 and 7 completed, raising taked from 0 to 1 lowers the
        // progress from 2.33 to 1.33, so a second group can still be offered.
        if (record) {
            record->taked += 1;
            record->canTakeNum = std::max(0, record->canTakeNum - 1);
        }
        // From here on members are used, which is allowed only while the view exists.
        if (alive.expired()) return;
        withdrawPending_ = false;
        if (record) UpdateView(*record);
        RefreshHeader();
    });
}

void LumoInviteTaskView::RefreshHeader() {
    // The server's own counts after a withdrawal (the list keeps what it shows).
    std::weak_ptr<bool> alive = alive_;
    // Page 1 is asked for its counts and award alone. The fields are copied one by one so that the
    // record's friendInviteds stays as it was; if the request fails, the locally adjusted counts
    // remain.
    InviteTaskModel::GetInviteTaskInfo(
        1,
        [this, alive](HVData_Invite&& fresh) {
            HVData_Invite* record = InviteTaskModel::Instance().Data();
            if (!record) return;
            record->inviteTarget = fresh.inviteTarget;
            record->inviteCompleted = fresh.inviteCompleted;
            record->canTakeNum = fresh.canTakeNum;
            record->taked = fresh.taked;
            record->award = fresh.award;
            if (!alive.expired()) UpdateView(*record);
        },
        [](const std::string& error) {
            SdkLog::Info("InviteTask: refresh after the withdrawal failed: " + error);
        });
}

void LumoInviteTaskView::Update() {
    // A withdrawal flow has ended (without success) once neither its loading mark nor its view is up.
    if (!withdrawPending_) return;
    auto& ui = SDKUIManager::Instance();
    // The flow counts as ended after two frames in a row with neither view up. While one is up,
    // the || stops before the increment and the counter returns to 0; the first free frame makes
    // it 1 and waits, the second makes it 2 and releases the button. A one-frame gap between the
    // loading mark and the withdraw view is therefore not taken for the end.
    if (ui.IsShow(SceneType::Loading) || ui.IsShow(SceneCommonType::Withdraw) || ++pendingFrames_ < 2) {
        if (ui.IsShow(SceneType::Loading) || ui.IsShow(SceneCommonType::Withdraw)) pendingFrames_ = 0;
        return;
    }
    withdrawPending_ = false;
}

void LumoInviteTaskView::Invite() {
    // Pressing the invite button is the step the guide waits for, so it ends the guide first.
    if (isGuideing) NextGuide();
    LumoSDKExtends::ShowLoading();
    // The callback captures nothing from the view, so it may run after the page has closed.
    PlatformUtil::GetInstance().Invite([](const std::string&) {
        SDKExtendsReport::TrackInviteClick();
        LumoSDKExtends::HideLoading();
    });
}

void LumoInviteTaskView::SetNextPage() {
    if (!_hasNextPage) {
        SdkLog::Info("邀请用户没有下一页");
        return;
    }
    // One page at a time: another bottom reach while a page loads asks for nothing.
    if (pageLoading_) return;
    pageLoading_ = true;
    LumoSDKExtends::ShowLoading();
    std::weak_ptr<bool> alive = alive_;
    InviteTaskModel::GetInviteTaskInfo(
        _invitePage,
        [this, alive](HVData_Invite&& page) {
            // Hidden before the alive test, because the overlay would otherwise stay up when the
            // view closed during the request.
            LumoSDKExtends::HideLoading();
            if (alive.expired()) return;
            pageLoading_ = false;
            if (page.friendInviteds.empty()) {
                _hasNextPage = false;
                return;
            }
            _hasNextPage = int(page.friendInviteds.size()) > pageSize - 1;
            // Moves on only after a page with friends has arrived, so a failed request is repeated
            // for the same page at the next bottom reach.
            _invitePage += 1;
            const bool wasEmpty = inviteds.empty();
            for (InviteFriendInfo& f : page.friendInviteds) inviteds.push_back(std::move(f));
            if (wasEmpty)
                ShowList();
            else if (scrollGridVertical)
                scrollGridVertical->SetCellCount(int(inviteds.size()));
        },
        [this, alive](const std::string& error) {
            LumoSDKExtends::HideLoading();
            SdkLog::Info(kPageFail + error);
            if (!alive.expired()) pageLoading_ = false;
        });
}

void LumoInviteTaskView::ShowUserId(const std::string& userId) {
    if (userIdText) userIdText->SetText(userId.empty() ? "-" : userId);
    if (userIdBg) userIdBg->SetActive(true);
    if (userIdContent) userIdContent->SetLocalScale(1);
}

// Shows the guide with the invite button lifted above it. NextGuide undoes these steps, so a
// change here needs its counterpart there.
void LumoInviteTaskView::StartGuide() {
    if (!inviteBtn) return;
    isGuideing = true;
    guideTarget = inviteBtn->gameObject();
    if (guideView) guideView->SetActive(true);
    if (guideHand && inviteBtn->transform()->parent())
        guideHand->SetPosition(inviteBtn->transform()->parent()->position());
    if (auto* canvas = inviteBtn->gameObject()->GetComponent<engine::ui::Canvas>()) {
        auto* own = gameObject()->GetComponent<engine::ui::Canvas>();
        canvas->overrideSorting = true;
        // One above the view's own canvas: order 5 puts the button at 6. The layer is copied as
        // well, because orders are compared only within one layer.
        canvas->sortingOrder = (own ? own->sortingOrder : 0) + 1;
        if (own) canvas->sortingLayer = own->sortingLayer;
    }
    if (guideHand)
        engine::DOScale(guideHand, 0.75f, 0.8f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear)
            .SetTarget(guideHand->gameObject());
}

// The guide has a single step, so moving on ends it.
void LumoInviteTaskView::NextGuide() {
    guideTarget = nullptr;
    isGuideing = false;
    if (guideView) guideView->SetActive(false);
    if (guideHand) engine::DOKill(guideHand->gameObject());
    if (inviteBtn)
        if (auto* canvas = inviteBtn->gameObject()->GetComponent<engine::ui::Canvas>())
            canvas->overrideSorting = false;
}

// The close button and the back key both come through here, so isLockView holds back both.
void LumoInviteTaskView::CloseView() {
    if (isLockView) return;
    Destroy();
    ReportEvent_pageQuitClick();
}

bool LumoInviteTaskView::OnBackKey() {
    CloseView();
    // True is returned even when the lock kept the view open.
    return true;
}

}  // namespace sdk::social
