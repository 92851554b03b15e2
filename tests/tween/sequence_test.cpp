// Sequences: placement on the timeline, start values read on arrival, calls, loops, nesting.
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;

TEST_F(TweenTest, BurstSequenceScalesThroughItsSteps) {
    // The popup box burst: 1.05 in 0.2 s, 0.7 in 0.3 s, 1.2 in 0.3 s, then a call.
    auto* box = Object("box");
    Transform* t = box->transform();
    int settled = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(DOScale(t, 1.05f, 0.2f).SetEase(Ease::Linear))
        .Append(DOScale(t, 0.7f, 0.3f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++settled; });
    EXPECT_NEAR(s.Duration(), 0.8f, 1e-6f);
    Frames(6);  // 0.1 s
    EXPECT_NEAR(t->localScale().x, 1.025f, 1e-3f);
    Frames(15);  // 0.35 s: halfway from 1.05 (read on arrival) to 0.7
    EXPECT_NEAR(t->localScale().x, 0.875f, 1e-3f);
    Frames(18);  // 0.65 s
    EXPECT_NEAR(t->localScale().x, 0.95f, 1e-3f);
    EXPECT_EQ(settled, 0);
    Frames(9);  // 0.8 s
    EXPECT_FLOAT_EQ(t->localScale().x, 1.2f);
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(s.IsActive());
    Frames(10);
    EXPECT_EQ(settled, 1);
}

TEST_F(TweenTest, JoinInsertIntervalPrependAndCallbackOrder) {
    auto* go = Object();
    Transform* t = go->transform();
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    s.Append(DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Join(DOScale(t, 3, 0.25f).SetEase(Ease::Linear))  // starts with the move
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Insert(0.1f, Tweens::DelayedCall(0, [] {}))  // a zero-length tween in the middle
        .InsertCallback(0.25f, [&] { log.push_back("at 0.25"); })
        .Prepend(DOMoveY(t, 2, 0.5f).SetEase(Ease::Linear))  // everything moves 0.5 s later
        .PrependInterval(0.5f);                              // and another 0.5 s
    EXPECT_NEAR(s.Duration(), 1.75f, 1e-5f);
    Frames(30);  // 0.5 s: only the wait so far
    EXPECT_EQ(t->position(), (Vec2{0, 0}));
    Frames(15);  // 0.75 s: the prepended move is halfway
    EXPECT_NEAR(t->position().y, 1, 1e-3f);
    EXPECT_EQ(t->position().x, 0);
    Frames(30);  // 1.25 s: move x at 0.25/0.5, scale done, the call at 0.25 fired
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(t->localScale().x, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.25"}));
    Frames(30);  // 1.75 s
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.25", "after interval"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, NestedTweensBelongToTheSequence) {
    auto* go = Object();
    Tween move = DOMoveX(go->transform(), 1, 1);
    Sequence s = Tweens::NewSequence();
    s.Append(move);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // only the sequence
    move.Pause();                         // refused: control the sequence
    Sequence other = Tweens::NewSequence();
    other.Append(move);  // refused: already nested
    EXPECT_NEAR(other.Duration(), 0, 1e-6f);
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    auto* a = Object("a");
    auto* b = Object("b");
    int calls = 0;
    auto build = [&](Transform* t, LoopType type) {
        Sequence s = Tweens::NewSequence();
        s.Append(DOMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
            .Append(DOMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++calls; });
        s.SetLoops(2, type);
        return s;
    };
    build(a->transform(), LoopType::Restart);
    build(b->transform(), LoopType::Yoyo);
    Frames(75);                                              // 1.25 s: second pass, 0.25 s in
    EXPECT_NEAR(a->transform()->position().x, 0.5f, 1e-3f);  // started over from the start values
    EXPECT_NEAR(a->transform()->position().y, 0, 1e-3f);
    EXPECT_NEAR(b->transform()->position().x, 1, 1e-3f);  // coming back: y first
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 1e-3f);
    Frames(45);
    EXPECT_EQ(a->transform()->position(), (Vec2{1, 1}));
    EXPECT_EQ(b->transform()->position(), (Vec2{0, 0}));
    EXPECT_EQ(calls, 3);  // twice for the restarting one, once (forwards) for the yoyo
}

TEST_F(TweenTest, BubbleAppearsWithJoinedColourScaleAndPath) {
    // After 0.5 s, for 0.5 s: fade in, scale 0.9 to 1, and up 20 and back along straight lines.
    struct Tint : Component, ITweenColor {
        Color c{1, 1, 1, 0};
        Color TweenColor() const override { return c; }
        void SetTweenColor(const Color& v) override { c = v; }
    };
    auto* bubble = Object("bubble");
    auto* tint = bubble->AddComponent<Tint>();
    Transform* box = bubble->transform();
    box->SetLocalPosition({100, 50});
    box->SetLocalScale(0.9f);
    Vec2 p = box->localPosition();
    bool done = false;
    Sequence s = Tweens::NewSequence();
    s.Append(DOColor(tint, Color::White(), 0.5f).SetEase(Ease::Linear))
        .Join(DOScale(box, 1, 0.5f).SetEase(Ease::Linear))
        .Join(DOLocalPath(box, {p, p + Vec2{0, 20}, p}, 0.5f, PathType::Linear).SetEase(Ease::Linear))
        .SetDelay(0.5f)
        .OnComplete([&] { done = true; });
    Frames(30);
    EXPECT_NEAR(tint->c.a, 0, 1e-5f);
    Frames(15);
    EXPECT_NEAR(tint->c.a, 0.5f, 1e-3f);
    EXPECT_NEAR(box->localScale().x, 0.95f, 1e-3f);
    EXPECT_NEAR(box->localPosition().y, 70, 1e-2f);  // at the top of the hop
    Frames(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(box->localPosition(), p);
    EXPECT_FLOAT_EQ(tint->c.a, 1);
}

TEST_F(TweenTest, ASequenceOutlivesATargetThatDies) {
    auto* a = Object("a");
    auto* b = Object("b");
    Sequence s = Tweens::NewSequence();
    s.Append(DOMoveX(a->transform(), 1, 0.5f).SetEase(Ease::Linear))
        .Join(DOMoveX(b->transform(), 1, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveY(a->transform(), 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(15);
    DestroyImmediate(b);  // its tween is skipped from now on, the rest plays on
    Frames(30);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-3f);
    s.Complete();
    EXPECT_EQ(a->transform()->position(), (Vec2{0, 0}));  // yoyo: back at the start
    EXPECT_FALSE(s.IsActive());
}
