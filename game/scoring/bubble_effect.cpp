/*
 * Picks the effect-table row that matches a tapped group's bubble count.
 */
#include "game/scoring/bubble_effect.h"

int FindBubbleEffect(const std::vector<BubbleEffect>& table, int n) {
    for (int i = int(table.size()) - 1; i >= 0; --i)
        if (table[size_t(i)].numberHit <= n) return i;
    return -1;
}
