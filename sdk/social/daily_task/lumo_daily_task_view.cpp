/*
 * Draws the daily task screen from the model's record and sends the player's claims and
 * withdrawals. UpdateView fills the day count, the bar with its markers and the task grid; rows
 * and markers keep an index and call back into the view, which looks the entry up again in the
 * record. After a claim or a withdrawal the view first changes the local record and redraws, then
 * refreshes from the server. While a claim is pending, isLockView blocks further claims and
 * closing. Callbacks hold the view through engine::Ref and test it, since the view may be gone
 * when they run.
 */
#include "sdk/social/daily_task/lumo_daily_task_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/core/feature_table.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/daily_task/daily_task_model.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk::social {

namespace {

constexpr const char* kAtlas = "Sprites/UI/Atlas/DailyTask/";
constexpr const char* kClaimFail = "<color=#FF0000>领取日常任务奖励失败</color> 返回结果=";
// Settings key that remembers the credit button's guide has been shown, so it appears once.
constexpr const char* kGuideKey = "LUMO_SHOW_DAILY_TASK_GUIDE";

std::shared_ptr<engine::Sprite> AtlasSprite(const std::string& name) {
    return engine::Resources::LoadSprite(kAtlas + name);
}

void SetSprite(engine::ui::Image* image, const std::string& name) {
    if (!image) return;
    // When the sprite cannot be loaded the image keeps its present one. The native size is taken
    // after the change, so it is that of the new sprite.
    if (auto sprite = AtlasSprite(name)) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Without login information the amount is shown with no currency symbol.
std::string Money(double amount) {
    const auto& login = FrameConst::loginInfo;
    const std::string symbol = login ? login->accountDto.symbol : std::string();
    return symbol + foundation::DoubleExtensions::ToCurrencyString(amount, true);
}

std::string Text(const char* key) {
    return LanguagesTool::Ins().GetTextByKey(key);
}

std::string Upper(std::string s) {
    // The unsigned char parameter matters: toupper has undefined behaviour for negative char
    // values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Looks up a component on a child by path, such as "claimBtn/taskProgress". The result is null
// when the child is absent, so callers check it or go through the null-tolerant setters above.
template <class T>
T* Part(engine::Component* owner, const char* path) {
    engine::Transform* t = owner->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Component* owner, const char* path) {
    engine::Transform* t = owner->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// ---- TaskItem ------------------------------------------------------------------------------------

// Rows are clones made by the grid: their parts are found by name under them.
void TaskItem::Awake() {
    claimBtn = Part<engine::ui::Button>(this, "claimBtn");
    // The button and its background image sit on the same object, hence the same path twice.
    claimBtnBg = Part<engine::ui::Image>(this, "claimBtn");
    icon = Part<engine::ui::Image>(this, "icon");
    taskTitle = Part<engine::ui::Text>(this, "taskTitle");
    taskProgress = Part<engine::ui::Text>(this, "claimBtn/taskProgress");
    moneyText = Part<engine::ui::Text>(this, "moneyText");
    taskBtnText = PartObject(this, "claimBtn/taskBtnText");
}

void TaskItem::Start() {
    // The listener is added once per row and reads _info at the click, so a row refilled for
    // another task needs no new listener.
    if (claimBtn) claimBtn->onClick.AddListener([this] { OnClaimClick(); });
}

void TaskItem::ShowContent(LumoDailyTaskView* taskView, int index) {
    // The index is stored before the range check, so a row whose task has gone holds an index that
    // OnClaimClick rejects too.
    _taskView = taskView;
    _info = index;
    const auto& tasks = taskView->Record().tasks;
    if (index < 0 || index >= int(tasks.size())) return;
    const TaskInfo& task = tasks[size_t(index)];
    SetLabel(taskTitle, task.title);
    SetLabel(moneyText, Money(task.amount));
    const std::string sprite = TaskIconSprite(task.gameCode);
    if (!sprite.empty()) SetSprite(icon, sprite);
    // The word is a Text on the child "label" under taskBtnText; when it is missing, word stays
    // null and SetLabel skips it.
    engine::ui::Text* word = nullptr;
    if (taskBtnText)
        if (engine::Transform* t = taskBtnText->transform()->Find("label"))
            word = t->gameObject()->GetComponent<engine::ui::Text>();
    // Rows are reused for other tasks, so every case sets the progress text, the word's visibility
    // and the background; leaving one out would show the previous task's. Progress and word
    // exclude each other.
    switch (StateOf(task)) {
        case TaskState::Finished:
            SetLabel(taskProgress, "");
            SetActive(taskBtnText, true);
            SetLabel(word, Text("Finished"));
            SetSprite(claimBtnBg, "btn_grey");
            break;
        case TaskState::InProgress:
            SetActive(taskBtnText, false);
            // Level 2 of 5 reads as "2/5" with the 2 in green.
            SetLabel(taskProgress, "<color=\"#19D71E\">" + std::to_string(task.currentLevel) + "</color>/" +
                                       std::to_string(task.levels));
            SetSprite(claimBtnBg, "btn_grey");
            break;
        case TaskState::Claimable:
            SetLabel(taskProgress, "");
            SetActive(taskBtnText, true);
            SetLabel(word, Text("Claim"));
            SetSprite(claimBtnBg, "btn_yellow");
            break;
    }
}

void TaskItem::OnClaimClick() {
    if (!_taskView) return;
    const auto& tasks = _taskView->Record().tasks;
    // The button is not disabled in the other states, merely grey, so the state is tested again at
    // the click against the current record.
    if (_info < 0 || _info >= int(tasks.size()) || StateOf(tasks[size_t(_info)]) != TaskState::Claimable)
        return;
    _taskView->ClaimTask(_info);
}

// ---- LineItem ------------------------------------------------------------------------------------

void LineItem::Awake() {
    Line = Part<engine::ui::Image>(this, "Line");
    moneyText = Part<engine::ui::Text>(this, "moneyText");
    btn = Part<engine::ui::Button>(this, "btn");
    icon = PartObject(this, "icon");
}

void LineItem::ShowContent(const WithdrawAmount& withdrawAmount, int index, bool showLine,
                           std::function<void(int)> action) {
    _withdrawAmount = index;
    _action = std::move(action);
    // Status 1 shows the withdraw button; any other status, such as 2 for withdrawn, shows the
    // icon in its place.
    SetActive(btn ? btn->gameObject() : nullptr, withdrawAmount.status == 1);
    SetActive(icon, withdrawAmount.status != 1);
    if (Line) Line->SetEnabled(showLine);
    SetLabel(moneyText, Money(withdrawAmount.amount));
    if (btn) {
        // Clearing first keeps one listener on the button when the marker is filled again;
        // otherwise a click would run the action several times.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] {
            if (_action) _action(_withdrawAmount);
        });
    }
}

// ---- LumoDailyTaskView -------------------------------------------------------------------------

HVData_DailyTask& LumoDailyTaskView::Record() {
    return DailyTaskModel::Instance().Record();
}

void LumoDailyTaskView::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { CloseView(); });
    if (btn_credit) {
        // Hidden before UpdateView below, because UpdateProgress is what shows it again when the
        // conditions hold.
        btn_credit->gameObject()->SetActive(false);
        btn_credit->onClick.AddListener([] { FeatureRegistry::Open(SceneCommonType::CreditCard, nullptr); });
    }
    if (taskItemContent) {
        // The grid gets its template and its fill listener before UpdateView sets the cell count,
        // so that cells can be made and filled from the start.
        taskItemContent->tempCell = taskItem;
        taskItemContent->AddCellListener([this](LumoScrollGridCell* cell) {
            if (auto* row = cell->gameObject()->GetComponent<TaskItem>())
                row->ShowContent(this, cell->index());
        });
    }
    UpdateView();
    SDKExtendsReport::Report(SDKExtendsReportEvent::DailyTaskPageShow);
}

void LumoDailyTaskView::UpdateView() {
    SetLabel(remainDaysText, std::to_string(Record().remainDays));
    UpdateProgress();
    UpdateTasks();
}

// Rebuilds all markers from the record, so it can be called after any change to the total or a
// tier's status. It also updates those statuses and decides whether the credit button appears.
void LumoDailyTaskView::UpdateProgress() {
    HVData_DailyTask& record = Record();
    if (lineItemContent)
        for (int i = lineItemContent->childCount() - 1; i >= 1; --i)
            engine::Destroy(lineItemContent->GetChild(i)->gameObject());
    if (progress) progress->fillAmount = float(BarFill(record.withdrawAmounts, record.totalScore));
    // This has to come before the loop, which reads the statuses to choose button or icon and to
    // detect a withdrawn tier.
    MarkReachedTiers(record.withdrawAmounts, record.totalScore);
    const int n = int(record.withdrawAmounts.size());
    bool withdrawn = false;
    for (int i = 0; i < n; ++i) {
        const WithdrawAmount& tier = record.withdrawAmounts[size_t(i)];
        // Taken before the continue, so the credit button does not depend on the marker template
        // being there.
        withdrawn = withdrawn || tier.status == 2;
        if (!lineItem || !lineItemContent) continue;
        engine::GameObject* go = engine::Instantiate(lineItem, lineItemContent);
        // LineItem finds its parts in Awake, so the clone is activated before ShowContent needs
        // them.
        go->SetActive(true);
        // Markers stand at the end of equal parts, matching BarFill: with 4 tiers they sit at
        // 137.5, 275, 412.5 and 550. The last one shows no line, as no segment follows it.
        if (auto* rect = go->rectTransform())
            rect->anchoredPosition = {kBarWidth / float(n) * float(i + 1), 0};
        if (auto* item = go->GetComponent<LineItem>())
            item->ShowContent(tier, i, i != n - 1, [this](int index) { OnWithdrawClick(index); });
    }
    const auto& login = FrameConst::loginInfo;
    // The currency is compared in upper case, so "usd" counts as well. Nothing here hides the
    // button again once it is shown.
    if (withdrawn && login && Upper(login->accountDto.currency) == "USD" && btn_credit) {
        btn_credit->gameObject()->SetActive(true);
        if (engine::Settings::GetInt(kGuideKey, 0) == 0) {
            // The flag is stored before the guide opens, so a guide that fails to open is not
            // tried again.
            engine::Settings::SetInt(kGuideKey, 1);
            if (LumoGuideView* guide = LumoGuideView::ShowView()) guide->ShowButton(btn_credit);
        }
    }
}

void LumoDailyTaskView::UpdateTasks() {
    const int count = int(Record().tasks.size());
    if (count == 0) SdkLog::Info("daily task: the server sent no tasks");
    SetActive(emptyTips, count == 0);
    if (!taskItemContent) return;
    taskItemContent->SetCellCount(count);
    // The same number of tasks can come back with new progress, so the rows are redrawn as well as
    // counted.
    taskItemContent->RefreshAllCells();
}

void LumoDailyTaskView::ClaimTask(int index) {
    if (isLockView) return;
    const auto& tasks = Record().tasks;
    if (index < 0 || index >= int(tasks.size())) return;
    // The code is copied because the record may be replaced while the claim is under way; it later
    // serves to recognise the task.
    const std::string gameCode = tasks[size_t(index)].gameCode;
    // The lock is set before the request and released in its callback, so a second tap cannot send
    // the claim twice.
    isLockView = true;
    LumoSDKCommon::ShowLoading();
    engine::Ref<LumoDailyTaskView> self(this);
    DailyTaskModel::ClaimTask(gameCode, [self, index, gameCode](ClaimEnd end, const std::string& msg) {
        // The overlay is taken down before the view is tested, otherwise it would stay up when the
        // view has gone.
        LumoSDKCommon::HideLoading();
        if (!self) return;
        self->isLockView = false;
        if (end != ClaimEnd::Claimed) {
            SdkLog::Info(kClaimFail + msg);
            LumoToastView::ShowNetworkError();
            return;
        }
        HVData_DailyTask& record = self->Record();
        // The record may have changed since the request, so the index counts only if it still
        // leads to the same game code. Otherwise nothing is added locally.
        if (index >= int(record.tasks.size()) || record.tasks[size_t(index)].gameCode != gameCode) return;
        TaskInfo& task = record.tasks[size_t(index)];
        LumoToastView::Show(Text("Success"), false, 2.0f);
        // The claim is booked locally so the row and bar respond at once: a total of 8 and a task
        // worth 2 give 10, which reaches a tier of 10 and makes it withdrawable.
        task.taked = 1;
        record.totalScore += task.amount;
        const std::string levels = std::to_string(task.levels);
        if (self->taskItemContent) self->taskItemContent->RefreshAllCells();
        self->UpdateProgress();
        SDKExtendsReport::Report(SDKExtendsReportEvent::DailyTaskClickClaim,
                                 EventValues{{"gameCode", gameCode}, {"levels", levels}});
        // The server's record then replaces the local figures, so the amount added above is not
        // counted twice.
        self->Refresh();
    });
}

void LumoDailyTaskView::Refresh() {
    engine::Ref<LumoDailyTaskView> self(this);
    DailyTaskModel::Instance().Refresh([self](bool ok) {
        // A failed refresh leaves the screen as it is, without a message to the player.
        if (self && ok) self->UpdateView();
    });
}

void LumoDailyTaskView::OnWithdrawClick(int index) {
    HVData_DailyTask& record = Record();
    if (index < 0 || index >= int(record.withdrawAmounts.size())) return;
    // A copy, since the record can be replaced or altered before the report below reads the tier.
    const WithdrawAmount tier = record.withdrawAmounts[size_t(index)];
    if (tier.status != 1) {
        SdkLog::Info("已兑现或积分不够");
        return;
    }
    // The withdraw view being open is the test here; isLockView is not used for withdrawals.
    if (SDKUIManager::Instance().IsShow(SceneCommonType::Withdraw)) return;  // one order at a time
    LumoWithdrawInfo info;
    info.amount = tier.amount;
    info.id = tier.id;
    info.type = LumoWithdrawType::daily_task;
    info.withdrawType = record.withdrawType;
    info.payIcon = record.withdrawTypeIcon;
    engine::Ref<LumoDailyTaskView> self(this);
    const int id = tier.id;
    // The callback finds the tier by id, not by index, because a refresh may have replaced the
    // list in the meantime. Setting status 2 before UpdateProgress keeps MarkReachedTiers from
    // offering the tier again and lets the credit button appear.
    LumoWithdrawView::ShowView(info, [self, id] {
        if (!self) return;
        for (WithdrawAmount& t : self->Record().withdrawAmounts)
            if (t.id == id) t.status = 2;
        self->UpdateProgress();
        self->Refresh();
    });
    // Sent right after the withdraw view is requested, so it counts clicks, not completed
    // withdrawals.
    SDKExtendsReport::Report(
        SDKExtendsReportEvent::DailyTaskWithdrawClick,
        EventValues{{"amount", foundation::DoubleExtensions::ToCurrencyString(tier.amount, true)},
                    {"withdraw_id", std::to_string(tier.id)}});
}

void LumoDailyTaskView::CloseView() {
    // A pending claim holds the lock, so closing is ignored until its answer arrives.
    if (isLockView) return;
    Destroy();
    ReportFeatureEvent("page_quit_click", {{"page_name", PageName(sceneType)}});
}

bool LumoDailyTaskView::OnBackKey() {
    CloseView();
    // The key counts as handled even when the lock kept the view open, so it is not passed on.
    return true;
}

// ---- LumoDailyTaskGuideView --------------------------------------------------------------------

void LumoDailyTaskGuideView::Start() {
    if (btn) btn->onClick.AddListener([this] { OnGoClick(); });
    if (closeBtn) closeBtn->onClick.AddListener([this] { CloseView(); });
}

void LumoDailyTaskGuideView::OnGoClick() {
    if (isLockView) return;
    // The guide closes first; Show then sends the start request, and the task view follows when
    // the answer is in. If that request fails, the guide does not come back.
    Destroy();
    DailyTaskModel::Instance().Show(nullptr);
}

// Closing the guide sends no quit report, unlike the task view.
void LumoDailyTaskGuideView::CloseView() {
    if (isLockView) return;
    Destroy();
}

}  // namespace sdk::social
