// One entry of the level table.
#pragma once
#include <memory>
#include <string>
#include <vector>

/// A level's definition; copies are shallow (proportions are shared until replaced).
struct LevelData {
    std::string name;        // editor label
    int level = 0;           // number shown to the player, 1-based
    int score = 0;           // cumulative goal that scoreTemp must reach
    int bgIndex = 0;         // background sprite of the play screen
    int bubbleIndex = 0;     // bubble skin of the play screen
    bool random = true;      // deal colours at random over the play screen's own layout
    std::string bubbleRoot;  // prefab path of the ready-made layout when random is false
    /// Bubbles per colour id; shared by copies, so change it by assigning a new array.
    std::shared_ptr<const std::vector<int>> proportions = std::make_shared<const std::vector<int>>();

    /// The shallow copy the play screen works on.
    LevelData Clone() const { return *this; }
};
