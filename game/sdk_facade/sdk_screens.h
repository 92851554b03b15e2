// The SDK's screens as a player sees them, for the testers' tools (the screen tour, the autoplay
// bot): which are up, what each is called, whether it covers the game and whether it takes a tap
// now. The tools then tap the screen's buttons as a player would.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

/// One SDK screen on show.
struct SdkScreen {
    /// The feature's name in snake case ("popup_box", "settlement", "scratch_card"), or
    /// "advertisement" for the simulated advertisement and "withdraw_page" for the simulated native
    /// withdrawal page.
    std::string name;
    /// The screen's object.
    engine::GameObject* root = nullptr;
    /// Covers the game until closed (popups, advertisements, waiting spinners); the bubble and float
    /// boxes, toasts and the log float over play.
    bool blocking = true;
    /// Running an advertisement, an animation or a request, or an advertisement still counting: a tap
    /// now is not one a player would make.
    bool busy = false;
    /// Drawing order; the highest is on top.
    int order = 0;
};

/// The SDK screens on show, topmost first.
std::vector<SdkScreen> ShownSdkScreens();
/// The named SDK screen on show, or null.
const SdkScreen* FindSdkScreen(const std::vector<SdkScreen>& screens, std::string_view name);
/// The active button under a screen whose object is named name (case-insensitive), or null.
engine::ui::Button* SdkScreenButton(const SdkScreen& screen, std::string_view name);
/// The button a player taps to say no to a screen: "no thanks", "close", "skip" (an advertisement's
/// once it has ended), else the claim of a settlement that offers nothing more; null when the screen
/// has none or is busy.
engine::ui::Button* SdkDismissButton(const SdkScreen& screen);
/// The snake-case form of a feature's name ("PopupBox" -> "popup_box").
std::string SnakeCaseName(std::string_view camel);
