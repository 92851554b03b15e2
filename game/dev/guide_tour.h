// The guides for the testers' tools: a walker that does what an open guide asks (the how-to-play
// popup's button, the spotlit target), and the tour's walkthrough of the first-run guide with a
// `guide_*.png` shot of each step.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Taps what the guide on screen waits for (at most one tap every half second); true while a guide
/// is up, so the caller leaves the game alone.
bool WalkGuide();

/// From the first launch's menu: the spotlit play button, the how-to-play popup, the item tutorial,
/// the level 2 spotlight and the steps of levels 3 and 4; ends on a fresh level 1.
engine::Task GuideTour(TourSteps& t);
