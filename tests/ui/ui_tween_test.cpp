// Fades and colour tweens drive UI graphics and canvas groups, and die with them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using namespace engine;

TEST(UiTweenTest, FadeAndColourReachGraphicsAndGroups) {
    Time::UseSteppedClock();
    Engine eng;
    GameObject* go = GameObject::Create("panel", nullptr, true);
    auto* image = go->AddComponent<ui::Image>();
    auto* group = go->AddComponent<ui::CanvasGroup>();
    DOFade(group, 0, 0.5f).SetEase(Ease::Linear);
    DOColor(image, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i) eng.RunFrame();
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(image->color.g, 0.5f, 0.05f);
    for (int i = 0; i < 20; ++i) eng.RunFrame();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    DOFade(image, 0, 1);
    DestroyImmediate(go);
    for (int i = 0; i < 5; ++i) eng.RunFrame();  // the tween's target is gone: nothing runs on it
}
