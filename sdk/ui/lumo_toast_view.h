// The reward SDK's message strip: it slides up a little while fading in, stays, and slides on up
// while fading out. One view serves every message; a message during a running one only changes
// the text.
#pragma once
#include <string>

#include "engine/tween/tween.h"
#include "sdk/ui/lumo_view.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace sdk {

/// View of scene type Toast.
class LumoToastView : public LumoView {
public:
    const char* TypeName() const override { return "LumoToastView"; }

    /// The live toast view; set when the view is created.
    static LumoToastView* Instance;
    /// yPos before the strip's resting height is known.
    static constexpr float kUnknownY = -100000;

    /// The moving strip (editor).
    engine::Transform* toast = nullptr;
    /// The message; its parent carries a vertical layout group (editor).
    engine::ui::Text* contentText = nullptr;
    /// Fades the strip (editor).
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// The strip's resting height.
    float yPos = kUnknownY;
    /// An animation is under way.
    bool running = false;

    /// Shows str for duration seconds; flip rests the strip at -yPos. Opens the view when needed.
    static void Show(const std::string& str, bool flip, float duration);

    static void ShowLimitTips();
    /// A rewarded advertisement could not be loaded or shown (text "VideoNotReady" of the SDK table).
    static void ShowNoAdvertisement();
    static void ShowEmailFail();
    static void ShowNetworkError();
    static void ShowWithdrawSuccess();
    static void ShowWithdrawLimit();
    static void ShowWithdrawFailed();
    static void ShowBindLimit();
    static void ShowWithdrawTotalLimit();

    /// Runs the animation on this view.
    void PopUp(const std::string& str, bool flip, float duration);
    /// A message is not a dialog: the back key goes to the view under it.
    bool OnBackKey() override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task RespaceLayout();
};

}  // namespace sdk
