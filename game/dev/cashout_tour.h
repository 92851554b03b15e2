// The screen tour's part for cashing out: the withdrawal page a tap on the cash counter opens (the rate
// prompt, shown once a day, is shot by the guides' part).
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Reaches each cash-out screen from the play screen, as a player does, and shoots it.
engine::Task CashoutTour(TourSteps& t);
