// The screen tour's part for the daily features: the achievement bar opening a box, the sign-in (today open,
// today claimed, the seventh day) and the offline box (three gifts, one opened).
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens each daily screen in turn and shoots it; a screen that does not show fails the tour.
engine::Task DailyTour(TourSteps& t);
