/*
 * Deals colours by drawing bubble indices from a shrinking pool, so no bubble is coloured twice.
 */
#include "game/board/dealing.h"

#include "engine/platform/device.h"

std::vector<int> DealColourIds(int bubbleCount, const std::vector<int>& proportions) {
    // Starting from the leftover colour settles undealt bubbles: five bubbles with proportions 2
    // and 1 give two 0s, one 1 and two 4s.
    std::vector<int> ids(size_t(bubbleCount > 0 ? bubbleCount : 0), kLeftoverColour);
    std::vector<int> working(ids.size());
    for (size_t i = 0; i < working.size(); ++i) working[i] = int(i);
    for (size_t c = 0; c < proportions.size(); ++c) {
        for (int k = 0; k < proportions[c]; ++k) {
            if (working.empty()) break;
            int pick = engine::Random::Range(0, int(working.size()));
            ids[size_t(working[size_t(pick)])] = int(c);
            working.erase(working.begin() + pick);
        }
    }
    return ids;
}
