// One row of the play screen's effect table: what a tap on a group of a given size plays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
}

/// Feedback for groups of at least numberHit bubbles; copied into each popped bubble.
struct BubbleEffect {
    std::string name;                               // editor label
    int numberHit = 0;                              // smallest group size this row applies to
    std::shared_ptr<engine::AudioClip> clip;        // each bubble's sound as it vanishes
    std::shared_ptr<engine::AudioClip> effectClip;  // played once when the tap is handled
    engine::Ref<engine::GameObject> effectObject;   // activated when the tap is handled (praise banner)
    bool remove = true;                             // false: feedback only, nothing pops
    int score = 0;                                  // the group's points, set per tap
    std::string animClip;                           // character animation state, or empty

    /// The shallow copy a tap hands to its bubbles.
    BubbleEffect Clone() const { return *this; }
};

/// Index of the row for a group of n: walking from the last row to the first, the first with
/// numberHit <= n; -1 when none applies (the table is ordered by rising group size).
int FindBubbleEffect(const std::vector<BubbleEffect>& table, int n);
