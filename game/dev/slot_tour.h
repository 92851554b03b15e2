// The screen tour's part for the slot machine: opened through the facade, spinning, a won line, and
// the limit once the day's plays are used.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens the slot machine, plays it until a won line shows and then until no play is left today,
/// writing its shots; closes it again.
engine::Task SlotTour(TourSteps& t);
