#include "engine/ui/rect_placement.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class Placements : public UiTest {};

// The canvas walk computes rects and matrices top-down; they must equal the RectTransform's own.
TEST_F(Placements, TopDownPlacementMatchesRectTransform) {
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    GameObject* a = MakeRect("a", c->transform(), {30, -40}, {-100, -200});
    a->rectTransform()->anchorMin = {0, 0};
    a->rectTransform()->anchorMax = {1, 1};
    a->rectTransform()->pivot = {0.2f, 0.7f};
    a->transform()->SetLocalRotation(15);
    GameObject* b = MakeRect("b", a->transform(), {5, 6}, {50, 20});
    b->rectTransform()->anchorMin = {0.25f, 0};
    b->rectTransform()->anchorMax = {0.75f, 0.5f};
    b->transform()->SetLocalScale({1.5f, -0.5f});
    GameObject* plain = GameObject::Create("plain", b->transform(), false);
    plain->transform()->SetLocalPosition({7, 8});
    GameObject* d = MakeRect("d", plain->transform(), {3, 4}, {10, 10});
    for (GameObject* go : {a, b, plain, d}) {
        Placement p = PlaceFromRoot(*go->transform());
        if (auto* rt = go->rectTransform()) {
            Rect r = rt->rect();
            EXPECT_NEAR(p.rect.x, r.x, 1e-3f) << go->name();
            EXPECT_NEAR(p.rect.y, r.y, 1e-3f) << go->name();
            EXPECT_NEAR(p.rect.width, r.width, 1e-3f) << go->name();
            EXPECT_NEAR(p.rect.height, r.height, 1e-3f) << go->name();
        }
        for (Vec2 q : {Vec2{0, 0}, Vec2{10, -20}, Vec2{-33, 44}}) {
            Vec2 want = go->transform()->TransformPoint(q), got = p.localToWorld.Apply(q);
            EXPECT_NEAR(got.x, want.x, 1e-4f) << go->name();
            EXPECT_NEAR(got.y, want.y, 1e-4f) << go->name();
        }
    }
}

}  // namespace
}  // namespace uitest
