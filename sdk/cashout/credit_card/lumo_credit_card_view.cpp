/*
 * Shows an account's card and loads its bills page by page into a recycling grid. ShowView fetches
 * the card into the static creditCardInfo first and opens the view afterwards; Awake then wires
 * the controls and UpdateView fills them from that shared value. With a card, SetNextPage appends
 * bills to rows_; without one, ShowReviewState puts a single line there. The grid holds no data
 * itself: ShowRows gives it the count and FillRow supplies each cell from rows_.
 */
#include "sdk/cashout/credit_card/lumo_credit_card_view.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

constexpr const char* kCardFail = "<color=#FF0000>获取账号信息失败</color> 返回结果=";
constexpr const char* kBillFail = "<color=#FF0000>获取流水信息失败</color> 返回结果=";

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void OpenView() {
    SDKUIManager::Instance().ShowView(SceneCommonType::CreditCard, nullptr);
}

// Uses the same slashes as SlashDate, so the review line and the bill rows look alike.
std::string Today() {
    std::string text = LocalDateTimeText().substr(0, 10);  // yyyy-MM-dd
    for (char& c : text)
        if (c == '-') c = '/';
    return text;
}

}  // namespace

// Any answer from the server opens the view, even a refusal or one that does not parse; a failed
// request only hides the loading sign and logs. The card must be stored or reset before OpenView,
// because the new view reads it while it starts.
void LumoCreditCardView::ShowView() {
    LumoSDKCommon::ShowLoading();
    SDKGaming::Run(SDKTool::SendPostRequest(
        FrameConst::PayServerHost() + "/api/withdraw_account/creditCardInfo", "",
        [](const std::string& text) {
            LumoSDKCommon::HideLoading();
            ServerEnvelope envelope;
            std::string error;
            if (!ParseEnvelope(text, envelope, &error)) {
                // A parse failure is turned into an error code and message, so the branch below
                // treats it like a refusal by the server.
                envelope.code = -1;
                envelope.msg = error;
            }
            LumoCreditCardInfo card;
            if (envelope.ok() && envelope.data && JsonToRecord(*envelope.data, card, &error)) {
                creditCardInfo = card;
            } else {
                SdkLog::Info(kCardFail + (envelope.ok() ? "card does not read: " + error : envelope.msg));
                // Clears a card from an earlier fetch, so the view falls back to the review state
                // instead of showing old data.
                creditCardInfo.reset();
            }
            OpenView();
        },
        [](const std::string& error) {
            LumoSDKCommon::HideLoading();
            SdkLog::Info(kCardFail + error);
        }));
}

void LumoCreditCardView::Awake() {
    if (btn_close) btn_close->onClick.AddListener([this] { CloseView(); });
    if (btn_card_number) btn_card_number->onClick.AddListener([this] { OnCardNumberClick(); });
    if (Root) {
        // The part of the screen above the safe area stays clear (notches, status bar).
        const engine::Vec2 screen = engine::Device::ScreenSize();
        const engine::Rect safe = engine::Device::SafeArea();
        const float unsafeTop = float(int(screen.y - safe.yMax()));
        if (unsafeTop > 0) {  // the top edge comes down, the bottom edge stays
            // Shrinking moves both edges according to the pivot, and the shift makes up for the
            // bottom one. With unsafeTop 100 and pivot.y 0.5, each edge moves in by 50; going down
            // another 50 leaves the top 100 lower and the bottom where it was.
            Root->sizeDelta.y -= unsafeTop;
            Root->anchoredPosition.y -= unsafeTop * (1 - Root->pivot.y);
        }
    }
    SetLocalText(transform(), "Root/title", "CreditCard");
    SetLocalText(transform(), "Root/card/balanceCaption", "Balance");
    SetLocalText(transform(), "Root/card/numberCaption", "CardNumber");
    SetLocalText(transform(), "Root/card/btn_card_number/hint", "TapToCopy");
    SetLocalText(transform(), "Root/billsCaption", "Transactions");
    // The listener is added before UpdateView sets the first cell count, so that cells have
    // something to fill them.
    if (billGrid) billGrid->AddCellListener([this](LumoScrollGridCell* cell) { FillRow(cell); });
    UpdateView();
    if (ScrollRectControl) ScrollRectControl->OnBottom = [this] { SetNextPage(); };
}

// Starts the list over from page 1. Without a card no bills are requested, and _hasNextPage stays
// false in a new view, so reaching the bottom loads nothing.
void LumoCreditCardView::UpdateView() {
    rows_.clear();
    ShowRows();
    if (!creditCardInfo) {
        ShowReviewState();
        return;
    }
    SetLabel(labBalance, creditCardInfo->amount);
    SetLabel(labCardNumber, creditCardInfo->cardNumber);
    SetLabel(labDeadLine, DeadlineText(ReadCardDate(creditCardInfo->expiry)));
    SetLabel(labCVV, "CVV2: " + creditCardInfo->cvc);
    _hasNextPage = true;
    _billPage = 1;
    SetNextPage();
}

// The date is stored on the first call and read back later, so the line keeps its date each time
// the view opens.
void LumoCreditCardView::ShowReviewState() {
    std::string date = engine::Settings::GetString(kCreateTimeKey);
    if (date.empty()) {
        date = Today();
        engine::Settings::SetString(kCreateTimeKey, date);
    }
    rows_.push_back({date, "under review\u2026"});
    ShowRows();
}

void LumoCreditCardView::SetNextPage() {
    if (!_hasNextPage) {
        SdkLog::Info("信用卡流水没有下一页");
        return;
    }
    // One page at a time: a second bottom reach while a page loads asks for nothing.
    if (loading_) return;
    loading_ = true;
    LumoSDKCommon::ShowLoading();
    // The answer may arrive after the view is gone, so the callbacks hold a Ref and test it. The
    // loading sign is hidden before that test, since it was shown whether or not the view
    // survives.
    engine::Ref<LumoCreditCardView> self(this);
    const int page = _billPage;
    SDKGaming::Run(SDKTool::SendGetRequest(
        FrameConst::PayServerHost() + "/api/withdraw_account/creditCardBill",
        QueryData{{"curPage", std::to_string(page)}, {"pageSize", std::to_string(kPageSize)}},
        [self](const std::string& text) {
            LumoSDKCommon::HideLoading();
            if (!self) return;
            self->loading_ = false;
            ServerEnvelope envelope;
            // A failed page leaves _billPage and _hasNextPage unchanged, so the next bottom reach
            // asks for the same page again.
            if (!ParseEnvelope(text, envelope) || !envelope.ok()) {
                SdkLog::Info(kBillFail + envelope.msg);
                return;
            }
            size_t raw = 0;
            const std::vector<LumoCreditCardBillDetails> bills = ReadBills(envelope.data.get(), &raw);
            if (raw == 0) return;
            // Judged by the entries sent, not by those kept: 20 sent with 2 dropped still means
            // another page may follow, while 19 sent ends the list.
            self->_hasNextPage = raw >= size_t(kPageSize);
            self->_billPage += 1;
            // A bill of "2024-03-05 10:00:00" and "1.5" becomes the row "2024/03/05", "+$1.5 usd".
            for (const LumoCreditCardBillDetails& bill : bills)
                self->rows_.push_back({SlashDate(ReadCardDate(bill.date)), "+$" + bill.amount + " usd"});
            self->ShowRows();
        },
        [self](const std::string& error) {
            LumoSDKCommon::HideLoading();
            if (self) self->loading_ = false;
            SdkLog::Info(kBillFail + error);
        }));
}

void LumoCreditCardView::ShowRows() {
    if (billGrid) billGrid->SetCellCount(int(rows_.size()));
}

// Cells are reused for other rows while scrolling, so the texts are looked up by the cell's
// current index; an index outside rows_ is ignored.
void LumoCreditCardView::FillRow(LumoScrollGridCell* cell) {
    if (!cell || cell->index() < 0 || size_t(cell->index()) >= rows_.size()) return;
    const Row& row = rows_[size_t(cell->index())];
    engine::Transform* t = cell->transform();
    if (engine::Transform* d = t->Find("data"))
        SetLabel(d->gameObject()->GetComponent<engine::ui::Text>(), row.date);
    if (engine::Transform* a = t->Find("dollar"))
        SetLabel(a->gameObject()->GetComponent<engine::ui::Text>(), row.amount);
}

// Copies the label's text as displayed, including any spaces between digit groups. Without a card
// there is no number to copy, so the tap does nothing.
void LumoCreditCardView::OnCardNumberClick() {
    if (!creditCardInfo || !labCardNumber) return;
    PlatformUtil::GetInstance().CopyToClipBoard(labCardNumber->text());
    LumoToastView::Show("Copied", false, 2);
}

// While isLockView is set, the close button has no effect.
void LumoCreditCardView::CloseView() {
    if (isLockView) return;
    LumoCommonView::Destroy();
}

}  // namespace sdk
