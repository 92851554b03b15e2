// The credit card of US-dollar accounts: balance, number (tap to copy), expiry and security code,
// and the amounts paid into it, loaded page by page when the list is dragged to its bottom and
// shown through the recycling grid. Before the card exists it shows one "under review" line dated
// the first time the view opened.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/cashout/credit_card/credit_card_records.h"
#include "sdk/ui/lumo_view.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace sdk {

class LumoScrollGridVertical;
class LumoScrollGridCell;
class LumoScrollRectControl;

/// View of SceneCommonType::CreditCard.
class LumoCreditCardView : public LumoCommonView {
public:
    const char* TypeName() const override { return "LumoCreditCardView"; }
    static constexpr const char* kCreateTimeKey = "lumo_credit_card_create_time";
    static constexpr int kPageSize = 20;

    /// Fetches the card, then opens the view (also when the server has no card yet).
    static void ShowView();
    /// The card last fetched, or none.
    static inline std::optional<LumoCreditCardInfo> creditCardInfo;

    engine::ui::Button* btn_close = nullptr;
    engine::ui::Button* btn_card_number = nullptr;
    engine::ui::Text* labBalance = nullptr;
    engine::ui::Text* labCardNumber = nullptr;
    engine::ui::Text* labDeadLine = nullptr;
    engine::ui::Text* labCVV = nullptr;
    /// The bill rows: a recycling grid whose template has the labels "data" and "dollar".
    LumoScrollGridVertical* billGrid = nullptr;
    LumoScrollRectControl* ScrollRectControl = nullptr;
    /// Lowered by the screen's unsafe top.
    engine::RectTransform* Root = nullptr;

    /// The rows shown (date text, amount text).
    struct Row {
        std::string date, amount;
    };
    const std::vector<Row>& rows() const { return rows_; }
    int billPage() const { return _billPage; }
    bool hasNextPage() const { return _hasNextPage; }

    void UpdateView();
    /// Requests the next page of bills (the grid's reach-bottom action).
    void SetNextPage();
    void OnCardNumberClick();
    void CloseView();

protected:
    void Awake() override;

private:
    void ShowReviewState();
    void FillRow(LumoScrollGridCell* cell);
    void ShowRows();
    std::vector<Row> rows_;
    int _billPage = 1;
    bool _hasNextPage = false;
    bool loading_ = false;
};

}  // namespace sdk
