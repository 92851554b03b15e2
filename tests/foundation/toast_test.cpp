/*
 * Shows toasts through the Toast channels and follows their position, alpha and lifetime frame by
 * frame. Toast::Init makes a named channel with a template whose objects come from SimplePool, and
 * ShowToast puts one into the channel's queue until its time ends and the object returns to the
 * pool. Stacked toasts influence each other: earlier ones move up, and the number already queued
 * lengthens a new one's stay. The fixture has to supply the template, the overlay and the Timer
 * host before Init.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "foundation/pool/simple_pool.h"
#include "foundation/toast/toast.h"
#include "foundation/toast/toast_item.h"
#include "foundation/util/timer.h"
#include "tests/foundation/engine_fixture.h"

using foundation::Toast;
using foundation::ToastItem;
using foundation::ToastModule;

namespace {

class Host : public engine::Component {};

class ToastTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered before any prefab is built, since the JSON names its components by type.
        engine::ui::RegisterUiComponents();
        // Init is given no template of its own below and so loads this one; its height of 120 is
        // the distance by which older toasts move up.
        WriteResource("Prefabs/UI/Toast.json", R"({"name": "Toast", "rect": {"size": [600, 120]},
            "children": [{"name": "bg", "components": [{"type": "Image", "color": "#202020"}],
                          "children": [{"name": "text", "components": [{"type": "Text"}]}]}]})");
        overlay = engine::GameObject::Create("GameUtil", nullptr, true);
        foundation::Timer::Init(overlay->AddComponent<Host>());
        channel = Toast::Init(nullptr, overlay->transform(), "toast");
    }
    void TearDown() override {
        // The pool is static, so its objects are let go while the engine still exists.
        foundation::SimplePool::ClearPool();
        EngineFixture::TearDown();
    }
    void RunUntil(double t) {
        while (engine::Time::time() < t - 1e-9) Step();
    }
    // Every toast object under the overlay that is out (active), oldest sibling first.
    std::vector<engine::GameObject*> Shown() const {
        std::vector<engine::GameObject*> out;
        for (auto* t : overlay->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
    engine::GameObject* overlay = nullptr;
    ToastModule* channel = nullptr;
};

TEST_F(ToastTest, DefaultChannelUsesThePackagedTemplateAndPreloadsOne) {
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(Toast::moduleDef(), channel);
    EXPECT_EQ(channel->pref->name(), "Toast(Clone)");
    EXPECT_EQ(foundation::SimplePool::GetStackCount(channel->pref.get()), 1);
    EXPECT_EQ(Toast::Init(nullptr, overlay->transform(), "toast"), channel);  // made once
}

TEST_F(ToastTest, StackedToastsStayLongerTheMoreAreQueued) {
    // Each is asked for 1.3 s; a toast leaves the screen 0.4 s after its fade-out starts.
    std::vector<engine::Ref<engine::GameObject>> toasts;
    for (int i = 0; i < 5; ++i) {
        Toast::ShowToast("message " + std::to_string(i), 1.3f);
        // The newest toast is at the back of the queue; it is noted now because the queue drops it
        // when its time ends.
        toasts.emplace_back(channel->queue.back().get());
    }
    // Each toast already queued adds 0.3 s to the 1.3 s asked for, up to 0.9 s: the fourth stays
    // 1.3 + 3 * 0.3 = 2.2 s, and the fifth no longer than that.
    const double stays[] = {1.3, 1.6, 1.9, 2.2, 2.2};  // the fifth gets the most: 0.9 s
    std::vector<double> gone(5, -1);
    while (engine::Time::time() < 3.5) {
        Step();
        for (int i = 0; i < 5; ++i)
            if (gone[size_t(i)] < 0 && !toasts[size_t(i)]->activeSelf())
                gone[size_t(i)] = engine::Time::time();
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(gone[size_t(i)], stays[i] + 0.4 - 1e-6) << i;
        EXPECT_LT(gone[size_t(i)], stays[i] + 0.4 + 1.5 / 60) << i;
    }
    EXPECT_TRUE(channel->queue.empty());
}

// The queue must hold exactly the stacked toasts on screen, whatever order their times end in: a
// shorter toast after a longer one leaves first and must take its own entry, not the oldest.
TEST_F(ToastTest, QueueHoldsExactlyTheToastsOnScreen) {
    struct Show {
        double at;
        float time;
    };
    struct Case {
        const char* what;
        std::vector<Show> shows;
    };
    // Each pair is a start offset and a requested stay. In the reuse case the short toast lasts
    // 0.5 + 0.3 s plus 0.4 s of fading, so it is back in the pool at 1.2 s, before the show at 1.5
    // s.
    const Case cases[] = {
        {"equal times", {{0, 1.3f}, {0, 1.3f}, {0.5, 1.3f}}},
        {"a short toast after a long one", {{0, 3}, {0, 0.5f}}},
        {"the short one's object reused", {{0, 3}, {0, 0.5f}, {1.5, 1.3f}}},
        {"several short ones under a long one", {{0, 4}, {0.2, 0.3f}, {0.4, 0.3f}, {2, 0.3f}, {2.5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t next = 0;
        double start = engine::Time::time();
        // Long enough for every case: the latest exit is that of the last toast in the last row,
        // at 2.5 + 1.6 + 0.4 = 4.5 s.
        while (engine::Time::time() < start + 7) {
            while (next < c.shows.size() && engine::Time::time() >= start + c.shows[next].at - 1e-9)
                Toast::ShowToast("m", c.shows[next++].time);
            std::vector<engine::GameObject*> queued;
            for (auto& r : channel->queue) queued.push_back(r.get());
            // Compared before each step, order included, so the queue must also match the sibling
            // order under the overlay.
            ASSERT_EQ(queued, Shown()) << "at " << engine::Time::time() - start;
            Step();
        }
        EXPECT_TRUE(channel->queue.empty());
    }
}

TEST_F(ToastTest, ToastSlidesInAndFadesUpThenDown) {
    Toast::ShowToast("hello", 1.3f);
    ToastItem* item = channel->queue.back()->GetComponent<ToastItem>();
    ASSERT_NE(item, nullptr);
    auto* bg = item->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
    auto* text = item->transform()->Find("bg/text")->gameObject()->GetComponent<engine::ui::Text>();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(bg->color.a, 0);
    EXPECT_EQ(text->color.a, 0);
    RunUntil(0.1);
    float midY = item->transform()->localPosition().y;
    // Half of the slide time gives 1 - 0.5 * 0.5 * 0.5 = 0.875 of the distance.
    EXPECT_GT(midY, 50);  // out-cubic: most of the way after half the time
    EXPECT_LT(midY, 100);
    RunUntil(0.6);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 100);
    EXPECT_FLOAT_EQ(bg->color.a, ToastModule::bgAlpha);
    EXPECT_FLOAT_EQ(bg->color.r, float(0x20) / 255);  // only the alpha changes
    EXPECT_FLOAT_EQ(text->color.a, 1);
    RunUntil(1.5);
    EXPECT_LT(text->color.a, 1);  // fading out since 1.3 s
    EXPECT_GT(text->color.a, 0);
}

TEST_F(ToastTest, LaterToastsDrawOnTop) {
    for (int i = 0; i < 3; ++i) Toast::ShowToast("m", 1.3f);
    int a = channel->queue[0]->transform()->GetSiblingIndex();
    int b = channel->queue[1]->transform()->GetSiblingIndex();
    int c = channel->queue[2]->transform()->GetSiblingIndex();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(channel->siblingIndex, 13);
}

TEST_F(ToastTest, EarlierToastMovesUpByItsHeightWhenTheNextSlidesIn) {
    Toast::ShowToast("first", 3);
    engine::GameObject* first = channel->queue.back().get();
    RunUntil(1);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 100);
    double shownAt = engine::Time::time();
    Toast::ShowToast("second", 3);
    RunUntil(shownAt + 0.09);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 100);  // not yet
    RunUntil(shownAt + 0.35);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 220);  // 100 plus its 120 height
    EXPECT_FLOAT_EQ(channel->queue.back()->transform()->localPosition().y, 100);
}

TEST_F(ToastTest, ToastsShownTogetherEndUpStacked) {
    for (int i = 0; i < 3; ++i) Toast::ShowToast("m", 1.3f);
    RunUntil(0.5);
    // The oldest was pushed up twice: 100 + 2 * 120 = 340. The moves must add up although each new
    // toast arrives before the previous move has run.
    EXPECT_FLOAT_EQ(channel->queue[0]->transform()->localPosition().y, 340);
    EXPECT_FLOAT_EQ(channel->queue[1]->transform()->localPosition().y, 220);
    EXPECT_FLOAT_EQ(channel->queue[2]->transform()->localPosition().y, 100);
}

TEST_F(ToastTest, ClearReturnsEveryToastAtOnceAndCancelsTheirSteps) {
    Toast::ShowToast("a", 1.3f);
    Toast::ShowToast("b", 1.3f);
    RunUntil(1.5);  // the first is fading
    // The second stays 1.6 s, as one toast was queued before it, so at 1.5 s both are still out.
    ASSERT_EQ(Shown().size(), 2u);
    Toast::ClearToast("toast");
    EXPECT_TRUE(channel->queue.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(foundation::SimplePool::GetStackCount(channel->pref.get()), 2);
    // A later toast is not cut short by a cancelled end step of the objects it reuses.
    Toast::ShowToast("c", 1.3f);
    // The cancelled steps would have ended the old toasts at 1.7 s and 2.0 s; the new one, due to
    // leave at 1.5 + 1.3 + 0.4 = 3.2 s, must still be there.
    RunUntil(2.5);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(channel->queue.size(), 1u);
    Toast::ClearToast("no such channel");
}

TEST_F(ToastTest, FloatingTextRisesAndGoesBackToThePool) {
    engine::GameObject* tmpl = engine::GameObject::Create("Float", nullptr, true);
    tmpl->SetActive(false);
    Toast::ShowToast2("float", tmpl, overlay->transform(), engine::Vec2{30, 40}, true, 0.5f, 200);
    ToastModule* f = Toast::Find("float");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->queue.empty());  // not stacked
    std::vector<engine::GameObject*> out;
    for (auto* t : overlay->transform()->children())
        if (t->gameObject()->activeSelf() && t->gameObject()->name().starts_with("Float"))
            out.push_back(t->gameObject());
    ASSERT_EQ(out.size(), 1u);
    engine::GameObject* go = out[0];
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 30);
    RunUntil(0.49);
    // The first rise ends at a height of 200 itself, not 200 above the start at 40; the reading at
    // 0.49 s is taken just before its 0.5 s run out.
    EXPECT_NEAR(go->transform()->localPosition().y, 200, 1);
    RunUntil(0.9);
    EXPECT_FALSE(go->activeSelf());  // rose to 300 in 0.25 s, then back to the pool
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 300);
}

}  // namespace
