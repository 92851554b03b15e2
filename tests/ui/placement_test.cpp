/*
 * Checks the engine's placements against a plain recalculation after each step in a series of
 * edits to one small tree. FromScratch is the yardstick: it reads only the public fields and local
 * values, and keeps nothing between calls. After each edit every object below the canvas is
 * compared by rect, by transformed points and by world position, so a result left over from the
 * step before shows up as a difference.
 */
#include <functional>

#include "engine/ui/rect_placement.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Placements : public UiTest {};

// The rect and world matrix worked out from the fields, walking up to the root every time.
Placement FromScratch(const Transform& t) {
    // The recursion ends at the root, which is placed against a default Placement.
    Placement above = t.parent() ? FromScratch(*t.parent()) : Placement{};
    Placement p;
    Vec2 local = t.localPosition();
    if (auto* rt = dynamic_cast<const RectTransform*>(&t)) {
        const Rect& pr = above.rect;
        // Size is the parent's share between the anchors plus sizeDelta. If a is 600 wide, b with
        // anchors 0.25 to 0.75 and a sizeDelta of 50 is 600 * 0.5 + 50 = 350 wide.
        Vec2 size{pr.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                  pr.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        // The rect is relative to the pivot, which is the local origin: 600 wide with pivot 0.2
        // starts at x = -120.
        p.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        Vec2 a{Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x),
               Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y)};
        // For a rect the position follows from the anchors, replacing the localPosition read
        // above. The reference point lies between the anchors in proportion to the pivot.
        local = Vec2{pr.x + pr.width * a.x, pr.y + pr.height * a.y} + rt->anchoredPosition;
    }
    Affine2 m = Affine2::TRS(local, t.localRotation(), t.localScale());
    // The parent's matrix goes on the left, so a point passes through the object's own transform
    // first.
    p.localToWorld = t.parent() ? above.localToWorld * m : m;
    return p;
}

// Cached placements must follow every kind of change above an object: public rect fields, setters,
// reparenting, and the canvas size.
TEST_F(Placements, CachedPlacementFollowsChangesOfTheObjectAndAnyParent) {
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    GameObject* a = MakeRect("a", c->transform(), {30, -40}, {-100, -200});
    a->rectTransform()->anchorMin = {0, 0};
    a->rectTransform()->anchorMax = {1, 1};
    a->rectTransform()->pivot = {0.2f, 0.7f};
    a->transform()->SetLocalRotation(15);
    GameObject* b = MakeRect("b", a->transform(), {5, 6}, {50, 20});
    b->rectTransform()->anchorMin = {0.25f, 0};
    b->rectTransform()->anchorMax = {0.75f, 0.5f};
    // Uneven and mirrored scale under a rotated parent makes the order of the matrix steps matter;
    // with even scales some mix-ups would cancel out.
    b->transform()->SetLocalScale({1.5f, -0.5f});
    GameObject* plain = GameObject::Create("plain", b->transform(), false);
    plain->transform()->SetLocalPosition({7, 8});
    GameObject* d = MakeRect("d", plain->transform(), {3, 4}, {10, 10});
    GameObject* e = MakeRect("e", a->transform(), {-8, 2}, {30, 30});
    e->rectTransform()->anchorMin = {0, 0};
    e->rectTransform()->anchorMax = {1, 0};

    // The edits run in this order on the same objects and are not undone. The last one relies on
    // the two before it: d and plain hang under e by then, so moving e's anchor must reach them.
    // The first changes nothing and checks the starting state.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"canvas size",
         [&] {
             c->rectTransform()->sizeDelta = {700, 1300};
         }},
        {"anchored position above", [&] { a->rectTransform()->anchoredPosition.x += 12; }},
        {"pivot above",
         [&] {
             a->rectTransform()->pivot = {0.5f, 0.1f};
         }},
        {"rotation above", [&] { a->transform()->SetLocalRotation(-30); }},
        {"scale of the plain parent", [&] { plain->transform()->SetLocalScale(2); }},
        {"world position",
         [&] {
             // FromScratch sees only fields, so a setter that takes a world position has to leave
             // its result in them.
             d->transform()->SetPosition({1, 2});
         }},
        {"size",
         [&] {
             b->rectTransform()->SetSize({80, 40});
         }},
        {"reparent keeping world", [&] { d->transform()->SetParent(e->transform(), true); }},
        {"reparent keeping local", [&] { plain->transform()->SetParent(e->transform(), false); }},
        {"anchor of the new parent", [&] { e->rectTransform()->anchorMax.y = 1; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (GameObject* go : {a, b, plain, d, e}) {
            Placement want = FromScratch(*go->transform()), got = PlaceFromRoot(*go->transform());
            EXPECT_NEAR(got.rect.x, want.rect.x, 1e-3f) << what << ": " << go->name();
            EXPECT_NEAR(got.rect.y, want.rect.y, 1e-3f) << what << ": " << go->name();
            EXPECT_NEAR(got.rect.width, want.rect.width, 1e-3f) << what << ": " << go->name();
            EXPECT_NEAR(got.rect.height, want.rect.height, 1e-3f) << what << ": " << go->name();
            // Three points that are not on one line pin down an affine map completely; the origin
            // alone would show only a wrong translation.
            for (Vec2 q : {Vec2{0, 0}, Vec2{10, -20}, Vec2{-33, 44}}) {
                Vec2 w = want.localToWorld.Apply(q), g = go->transform()->TransformPoint(q);
                EXPECT_NEAR(g.x, w.x, 1e-3f) << what << ": " << go->name();
                EXPECT_NEAR(g.y, w.y, 1e-3f) << what << ": " << go->name();
            }
            Vec2 pos = go->transform()->position(), wantPos = want.localToWorld.Apply({0, 0});
            EXPECT_NEAR(pos.x, wantPos.x, 1e-3f) << what << ": " << go->name();
            EXPECT_NEAR(pos.y, wantPos.y, 1e-3f) << what << ": " << go->name();
        }
    }
}

}  // namespace
}  // namespace uitest
