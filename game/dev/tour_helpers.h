// What the screen tour's steps look at and do: is a screen up, a tap on a widget or an SDK screen's
// button, a finger stroke, a step that pokes until its screen shows. Shared by the tour's parts.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/task.h"
#include "engine/platform/input.h"
#include "game/dev/tour_steps.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

/// The component's object is active in the scene.
bool Shown(engine::Component* c);
/// The SDK screen of that snake-case name is up.
bool SdkShown(const char* name);
/// The play screen takes taps: no banner, no level end under way.
bool Playable();
/// A tap on the biggest group, as the bot plays.
void TapBestGroup();
/// A tap on a shown widget, as a player's.
void TapOn(engine::Component* widget);
/// A tap on the first of the named buttons an SDK screen has (its open button, for example).
void TapSdkButton(const char* screenName, std::initializer_list<const char*> buttons);
/// A part of a shown view by its path under the view's object, or null.
engine::GameObject* Part(const char* view, const char* path);
/// Pointer events handed to the input of the next frame.
std::vector<engine::PointerEvent>& PendingPointers();
/// A finger stroke in zigzag rows over a share (top to bottom, 0..1) of a widget.
engine::Task Scratch(engine::GameObject* cover, float from, float to);
/// Step options that run poke every `every` frames for at most `limit` frames.
StepOptions Poking(std::function<void()> poke, int every = 30, int limit = 60 * 30);
