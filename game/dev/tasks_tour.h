// The screen tour's part for the daily task (its guide, the task list, an empty list) and the
// new-user envelope (the reward and the gift box).
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens each screen in turn and shoots it through the tour's steps.
engine::Task TasksTour(TourSteps& t);
