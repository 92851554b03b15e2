// The screen tour's part for cashing out: the withdrawal page a tap on the cash counter opens and the
// rate prompt.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Reaches each cash-out screen from the play screen, as a player does, and shoots it.
engine::Task CashoutTour(TourSteps& t);
