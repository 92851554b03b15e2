/*
 * Fills two friends prize pages, the withdrawal records and the rules. The record page takes its
 * data from the model in Awake, then Start reports the page and sets the grid's cell count. The
 * grid's cells are filled by FillRow, which looks up its row by cell index.
 */
#include "sdk/social/friends_prize/friend_withraw_record.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "localisation/languages_tool.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/social/friends_prize/friends_prize_model.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"

namespace sdk {

namespace {

// Does nothing when the root, the child or its Text is missing.
void SetLabel(engine::Transform* root, const char* path, const std::string& text) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (auto* label = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void FriendWithrawRecord::Awake() {
    // A copy, so a later request that replaces the model's data does not change the rows of an
    // open page.
    if (const auto* record = social::FriendsPrizeWithrawRecordModel::Instance().Record())
        _withdrawRecord = *record;
    if (close)
        close->onClick.AddListener([this] {
            // Read at click time, so a lock set after Awake still keeps the page open.
            if (!isLockView) Destroy();
        });
    // Registered in Awake so that it is in place before Start sets the cell count.
    if (RecordItemContent)
        RecordItemContent->AddCellListener([this](LumoScrollGridCell* cell) { FillRow(cell); });
    SetLocalText(transform(), "Root/WithrawRecord/title", "Withdrawal Record");
    SetLocalText(transform(), "Root/emptyTips", "NoRecordsYet");
}

void FriendWithrawRecord::Start() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::WithdrawRecordPageShow);
    RefreshView();
}

void FriendWithrawRecord::RefreshView() {
    const int count = int(_withdrawRecord.beanList.size());
    if (RecordItemContent) RecordItemContent->SetCellCount(count);
    if (emptyTips) emptyTips->SetActive(count == 0);
}

void FriendWithrawRecord::FillRow(LumoScrollGridCell* cell) {
    // An index outside the list leaves the cell as it is.
    if (!cell || cell->index() < 0 || size_t(cell->index()) >= _withdrawRecord.beanList.size()) return;
    const LumoInvitationAdWithdrawRecord_beanList& item = _withdrawRecord.beanList[size_t(cell->index())];
    engine::Transform* row = cell->transform();
    SetLabel(row, "info/time", item.ctime);
    // With symbol "$" and amount "5" the label reads "+$5".
    SetLabel(row, "info/money", "+" + _withdrawRecord.symbol + item.amount);
    const std::string key = TransferStatusKey(item.transferStatus);
    // A status without a key clears the label, since a recycled cell may still show another row's
    // text.
    SetLabel(row, "info/staute", key.empty() ? std::string() : LanguagesTool::Ins().GetTextByKey(key));
}

void FriendActivityRuleView::Awake() {
    LanguagesTool& texts = LanguagesTool::Ins();
    // Labels count from 0 and texts from 1: i = 0 puts "1." and the text of Guide1 into
    // Root/rules/des0.
    for (int i = 0; i < 6; ++i) {
        const std::string path = "Root/rules/des" + std::to_string(i);
        SetLabel(transform(), path.c_str(),
                 std::to_string(i + 1) + "." + texts.GetTextByKey("Guide" + std::to_string(i + 1)));
    }
    SetLocalText(transform(), "Root/title", "Rules");
    if (close)
        close->onClick.AddListener([this] {
            if (!isLockView) Destroy();
        });
}

}  // namespace sdk
