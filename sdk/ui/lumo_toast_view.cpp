/*
 * Shows short messages through one shared view. The static Show opens the Toast scene if no view
 * is live, then hands over to PopUp, which sets the text and queues the tweens for entering and
 * leaving. The named helpers only choose text and duration for Show. The running flag is set when
 * the tweens start and cleared when the last one completes, so two animations never move the strip
 * together.
 */
#include "sdk/ui/lumo_toast_view.h"

#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "localisation/languages_tool.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

LumoToastView* LumoToastView::Instance = nullptr;

namespace {

constexpr float kFade = 0.3f;
constexpr float kRise = 30;

// Picks between two texts only: every other country gets the English one.
bool Indonesian() {
    return LanguagesTool::Ins().GetCountryCode() == ECountryCode::ID;
}

}  // namespace

void LumoToastView::Awake() {
    Instance = this;
}

void LumoToastView::Start() {
    // The first toast may have moved the strip already; its resting height was taken then.
    if (toast && yPos == kUnknownY) yPos = toast->localPosition().y;
}

void LumoToastView::OnDestroy() {
    // A newer view may already have replaced this one, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

void LumoToastView::Show(const std::string& str, bool flip, float duration) {
    if (!Instance) SDKUIManager::Instance().ShowView(SceneType::Toast, nullptr);
    // Awake sets Instance while the view is created, so a pointer still null here means no view
    // came up.
    if (!Instance) {
        SdkLog::Error("toast view missing, message dropped: " + str);
        return;
    }
    Instance->PopUp(str, flip, duration);
}

engine::Task LumoToastView::RespaceLayout() {
    co_await engine::WaitForSeconds{0.1f};
    // Tested after the wait, because the text may have gone in the meantime.
    if (!contentText) co_return;
    engine::Transform* parent = contentText->transform()->parent();
    if (auto* group =
            parent ? parent->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr)
        group->SetSpacing(1);
}

void LumoToastView::PopUp(const std::string& str, bool flip, float duration) {
    if (!toast) return;
    // Must be read before the strip is moved below, or the lowered start position would be kept as
    // the resting height.
    if (yPos == kUnknownY) yPos = toast->localPosition().y;
    if (contentText) contentText->SetText(str);
    StartCoroutine(RespaceLayout());
    // The new text takes over what is left of the current run; its own flip and duration are
    // ignored.
    if (running) return;
    running = true;
    // With yPos 200 and flip, the strip starts at -230, rests at -200 and leaves towards -170:
    // flip mirrors the place, not the upward direction.
    const float y = flip ? -yPos : yPos;
    engine::ui::CanvasGroup* group = canvasGroup;
    if (group) group->alpha = 0;
    toast->SetLocalPosition({toast->localPosition().x, y - kRise});
    if (group) engine::DOFade(group, 1, kFade);
    engine::DOLocalMoveY(toast, y, kFade);
    // The delay counts from now, not from the end of the fade-in: with duration 2 the strip is
    // fully visible from 0.3 s to 2 s and gone at 2.3 s.
    if (group) engine::DOFade(group, 0, kFade).SetDelay(duration);
    engine::Ref<LumoToastView> self(this);
    engine::DOLocalMoveY(toast, y + kRise, kFade).SetDelay(duration).OnComplete([self] {
        if (self) self->running = false;
    });
}

void LumoToastView::ShowNoAdvertisement() {
    std::string text = LanguagesTool::Ins().GetTextByKey("VideoNotReady");
    // An empty table entry falls back to English, so the strip is never shown blank.
    if (text.empty()) text = "The video isn't ready yet. Please try again later.";
    Show(text, false, 2);
}

void LumoToastView::ShowLimitTips() {
    Show("The number has been used up", false, 2);
}
void LumoToastView::ShowEmailFail() {
    Show("Failed to fill in email. Please check.", false, 2);
}
void LumoToastView::ShowNetworkError() {
    Show("Network error.\nPlease check that your network connection is working.", false, 2);
}
void LumoToastView::ShowWithdrawSuccess() {
    Show("Withdraw successfully. Please wait for payment.", false, 5);
}
void LumoToastView::ShowWithdrawLimit() {
    Show(Indonesian() ? "Kesempatan cash-out hari ini habis,\nkembali dan coba lagi besok~"
                      : "Daily withdrawal chance has used up,\nplease come back tomorrow ~",
         false, 5);
}
void LumoToastView::ShowWithdrawFailed() {
    Show("Failed to withdraw. Please check.", false, 2);
}
void LumoToastView::ShowBindLimit() {
    Show(Indonesian() ? "Melebihi batas bind akun" : "Number of accounts bound has exceeded the limit", false,
         5);
}
void LumoToastView::ShowWithdrawTotalLimit() {
    Show(Indonesian() ? "Melebihi batas akumulasi cash out akun"
                      : "Number of withdrwals of the accout has reached the limit",
         false, 5);
}

}  // namespace sdk
