/*
 * Sets up one card of the stack whenever it is dealt and passes later commands on to its parts.
 * Layout wraps the index into the cover list, gives that cover to scratchers, and fills the prize
 * line and pictures for the front card only. The remaining methods forward to scratchers or
 * cardLayout and do nothing when that part is null.
 */
#include "sdk/features/scratch_card/scratcher_card.h"

#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/features/scratch_card/card_layout.h"
#include "sdk/features/scratch_card/erase_mask.h"
#include "sdk/features/scratch_card/scratch_card_model.h"

namespace sdk {

namespace {
constexpr float kPrizeSpacing = 20;
constexpr float kSpacingDelay = 0.1f;

// The pointer is used without a check, so the caller must pass a layout that is not null; Layout
// starts this only inside its own test of winLayout.
engine::Task SpaceLater(engine::ui::HorizontalOrVerticalLayoutGroup* layout) {
    co_await engine::WaitForSeconds{kSpacingDelay};
    layout->SetSpacing(kPrizeSpacing);
}
}  // namespace

void ScratcherCard::Layout(int cardIndex, bool isCurrentCard) {
    cardId = cardIndex;
    isAwardCard = isCurrentCard;
    const int n = int(cards.size());
    // The remainder in C++ keeps the sign of the dividend, hence the second step: with 3 covers,
    // -1 gives -1, then 2, and 4 gives 1. An empty list gives 0 and a null cover on the next line.
    const int index = n > 0 ? ((cardIndex % n) + n) % n : 0;
    if (scratchers) scratchers->EraseInit(n > 0 ? cards[size_t(index)] : nullptr);
    // Only the front card names its prize.
    if (winLayout) winLayout->transform()->parent()->gameObject()->SetActive(isCurrentCard);
    if (isCurrentCard) {
        const ScratchCardModel& model = ScratchCardModel::Instance();
        const double amount = model.config ? model.config->amount : 0;
        if (leftCount) leftCount->SetText(foundation::DoubleExtensions::ToCurrencyString(amount, true));
        if (coinIcon && model.config)
            SDKTool::SetCurrencyIcon(coinIcon, model.config->sysCode, model.config->sysIcon);
        if (winLayout) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(
                winLayout->gameObject()->rectTransform());
            if (winLayout->gameObject()->activeInHierarchy()) StartCoroutine(SpaceLater(winLayout));
        }
        // The pictures get the wrapped index, while cardId keeps the number as it was passed in.
        if (cardLayout) cardLayout->Layout(index);
    }
    if (cardLayout) cardLayout->ResetLayout();
    if (scratchers) scratchers->gameObject()->SetActive(true);
}

void ScratcherCard::SetCurCardEraseLock(bool lock) {
    if (scratchers) scratchers->SetLock(lock);
}

void ScratcherCard::PlayCardAwardAni() {
    if (cardLayout) cardLayout->PlayAwardCardAni();
}

void ScratcherCard::BindEraseEvent(std::function<void()> start, std::function<void()> end,
                                   std::function<void(double)> progress) {
    if (!scratchers) return;
    // Handlers are appended, so binding again adds a second set beside the first.
    scratchers->eraserStartEvent.push_back(std::move(start));
    scratchers->eraserEndEvent.push_back(std::move(end));
    scratchers->eraserProgressEvent.push_back(std::move(progress));
}

}  // namespace sdk
