/*
 * Builds small object trees and checks what they report: sibling order, lookup, world placement,
 * rect layout and weak handles. Objects are made through GameObject::Create inside the engine that
 * EngineTest sets up, then read back through their transforms. No frame is run, so each result
 * must hold as soon as the call returns.
 */
#include "engine/core/game_object.h"
#include "test_support.h"

using namespace engine;

namespace {

class HierarchyTest : public EngineTest {};

// Joins child names in sibling order, so one string comparison checks the whole order.
std::string Names(Transform* parent) {
    std::string s;
    for (Transform* c : parent->children()) s += c->gameObject()->name();
    return s;
}

TEST_F(HierarchyTest, SiblingOrder) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::Create(n, root->transform());
    Transform* b = root->transform()->Find("b");
    b->SetAsLastSibling();
    EXPECT_EQ(Names(root->transform()), "acdb");
    b->SetAsFirstSibling();
    EXPECT_EQ(Names(root->transform()), "bacd");
    // The index counts places with b taken out: "bacd" becomes "acd", and b goes in at 2, giving
    // "acbd".
    b->SetSiblingIndex(2);
    EXPECT_EQ(Names(root->transform()), "acbd");
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    b->SetSiblingIndex(1000);  // clamps like a "move to top" request
    EXPECT_EQ(Names(root->transform()), "acdb");
}

TEST_F(HierarchyTest, FindByNameAndPath) {
    GameObject* top = GameObject::Create("top");
    GameObject* ach = GameObject::Create("UIAchievement", top->transform());
    GameObject::Create("bar", ach->transform());
    EXPECT_EQ(GameObject::Find("top/UIAchievement"), ach);
    EXPECT_EQ(GameObject::Find("UIAchievement"), ach);
    EXPECT_EQ(top->transform()->Find("UIAchievement/bar")->gameObject()->name(), "bar");
    EXPECT_EQ(GameObject::Find("top/missing"), nullptr);
    ach->SetActive(false);
    EXPECT_EQ(GameObject::Find("UIAchievement"), nullptr) << "Find sees active objects only";
    EXPECT_NE(top->transform()->Find("UIAchievement"), nullptr) << "Transform.Find sees inactive ones";
}

TEST_F(HierarchyTest, WorldPlacementThroughParentsAndReparenting) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale(2);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and lands at (10, 2).
    Vec2 w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);

    GameObject* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({-5, -5});
    // With true the world position is kept, so the local one is recomputed: (10, 2) minus (-5, -5)
    // is (15, 7).
    child->transform()->SetParent(other->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->localPosition().x, 15, 1e-4) << "local placement kept";
}

TEST_F(HierarchyTest, RectTransformAnchorsAndCorners) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    auto* crt = canvas->rectTransform();
    crt->sizeDelta = {1080, 1920};
    GameObject* bar = GameObject::Create("bar", canvas->transform(), true);
    auto* rt = bar->rectTransform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-96, 200};
    rt->anchoredPosition = {0, -48};
    // The anchors span the canvas width, so sizeDelta adds to it: 1080 - 96 = 984. Vertically they
    // coincide, so the height is the plain 200.
    EXPECT_EQ(rt->size(), (Vec2{984, 200}));
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // The canvas is centred on the origin, so its top edge is at 960. Corner 0 is bottom left and
    // corner 2 is top right.
    EXPECT_NEAR(c[0].x, -492, 1e-3);
    EXPECT_NEAR(c[0].y, 960 - 48 - 200, 1e-3);
    EXPECT_NEAR(c[2].x, 492, 1e-3);
    EXPECT_NEAR(c[2].y, 960 - 48, 1e-3);
    // Setting the position moves the anchored position, not the anchors.
    rt->SetPosition({10, 0});
    EXPECT_NEAR(rt->anchoredPosition.x, 10, 1e-3);
    // The anchor point lies on the top edge at y = 960, so a pivot at world y = 0 is 960 below it.
    EXPECT_NEAR(rt->anchoredPosition.y, -960, 1e-3);

    GameObject* fill = GameObject::Create("fill", bar->transform(), true);
    // Insets run left, bottom, right, top: the width loses 10 + 30 and the height 20 + 40.
    fill->rectTransform()->Stretch(10, 20, 30, 40);
    Rect r = fill->rectTransform()->rect();
    EXPECT_NEAR(r.width, 984 - 40, 1e-3);
    EXPECT_NEAR(r.height, 200 - 60, 1e-3);
    Vec2 fc[4];
    // SetPosition moved the bar, so its corners must be read again before comparing.
    rt->GetWorldCorners(c);
    fill->rectTransform()->GetWorldCorners(fc);
    EXPECT_NEAR(fc[0].x, c[0].x + 10, 1e-3);
    EXPECT_NEAR(fc[0].y, c[0].y + 20, 1e-3);
}

TEST_F(HierarchyTest, HandlesTellWhenTheirObjectDied) {
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> a(go);
    Ref<Transform> t(go->transform());
    EXPECT_TRUE(a && t);
    DestroyImmediate(go);
    EXPECT_FALSE(a);
    EXPECT_FALSE(t);
    EXPECT_EQ(a.get(), nullptr);
    Ref<GameObject> none;
    EXPECT_FALSE(none);
}

}  // namespace
