// The screen tour's part for the invite task: its screen with the sample friends of a fresh
// database, and the same screen for a player who has invited nobody yet.
#pragma once
#include "engine/core/task.h"

class TourSteps;

/// Opens the invite task for the tour's player, then for a second player without friends.
engine::Task SocialTour(TourSteps& t);
