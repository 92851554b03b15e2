// The screen tour's part for the friends prize: the prize page, its withdrawal record (after one
// withdrawal where the country pays without a form), its rules, the leaderboard, and both empty.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens each friends prize screen in turn and shoots it; a screen that does not show fails the tour.
engine::Task FriendsTour(TourSteps& t);
