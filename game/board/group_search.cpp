/*
 * Collects a colour group by recursing from bubble to bubble, with the caller's list doubling as
 * the record of those visited.
 */
#include "game/board/group_search.h"

#include <algorithm>
#include <deque>

#include "game/board/bubble.h"

namespace {

// One overlap result list per recursion depth, kept between searches.
std::deque<std::vector<Bubble*>>& Scratch() {
    // Deeper calls add entries while outer ones still loop over theirs. A deque keeps those
    // references valid when it grows at the end, which a vector would not.
    static std::deque<std::vector<Bubble*>> scratch;
    return scratch;
}

void Search(const Bubble& origin, engine::Vec2 around, BubbleNeighbours& neighbours,
            std::vector<Bubble*>& list, size_t depth) {
    auto& scratch = Scratch();
    if (scratch.size() <= depth) scratch.emplace_back();
    std::vector<Bubble*>& hits = scratch[depth];
    hits.clear();
    neighbours.Overlapping(around, origin.checkrotateDistance, hits);
    for (size_t i = 0; i < hits.size(); ++i) {
        Bubble* b = hits[i];
        if (!b || b->id != origin.id) continue;
        // Touching bubbles find each other, so without this test the recursion would not end.
        if (std::find(list.begin(), list.end(), b) != list.end()) continue;
        list.push_back(b);
        Search(origin, b->transform()->position(), neighbours, list, depth + 1);
    }
}

}  // namespace

void SearchGroup(const Bubble& origin, engine::Vec2 around, BubbleNeighbours& neighbours,
                 std::vector<Bubble*>& list) {
    Search(origin, around, neighbours, list, 0);
}
