// The whole headless frame of a board in motion against the physics it contains.
//
// BM_FullFrame72: 72 bubbles (radius 63 canvas units under a 10/1920 canvas scale) in a glass
// container, kept awake and stirred, one frame of engine::Application: physics with transform
// sync and contact dispatch, component updates, tweens, effects, layout hooks, the sorted draw
// list into a null device. BM_BareBox2DStep72: one b2World::Step of the same bodies, stirred the
// same way. Both count heap allocations per iteration (global operator new); the goal is a ratio
// of at most 2 and no allocation in a steady frame. The ratio is printed at the end.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/headless_bench.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_system.h"
#include "engine/io/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_shortcuts.h"

namespace {

using namespace engine;

// ---- the board, shared by both benchmarks ----

constexpr float kCanvasScale = 10.0f / 1920.0f;  // a camera canvas: 1920 canvas units, 10 world units
constexpr float kRadius = 63;                    // canvas units
constexpr int kColumns = 8, kRows = 9;
constexpr int kWarmupFrames = 240;
// The colliders' last swell, 0.0001 a frame from the first second on: over within the warm-up, so
// every measured frame only checks it.
constexpr float kGrowth = 0.01f;
constexpr float kKick = 2.5f;  // upward impulse on one bubble per step, keeps the heap moving
const Vec2 kGlass[] = {{-540, 900}, {-540, -820}, {540, -820}, {540, 900}};

Vec2 StartPosition(int i) {
    int row = i / kColumns, col = i % kColumns;
    float jitter = float((i * 37) % 11 - 5);  // no perfect stacks
    return {-455 + 130 * float(col) + jitter, -740 + 135 * float(row)};
}

/// What a bubble does every frame: the collider growth check and a tap-state check.
class BubbleLike : public Component {
public:
    CircleCollider2D* circle = nullptr;
    float growFrom = 0;
    float radiusNow = kRadius - kGrowth, radiusMax = kRadius;
    bool isHit = false;
    void Update() override {
        if (isHit || Time::time() < growFrom || radiusNow >= radiusMax) return;
        radiusNow += 0.0001f;
        circle->SetRadius(radiusNow);
    }
};

struct FullBoard {
    std::unique_ptr<Application> app;
    std::vector<Rigidbody2D*> bodies;

    FullBoard() {
        app = std::make_unique<Application>(bench::HeadlessOptions());
        auto sprite = Resources::LoadSprite("Placeholder/bubble");

        auto* canvas = GameObject::Create("Canvas");
        canvas->transform()->SetLocalScale(kCanvasScale);
        auto* board = GameObject::Create("Board", canvas->transform());
        auto* glass = GameObject::Create("Glass", board->transform());
        glass->AddComponent<EdgeCollider2D>()->SetPoints({kGlass[0], kGlass[1], kGlass[2], kGlass[3]});

        auto* stir = board->AddComponent<bench::Stirrer>();
        stir->kick = kKick;
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto* b = GameObject::Create("Bubble", board->transform());
            b->transform()->SetLocalPosition(StartPosition(i));
            auto* r = b->AddComponent<SpriteRenderer>();
            r->sprite = sprite;
            r->pixelsPerUnit = sprite ? sprite->rect.width / (2 * kRadius) : 1;
            auto* rb = b->AddComponent<Rigidbody2D>();
            rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
            auto* c = b->AddComponent<CircleCollider2D>();
            c->SetRadius(kRadius - kGrowth);
            auto* like = b->AddComponent<BubbleLike>();
            like->circle = c;
            like->growFrom = 1;
            stir->bodies.push_back(rb);
            bodies.push_back(rb);
        }
        // What else runs on a play screen: a pulsing hand, a counting label, a glow emitter.
        auto* hand = GameObject::Create("Hand", canvas->transform());
        DOScale(hand->transform(), 0.75f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
        auto* label = GameObject::Create("Score", canvas->transform());
        DOLocalMoveY(label->transform(), 40, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuad);
        auto* glow = GameObject::Create("Glow", canvas->transform());
        auto* ps = glow->AddComponent<ParticleSystem>();
        ps->rateOverTime = 20;
        ps->startLifetime = 1;
        ps->startSpeed = 200;
        ps->startSize = 30;
        ps->randomSeed = 3;
        app->Step(kWarmupFrames);
    }
};

struct BareBoard {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies;
    int next = 0;

    BareBoard() : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
        b2BodyDef gd;
        b2Body* ground = world->CreateBody(&gd);
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape e;
            e.SetTwoSided(b2Vec2(kGlass[i].x * kCanvasScale, kGlass[i].y * kCanvasScale),
                          b2Vec2(kGlass[i + 1].x * kCanvasScale, kGlass[i + 1].y * kCanvasScale));
            b2FixtureDef fd;
            fd.shape = &e;
            fd.friction = 0.4f;
            ground->CreateFixture(&fd);
        }
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 p = StartPosition(i) * kCanvasScale;
            bd.position.Set(p.x, p.y);
            bd.allowSleep = false;
            bd.angularDamping = 0.05f;
            b2Body* b = world->CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = kRadius * kCanvasScale;  // the full board's radius after the warm-up
            b2FixtureDef fd;
            fd.shape = &c;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData md;  // mass 1, as the engine's bodies have by default
            b->GetMassData(&md);
            md.I *= 1 / md.mass;
            md.mass = 1;
            b->SetMassData(&md);
            bodies.push_back(b);
        }
        for (int i = 0; i < kWarmupFrames; ++i) Step();
    }
    void Step() {
        bodies[size_t(next)]->ApplyLinearImpulseToCenter(b2Vec2(0, kKick), true);
        next = (next + 1) % int(bodies.size());
        world->Step(1.0f / 60.0f, 8, 3);
    }
};

FullBoard* gFull = nullptr;
BareBoard* gBare = nullptr;

void BM_FullFrame72(benchmark::State& state) {
    long long before = bench::HeapAllocations();
    for (auto _ : state) gFull->app->Step(1);
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    // Evidence that the heap is awake and moving, in world units per second.
    int awake = 0;
    double speed = 0;
    for (Rigidbody2D* b : gFull->bodies) {
        awake += b->IsAwake() ? 1 : 0;
        speed += b->velocity().Length();
    }
    state.counters["awake_bodies"] = awake;
    state.counters["mean_speed"] = speed / double(gFull->bodies.size());
}
BENCHMARK(BM_FullFrame72)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep72(benchmark::State& state) {
    long long before = bench::HeapAllocations();
    for (auto _ : state) gBare->Step();
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    double speed = 0;
    for (b2Body* b : gBare->bodies) speed += b->GetLinearVelocity().Length();
    state.counters["mean_speed"] = speed / double(gBare->bodies.size());
}
BENCHMARK(BM_BareBox2DStep72)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetEchoToStderr(false);
    auto full = std::make_unique<FullBoard>();
    auto bare = std::make_unique<BareBoard>();
    std::printf("heap allocations while building the boards: %lld\n", bench::HeapAllocations());
    gFull = full.get();
    gBare = bare.get();
    bench::RatioReporter reporter("BM_FullFrame72", "BM_BareBox2DStep72", 2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gFull = nullptr;
    gBare = nullptr;
    bare.reset();
    full.reset();
    return 0;
}
