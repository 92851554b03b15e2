// Tweens against the stepped clock: timing, delays, eases, loops, control, callbacks, targets.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tween_fixture.h"

using namespace engine;

// Checks tweens by running a counted number of frames and comparing the target with a value worked
// out by hand: at 1/60 s a frame, 30 frames are 0.5 s. A shortcut such as DOMoveX starts a tween
// and returns a handle, and options chained on it are in place before the first frame runs. Linear
// eases make the expected value a plain fraction of the way. Later checks use the handle, or the
// static Tweens calls, to see whether a tween is still playing, kept or gone.
TEST_F(TweenTest, MoveFollowsTheClockAndCompletesOnce) {
    auto* go = Object();
    int completes = 0;
    Tween t = DOMoveX(go->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsPlaying());
    Frames(15);
    EXPECT_NEAR(go->transform()->position().x, 2.5f, 1e-4f);
    // 15 + 44 = 59 frames, one short of the end: x is 10 * 59/60 = 59/6, and the completion
    // callback must not have run yet.
    Frames(44);
    EXPECT_NEAR(go->transform()->position().x, 59 / 6.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());  // finished and auto-killed
    Frames(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
    auto* go = Object();
    DOLocalMove(go->transform(), {0, 10}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(go->transform()->localPosition(), (Vec2{0, 0}));
    go->transform()->SetLocalPosition({4, 0});  // moved by code while waiting
    Frames(15);                                 // the delay is over, nothing played yet
    EXPECT_NEAR(go->transform()->localPosition().x, 4, 1e-4f);
    Frames(15);
    // Halfway from the x of 4 set during the delay to 0 gives 2. Had the start been read when the
    // tween was made, x would have stayed at 0 here.
    EXPECT_NEAR(go->transform()->localPosition().x, 2, 1e-3f);
    EXPECT_NEAR(go->transform()->localPosition().y, 5, 1e-3f);
    Frames(15);
    EXPECT_EQ(go->transform()->localPosition(), (Vec2{0, 10}));
}

TEST_F(TweenTest, EasesShapeTheTimeline) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InCubic, 0.125f},
                          {Ease::OutCubic, 0.875f},
                          {Ease::OutQuart, 0.9375f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        // A new object for each case starts from x = 0, and destroying it at the end keeps one
        // case's tween out of the next.
        auto* go = Object();
        DOMoveX(go->transform(), 1, 1).SetEase(c.ease);
        Frames(30);
        EXPECT_NEAR(go->transform()->position().x, c.atHalf, 1e-3f);
        DestroyImmediate(go);
    }
    // Without SetEase a tween takes the default ease.
    auto* go = Object();
    DOMoveX(go->transform(), 1, 1);
    Frames(30);
    // The expected value is computed from the default ease itself, so this holds whichever ease
    // that is.
    EXPECT_NEAR(go->transform()->position().x, EaseValue(Tweens::defaultEase, 0.5f), 1e-3f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at75, at125, atEnd;  // x at 0.75 s, 1.25 s and after both loops of 1 s
    };
    // At 1.25 s each tween is a quarter into its second loop: Restart is at 0.25 again, Yoyo is
    // coming back at 1 - 0.25, and Incremental adds to the first loop's end, 1 + 0.25.
    const Case cases[] = {{LoopType::Restart, 0.75f, 0.25f, 1.0f},
                          {LoopType::Yoyo, 0.75f, 0.75f, 0.0f},
                          {LoopType::Incremental, 0.75f, 1.25f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto* go = Object();
        int steps = 0;
        DOMoveX(go->transform(), 1, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] {
            ++steps;
        });
        Frames(45);
        EXPECT_NEAR(go->transform()->position().x, c.at75, 1e-3f);
        Frames(30);
        EXPECT_NEAR(go->transform()->position().x, c.at125, 1e-3f);
        // 45 + 30 + 60 frames are 2.25 s, past the 2 s of both loops, so this also shows that the
        // end value stays and no third step is counted.
        Frames(60);
        EXPECT_NEAR(go->transform()->position().x, c.atEnd, 1e-4f);
        EXPECT_EQ(steps, 2);
        DestroyImmediate(go);
    }
}

TEST_F(TweenTest, EndlessPulseKeepsGoingAndCannotComplete) {
    auto* hand = Object("hand");
    Tween t = DOScale(hand->transform(), 0.75f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(48);  // one pass: at 0.75
    EXPECT_NEAR(hand->transform()->localScale().x, 0.75f, 1e-3f);
    Frames(48);  // back: at 1
    EXPECT_NEAR(hand->transform()->localScale().x, 1.0f, 1e-3f);
    // 10 s more is 12.5 passes of 0.8 s, so the tween is well beyond any single loop and must
    // still be playing.
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    t.Complete();  // refused with a warning
    EXPECT_TRUE(t.IsActive());
    // With loops counted, an endless tween has no length and reports -1; passing false asks for
    // one pass only.
    EXPECT_EQ(t.Duration(), -1);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.8f);
}

TEST_F(TweenTest, TweensDieWithTheirTargets) {
    auto* go = Object();
    bool killed = false;
    Tween t = DOMove(go->transform(), {5, 5}, 1).OnKill([&] { killed = true; });
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    DestroyImmediate(go);
    Frames(1);  // the setter is never called on the dead transform
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);

    auto* a = Object("a");
    Tween moveA = DOMoveX(a->transform(), 3, 1).SetEase(Ease::Linear);
    Tween scaleA = DOScale(a->transform(), 2, 1);
    Tween ided = Tweens::Float(0, 1, 1, [](float) {}).SetId(7);
    int done = 0;
    moveA.OnComplete([&] { ++done; });
    Frames(10);
    // The count covers the move and the scale but not the float tween, which has no link to this
    // transform and is killed by its id below. Passing true completes them, so the OnComplete
    // added later through the handle runs too.
    EXPECT_EQ(DOKill(a->transform(), true), 2);  // both jump to their ends first
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 3);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(ided.IsActive());
    EXPECT_EQ(DOKill(a->transform()), 0);
}

TEST_F(TweenTest, PauseRestartGotoAndKeptTweens) {
    auto* go = Object();
    Tween t = DOMoveX(go->transform(), 6, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(30);
    t.Pause();
    // These 30 frames must add nothing: x stays at 3, and the 30 frames after Play cover the
    // remaining half.
    Frames(30);
    EXPECT_NEAR(go->transform()->position().x, 3, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(30);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 6);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off

    t.Restart();
    // Restart puts the start value back at once, with no frame run in between.
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0);
    Frames(15);
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-3f);
    // Goto also applies its value without a frame: 0.75 of the way to 6 is 4.5.
    t.Goto(0.75f);
    EXPECT_NEAR(go->transform()->position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-6f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    auto* a = Object("a");
    auto* b = Object("b");
    DOMoveX(a->transform(), 1, 1).SetEase(Ease::Linear);
    DOMoveX(b->transform(), 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The scale is process-wide and stays at 0 until TearDown sets it back to 1.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0);
    EXPECT_NEAR(b->transform()->position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWholeTurn) {
    // A wheel stopping on slice 1 of 8: -45 - 1440 degrees.
    auto* fast = Object("fast");
    auto* turns = Object("turns");
    DOLocalRotate(fast->transform(), -1485, 1).SetEase(Ease::Linear);
    DOLocalRotate(turns->transform(), -1485, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(30);
    // -1485 is -45 less four whole turns. The default mode drops the turns and is halfway to -45,
    // while FastBeyond360 keeps them and is halfway to -1485.
    EXPECT_NEAR(fast->transform()->localRotation(), -22.5f, 1e-3f);
    EXPECT_NEAR(turns->transform()->localRotation(), -742.5f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(fast->transform()->localRotation(), -45, 1e-3f);
    EXPECT_NEAR(turns->transform()->localRotation(), -1485, 1e-3f);

    auto* wrap = Object("wrap");
    wrap->transform()->SetLocalRotation(10);
    DOLocalRotate(wrap->transform(), 350, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(wrap->transform()->localRotation(), 0, 1e-3f);  // through 0, not through 180
}

TEST_F(TweenTest, FadeAndColourOnAnythingWithAColour) {
    // Implementing ITweenColor is all a component needs for DOFade and DOColor, which read and
    // write the colour through these two methods.
    struct Tint : Component, ITweenColor {
        Color c = Color::White();
        Color TweenColor() const override { return c; }
        void SetTweenColor(const Color& v) override { c = v; }
    };
    auto* go = Object();
    auto* tint = go->AddComponent<Tint>();
    auto* sprite = go->AddComponent<SpriteRenderer>();
    tint->c = {1, 1, 1, 0};
    DOFade(tint, 1, 0.5f).SetEase(Ease::Linear);
    DOColor(sprite, Color::Hex(0xFFBD00), 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tint->c.a, 0.5f, 1e-3f);
    // Blue goes from white's 1 to the 0 of FFBD00, so it is at 0.5 halfway.
    EXPECT_NEAR(sprite->color.b, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(tint->c.a, 1);
    EXPECT_EQ(sprite->color, Color::Hex(0xFFBD00));
    // The colour tween targets the component, so killing by it works.
    DOFade(sprite, 0, 1);
    // The finished colour tween on this sprite no longer counts, which leaves just the new fade.
    EXPECT_EQ(DOKill(sprite), 1);
}

TEST_F(TweenTest, NumberTweensCountUp) {
    double shown = 120;
    std::vector<double> seen;
    Tweens::To([&] { return shown; }, [&](double v) { shown = v, seen.push_back(v); }, 150.0, 1.5f);
    Frames(90);
    EXPECT_DOUBLE_EQ(shown, 150);
    // One setter call per frame over 1.5 s makes 90 values, and each must be larger than the one
    // before.
    ASSERT_EQ(seen.size(), 90u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

    // Float counters and fixed-start counters read the same way.
    float coin = 10;
    Tweens::To([&] { return coin; }, [&](float v) { coin = v; }, 20.0f, 0.5f).SetEase(Ease::Linear);
    float fixed = -1;
    // Float starts from its given 0, not from the variable's -1, so halfway to 4 is 2. The To call
    // above reads its start of 10 through the getter instead.
    Tweens::Float(0, 4, 0.5f, [&](float v) { fixed = v; }).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(coin, 15, 1e-3f);
    EXPECT_NEAR(fixed, 2, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    auto* a = Object("a");
    auto* b = Object("b");
    Tween other = DOMoveX(b->transform(), 10, 2);
    Tween follow;
    // The callback runs while the engine is advancing tweens, so killing one and creating another
    // here must not disturb that pass.
    DOMoveX(a->transform(), 1, 0.5f).OnComplete([&] {
        other.Kill();
        follow = DOMoveY(a->transform(), 1, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(follow.IsActive());
    float bx = b->transform()->position().x;
    Frames(15);
    EXPECT_EQ(b->transform()->position().x, bx);
    // 15 of 30 frames give 0.5, so the new tween must not advance in the frame that created it;
    // one extra step would give about 0.533.
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tween t = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // 29 frames are just short of 0.5 s, so the call must wait for the 30th.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(30);
    EXPECT_EQ(calls, 1);
}
