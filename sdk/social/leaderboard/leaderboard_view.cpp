/*
 * Shows the ranked entries in a recycling grid and does its own paging. Awake copies the model's
 * first page into inviteInfo, and the grid's cell listener then leads through FillRow to SetData
 * for each row. Update requests a further page only when its size checks, flags, scroll position
 * and timer all allow it. The answer is merged into inviteInfo, and ShowRows then sets the new
 * cell count.
 */
#include "sdk/social/leaderboard/leaderboard_view.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"
#include "sdk/social/leaderboard/leaderboard_model.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_sdk_common.h"

namespace sdk {

namespace {

using social::LeaderboardModel;

constexpr size_t kFullBoard = 50;

// Gives null for a missing row or path, which SetLabel accepts, so a row template may leave parts
// out.
engine::GameObject* Child(engine::GameObject* row, const char* path) {
    engine::Transform* t = row ? row->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetLabel(engine::GameObject* go, const std::string& text) {
    if (auto* label = go ? go->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void LeaderboardView::SetData(engine::GameObject* row, const InvitedTotalAds& entry, int index) {
    // Rows are recycled, so each trophy is switched off as well as on. Index 1 lights Trophy2 and
    // hides the number; index 3 lights none and shows "4".
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* trophy = Child(row, ("Trophy" + std::to_string(i + 1)).c_str()))
            trophy->SetActive(index == i);
    if (engine::GameObject* rank = Child(row, "Index")) {
        rank->SetActive(index > 2);
        SetLabel(rank, std::to_string(index + 1));
    }
    SetLabel(Child(row, "UseId"), LumoFriendsPrizeView::RowUserId(entry.userId));
    // A negative count is shown as 0.
    SetLabel(Child(row, "AdsCount"), std::to_string(entry.num < 0 ? 0 : entry.num));
}

void LeaderboardView::Awake() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { CloseView(); });
    const LeaderboardModel& model = LeaderboardModel::Instance();
    // A copy, so pages appended here do not change the model's entries.
    inviteInfo = model.Entries();
    pageSize = model.pageSize;
    SDKExtendsReport::Report(SDKExtendsReportEvent::InvitePageShow);
    lastTimer = engine::Time::unscaledTime();
    SetLocalText(transform(), "Root/Title", "Leaderbaoard");
    SetLocalText(transform(), "Root/Bg1/Rank", "Ranking");
    SetLocalText(transform(), "Root/Bg1/AdsTotal", "Total number of ads");
    SetLocalText(transform(), "Root/emptyTips", "NoRankYet");
    pageIndex = 1;
    // Added before ShowRows sets the cell count, so that cells filled from then on reach FillRow.
    if (itemParent) itemParent->AddCellListener([this](LumoScrollGridCell* cell) { FillRow(cell); });
    ShowRows();
}

void LeaderboardView::Start() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::AdLeaderboardPageShow);
}

void LeaderboardView::ShowRows() {
    if (itemParent) itemParent->SetCellCount(int(inviteInfo.size()));
    if (emptyTips) emptyTips->SetActive(inviteInfo.empty());
}

void LeaderboardView::FillRow(LumoScrollGridCell* cell) {
    // The index is checked against the current list before it is used, so a cell outside it is
    // left as it was.
    if (!cell || cell->index() < 0 || size_t(cell->index()) >= inviteInfo.size()) return;
    cell->gameObject()->SetName("item" + std::to_string(cell->index() + 1));
    SetData(cell->gameObject(), inviteInfo[size_t(cell->index())], cell->index());
}

void LeaderboardView::Update() {
    // A list shorter than one page means the server had no more: with a pageSize of 20, 12 entries
    // stop here while 20 go on. One request runs at a time, and an empty page ends paging for
    // good.
    if (inviteInfo.size() >= kFullBoard || inviteInfo.size() < size_t(pageSize) || pageLoading_ ||
        lastPageSeen_)
        return;
    if (!scroll || scroll->verticalNormalizedPosition() > 0) return;
    const double now = engine::Time::unscaledTime();
    // lastTimer also starts in Awake, so the first request waits until more than a second after
    // opening. Unscaled time keeps this independent of the game's time scale.
    if (now - lastTimer <= 1.0) return;
    lastTimer = now;
    const int page = pageIndex + 1;
    pageLoading_ = true;
    // The view may be destroyed before the answer comes, so both callbacks test this reference
    // before touching a member.
    engine::Ref<LeaderboardView> self(this);
    LeaderboardModel::ReqRankPage(
        page, pageSize,
        [self, page](std::vector<InvitedTotalAds> entries) {
            LumoSDKCommon::HideLoading();
            if (!self) return;
            self->pageLoading_ = false;
            if (entries.empty()) {
                SdkLog::Error("没有下一页");
                self->lastPageSeen_ = true;
                return;
            }
            // Moves on only after a page with entries, so a failed request leaves the same page
            // number to ask for next.
            self->pageIndex = page;
            // A page of nothing but known entries adds no rows, so the grid is left alone.
            if (AppendNewEntries(self->inviteInfo, entries) > 0) self->ShowRows();
        },
        [self](const std::string& error) {
            LumoSDKCommon::HideLoading();
            SdkLog::Info(std::string("<color=#FF0000>邀请用户看广告排行</color> 返回结果=") + error);
            if (!self) return;
            self->pageLoading_ = false;  // the same page is asked for again at the next bottom
            LeaderboardModel::Instance().Fail(error);
        });
}

void LeaderboardView::CloseView() {
    // A locked view neither closes nor reports the quit.
    if (isLockView) return;
    Destroy();
    ReportEvent_pageQuitClick();
}

bool LeaderboardView::OnBackKey() {
    // The key is answered with true even when the lock kept the view open.
    CloseView();
    return true;
}

}  // namespace sdk
