#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/board/bubble.h"
#include "game/board/group_search.h"
#include "game_fixture.h"

namespace {

// Bubbles of radius 0.33 on a row spacing of 0.66 touch their neighbours; the search radius of
// 0.4 reaches a neighbour's collider (0.4 + 0.33 > 0.66) but not the one after it.
constexpr float kRadius = 0.33f;
constexpr float kSpacing = 0.66f;

class GroupSearchTest : public GameFixture {
protected:
    Bubble* Make(int id, engine::Vec2 pos, bool gravity = false) {
        auto* go = engine::GameObject::Create("bubble" + std::to_string(bubbles.size()));
        go->transform()->SetPosition(pos);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        if (!gravity) body->SetBodyType(engine::RigidbodyType2D::Static);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
        auto* b = go->AddComponent<Bubble>();
        b->id = id;
        bubbles.push_back(b);
        return b;
    }
    /// Lays out rows of colour ids (row 0 at the top) on a square grid.
    void Grid(const std::vector<std::vector<int>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] >= 0) Make(rows[r][c], {float(c) * kSpacing, -float(r) * kSpacing});
        engine::Physics2D::SyncTransforms();
    }
    std::vector<Bubble*> GroupOf(Bubble* b) {
        std::vector<Bubble*> list;
        b->ForeachColliders(b->transform(), list);
        return list;
    }
    std::vector<Bubble*> bubbles;
};

TEST_F(GroupSearchTest, FindsTouchingSameColourThroughOthersAndStopsAtOtherColours) {
    Grid({
        {0, 0, 1, 0},
        {1, 0, 1, 0},
        {1, 0, 0, 0},
        {2, 1, 1, 2},
    });
    // The zeros form one snake around the ones: 0,1 / 1,1 / 2,1 2,2 2,3 / 1,3 / 0,3.
    auto group = GroupOf(bubbles[0]);
    EXPECT_EQ(group.size(), 8u);
    for (Bubble* b : group) EXPECT_EQ(b->id, 0);
    EXPECT_EQ(std::count(group.begin(), group.end(), bubbles[0]), 1)
        << "a search with an empty list finds the tapped bubble too, once";
    // The ones at (0,2) and (1,2) are a pair; (1,0) and (2,0) another; the bottom pair (3,1)(3,2).
    EXPECT_EQ(GroupOf(bubbles[2]).size(), 2u);
    EXPECT_EQ(GroupOf(bubbles[4]).size(), 2u);
    EXPECT_EQ(GroupOf(bubbles[13]).size(), 2u);
    EXPECT_EQ(GroupOf(bubbles[12]).size(), 1u) << "a lone bubble finds only itself";
}

TEST_F(GroupSearchTest, ColourAndRadiusAreTheStartingBubbles) {
    Grid({{3, 3, 3}});
    // A wider radius on a middle bubble does not change what the others see.
    bubbles[0]->checkrotateDistance = 0.2f;  // 0.2 + 0.33 < 0.66: the neighbour is out of reach
    EXPECT_EQ(GroupOf(bubbles[0]).size(), 1u);
    EXPECT_EQ(GroupOf(bubbles[1]).size(), 3u);
    // A list that already holds a bubble is extended, never duplicated.
    std::vector<Bubble*> list{bubbles[1]};
    bubbles[1]->ForeachColliders(bubbles[1]->transform(), list);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(GroupSearchTest, TwentyBubbleGroupIsFoundWhole) {
    std::vector<std::vector<int>> rows(4, std::vector<int>(5, 1));
    Grid(rows);
    EXPECT_EQ(GroupOf(bubbles[7]).size(), 20u);
}

TEST_F(GroupSearchTest, ColliderGrowsFromItsTimeUntilTheFinalRadius) {
    Bubble* b = Make(0, {0, 0});
    b->radius = {0.30f, 0.3004f};
    b->delta = 0.0001f;
    b->delay = 1;
    auto* circle = b->gameObject()->GetComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.30f);
    Step(1);  // Start: time = now + delay
    EXPECT_EQ(b->circle, circle);
    Step(55);
    EXPECT_FLOAT_EQ(circle->radius(), 0.30f) << "no growth before the delay";
    Step(20);
    EXPECT_GE(b->radius.x, b->radius.y);
    EXPECT_LT(b->radius.x, b->radius.y + b->delta) << "it stops within one step of the final radius";
    EXPECT_NEAR(circle->radius(), b->radius.x, 1e-6f);
    float grown = b->radius.x;
    Step(30);
    EXPECT_FLOAT_EQ(b->radius.x, grown) << "growth stops at the final radius";

    Bubble* full = Make(0, {3, 0});
    full->radius = {0.5f, 0.4f};  // already at (beyond) its final size
    auto* fullCircle = full->gameObject()->GetComponent<engine::CircleCollider2D>();
    Step(120);
    EXPECT_FLOAT_EQ(fullCircle->radius(), kRadius)
        << "a bubble with radius.x >= radius.y never touches its collider";
}

}  // namespace
