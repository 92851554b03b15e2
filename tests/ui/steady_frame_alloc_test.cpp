// A steady UI frame (drawing, layout, event polling) must not allocate: count heap allocations
// over frames after a warm-up.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/material.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

// Sanitizers replace the allocator themselves; counting runs in the plain builds only (GCC says so
// with __SANITIZE_ADDRESS__, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define BR_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BR_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef BR_COUNT_ALLOCATIONS
#define BR_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

#if BR_COUNT_ALLOCATIONS
// GCC cannot see that these replace the global pair and warns about malloc/free mismatches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace uitest {
namespace {

class SteadyFrame : public UiTest {};

TEST_F(SteadyFrame, DrawingAndLayoutDoNotAllocate) {
    if (!BR_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under sanitizers";
    Canvas* c = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    Image* view = MakeImage("view", c->transform(), {}, {900, 1400}, Color::Hex(0x303030));
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.8f;
    for (int i = 0; i < 72; ++i) {
        Image* bubble =
            MakeImage("bubble", view->transform(), {float(i % 8) * 110 - 385, float(i / 8) * 110 - 500},
                      {100, 100}, Color::Hex(0xFF8040));
        if (i % 9 == 0) {
            bubble->type = Image::Type::Filled;
            bubble->fillAmount = 0.6f;
        }
        if (i % 12 == 0) {
            bubble->material = std::make_shared<Material>("flow", FindMaterialEffect("Flow"));
            bubble->material->SetFloat("_Interval", 0.5f);
        }
    }
    auto* label = MakeRect("score", c->transform(), {0, 800}, {800, 100})->AddComponent<Text>();
    label->fontSize = 60;
    label->SetText("Score <color=#FFD54A>1,150</color> 中文");
    label->gameObject()->AddComponent<Outline>();
    Image* guide = MakeImage("guide", c->transform(), {}, {1080, 1920}, Color{0, 0, 0, 0.5f});
    guide->material = std::make_shared<Material>("spot", FindMaterialEffect("Spotlight"));
    guide->material->SetVector("_Center", {0, 0, 0, 0});
    guide->material->SetFloat("_Silder", 200);
    app->Step(3);

    // The counter sees allocations at all.
    gCounting = true;
    { std::vector<int> probe(100); }
    gCounting = false;
    ASSERT_GE(gAllocations.load(), 1);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) {
        guide->material->SetFloat("_Silder", 200.0f - float(i));  // the hole shrinks every frame
        label->color.a = 1.0f - 0.05f * float(i);                 // and the label fades
        app->Step();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(app->device()->drawCalls, 0);
}

}  // namespace
}  // namespace uitest
