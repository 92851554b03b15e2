// The screen tour's part for the daily features: the achievement bar opening a box, the sign-in (today open,
// today claimed, the seventh day) and the offline box (three gifts, one opened).
#pragma once
#include <string>

#include "engine/core/task.h"

/// Opens each daily screen in turn and writes its screenshots into folder.
engine::Task DailyTour(std::string folder);
