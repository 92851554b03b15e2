// The screen tour's part for the friends prize: the prize page, its withdrawal record (after one
// withdrawal where the country pays without a form), its rules, the leaderboard, and both empty.
#pragma once
#include <string>

#include "engine/core/task.h"

/// Opens each friends prize screen in turn and writes its screenshots into folder.
engine::Task FriendsTour(std::string folder);
