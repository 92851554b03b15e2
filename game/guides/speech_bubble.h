// The guides' speech bubble ("Prefabs/UI/PopupBubble", built once under the overlay): one child per
// guide, only the named one shown, placed next to its target and kept inside the canvas.
#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
struct Rect;
}  // namespace engine

namespace guides {

/// Canvas units kept free between the bubble and the canvas edges.
constexpr float kBubbleMargin = 24;

/// Shows the child `name` of the speech bubble at `at`; false (and a log line) when there is no such
/// child or no overlay.
bool ShowPopupBubble(const std::string& name, engine::Transform* at);
/// Hides the speech bubble if it exists.
void HidePopupBubble();
/// The speech bubble, once built (null before).
engine::GameObject* PopupBubble();
/// The shown child's rectangle in the root canvas's space and the canvas's own; false when hidden.
bool PopupBubbleRects(engine::Rect& bubble, engine::Rect& canvas);

}  // namespace guides
