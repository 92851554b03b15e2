/*
 * Plays a simulated advertisement as a small state machine driven by the frame clock. Open builds
 * the screen from its prefab with the content hidden, and Update then moves it through loading,
 * countdown and finished, sending each event to the caller through Answer. Close can come in any
 * of these states, from the button or from inside a callback, so closed_ is tested again after
 * answers that are followed by more work.
 */
#include "sdk/desktop/desktop_ad_screen.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/ad_model.h"

namespace sdk {

namespace {

// The template's component, known to the prefab loader only where the stand-in is built.
void RegisterScreen() {
    engine::RegisterComponent<DesktopAdScreen>(
        "DesktopAdScreen", [](DesktopAdScreen& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "content", s.content);
            ctx.RefIf(j, "placementText", s.placementText);
            ctx.RefIf(j, "countdownText", s.countdownText);
            ctx.RefIf(j, "skipButton", s.skipButton);
            ctx.RefIf(j, "skipLabel", s.skipLabel);
        });
}

}  // namespace

bool DesktopAdScreen::Open(const std::string& placement, bool rewarded, float seconds, TextCallback answer) {
    RegisterScreen();
    engine::GameObject* go = engine::Prefab::Instantiate(kPrefab);
    auto* screen = go ? go->GetComponent<DesktopAdScreen>() : nullptr;
    if (!screen) {
        SdkLog::Error(std::string("the simulated advertisement template is missing: ") + kPrefab);
        if (go) engine::Destroy(go);
        return false;
    }
    // Start and Update read these fields, so they are filled before the object is activated. A
    // negative length becomes 0, and the countdown then ends in the very frame in which the
    // content appears.
    screen->placement_ = placement;
    screen->rewarded_ = rewarded;
    screen->seconds_ = seconds > 0 ? seconds : 0;
    screen->answer_ = std::move(answer);
    if (screen->content) screen->content->SetActive(false);
    go->SetActive(true);
    return true;
}

void DesktopAdScreen::Start() {
    if (skipButton) skipButton->onClick.AddListener([this] { Close(); });
    if (placementText)
        placementText->SetText((rewarded_ ? "Rewarded video · " : "Interstitial · ") + placement_);
}

std::string DesktopAdScreen::SkipText() const {
    if (!rewarded_) return "Skip";
    return AdModel::SkipPays(placement_) ? "Skip (reward kept)" : "Skip (no reward)";
}

void DesktopAdScreen::Answer(const char* event) {
    SdkLog::Info(std::string("<color=#737373>桌面广告: ") + event + "</color>");
    if (answer_) answer_(event);
}

void DesktopAdScreen::Update() {
    if (closed_) return;
    // Advertisements run on real time: the game may have stopped its clock meanwhile.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (!shown_) {
        if (elapsed_ < kLoadSeconds) return;
        shown_ = true;
        // Loading time is not part of the countdown: with a length of 5 seconds the end comes
        // about 5.6 seconds after opening.
        elapsed_ = 0;
        if (content) content->SetActive(true);
        Answer("loadShow");
        // The callback may have called Close, and no further event may follow "close".
        if (closed_) return;
    }
    if (finished_) return;
    const float left = seconds_ - elapsed_;
    if (left > 0) {
        // Rounded up, so 4.2 seconds left reads "5 s" and the label does not show "0 s" while
        // counting.
        if (countdownText)
            countdownText->SetText((rewarded_ ? "Reward in " : "Ends in ") +
                                   std::to_string(int(std::ceil(left))) + " s");
        if (skipLabel) skipLabel->SetText(SkipText());
        return;
    }
    finished_ = true;
    if (countdownText) countdownText->SetText(rewarded_ ? "Reward earned!" : "Thanks for watching");
    if (skipLabel) skipLabel->SetText("Close");
    Answer("playFinish");
    if (rewarded_ && !closed_) Answer("rewardFinish");
}

void DesktopAdScreen::Close() {
    if (closed_) return;
    // Set before answering, so a callback that calls Close again returns at once instead of
    // sending a second "close".
    closed_ = true;
    // A close while still loading never showed anything: the native side answers nothing but
    // the close, which is all the player did.
    Answer("close");
    engine::Destroy(gameObject());
}

}  // namespace sdk
