// What the screen tour needs of the daily task and the new-user envelope: their openers and the
// states it photographs, so the tour stays outside the SDK.
#pragma once

namespace tasks_tour_steps {

/// Opens the daily task guide (the facade's once-per-run opener would refuse a second look).
void ShowDailyTaskGuide();
/// Shows the open daily task as it looks when the server sends no tasks; false when none is open.
bool ShowEmptyDailyTask();
/// Closes the daily task view.
void CloseDailyTask();
/// Shows the envelope's gift box for the amount last received; false before any amount.
bool ShowNoviceBox();
/// Closes the envelope's views.
void CloseNovice();

}  // namespace tasks_tour_steps
