// The boxes' doors for the game facade and the app: open a box, take one off the screen, and make
// the three views known to prefabs.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// The popup box as the game opens it while popping: no loading view, no limit toast.
void OpenPopupBox(ListenerPtr listener);
/// The bubble box at the last position given (zero at first), or at pos (local to its view).
void OpenBubbleBox(ListenerPtr listener);
void OpenBubbleBox(engine::Vec2 pos, ListenerPtr listener);
/// The float box along its template path, or along points (world units from the UI camera).
void OpenFloatBox(ListenerPtr listener);
void OpenFloatBox(std::vector<engine::Vec2> points, ListenerPtr listener);
/// Takes a bubble or float box that is still on screen away (game over); its interval stays.
void RemoveBubbleBox();
void RemoveFloatBox();

/// Registers LumoPopupBoxView, LumoBubbleBoxView and LumoFloatBoxView with the prefab loader.
void RegisterBoxComponents();

}  // namespace sdk
