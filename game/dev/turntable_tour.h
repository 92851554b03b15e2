// The screen tour's part for the games of chance: the prize wheel from the play screen's entrance
// (open, turning, stopped on its prize, no spins left today) and the scratch card with no cards left.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens the wheel and the scratch card in turn and writes their shots through the tour's steps.
engine::Task TurntableTour(TourSteps& t);
