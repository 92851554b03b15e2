// The play screen of a real level against the physics it contains, and the group search.
//
// BM_PlayScreenFrame: one whole headless frame of the booted game on level 1 (70 bubbles on the
// glass board, never sleeping, one of them kicked up each step: a resting heap that is solved every
// step, as when it is awake after a pop; the top bar, labels, character and counters on the canvas;
// a null render device). BM_PlayScreenBarePhysics: one b2World::Step of the same bodies (positions,
// radii, masses, walls and gravity copied from the play screen), kicked the same way. The counter
// "touching" (touching contacts) shows how packed each heap is.
// BM_GroupSearch20: the group search of a 20-bubble group on the settled board. Heap allocations
// per iteration are counted (global operator new); goals: frame at most 1.5x the bare step, a
// draw list filling at most twice the screen's pixels (fill_ratio), group search under 20 us, no
// allocation in a steady frame.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/headless_bench.h"
#include "bench/support/ratio_reporter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "game/board/bubble.h"
#include "game/boot/boot_game.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"

namespace {

using namespace engine;

constexpr int kSettleFrames = 300;
constexpr float kKick = 0.8f;  // impulse on one bubble per step, keeps the heap moving

struct PlayScreen {
    std::unique_ptr<Application> app;
    std::vector<Bubble*> bubbles;
    std::vector<Rigidbody2D*> bodies;

    PlayScreen() {
        bench::UseFreshDataFolder("br-game-bench");
        app = std::make_unique<Application>(bench::HeadlessOptions());
        Random::Seed(7);
        game::BootGame({.startLevel = 1});
        app->Step(kSettleFrames);
        bubbles = UIGame::Instance()->bubbles;
        auto* stir = UIGame::Instance()->gameObject()->AddComponent<bench::Stirrer>();
        stir->kick = kKick;
        for (Bubble* b : bubbles) {
            b->body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
            b->body->WakeUp();
            bodies.push_back(b->body);
        }
        stir->bodies = bodies;
        // Keep the level running: no move check ends it while measuring.
        UIGame::Instance()->stop = true;
        app->Step(120);
    }
};

struct BareBoard {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies;
    int next = 0;

    explicit BareBoard(const PlayScreen& screen) : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
        Vec2 g = Physics2D::gravity();
        world->SetGravity(b2Vec2(g.x, g.y));
        // The walls: every static collider of the play screen, as boxes of the same bounds.
        b2BodyDef gd;
        b2Body* ground = world->CreateBody(&gd);
        std::vector<BoxCollider2D*> walls;
        UIGame::Instance()->gameObject()->GetComponentsInChildren<BoxCollider2D>(walls);
        for (BoxCollider2D* w : walls) {
            Rect r = w->bounds();
            b2PolygonShape box;
            box.SetAsBox(r.width / 2, r.height / 2, b2Vec2(r.center().x, r.center().y), 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = w->friction();
            ground->CreateFixture(&fd);
        }
        for (Rigidbody2D* rb : screen.bodies) {
            auto* c = rb->gameObject()->GetComponent<CircleCollider2D>();
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 p = rb->position();
            bd.position.Set(p.x, p.y);
            bd.allowSleep = false;
            bd.fixedRotation = rb->freezeRotation();
            bd.angularDamping = rb->angularDrag();
            bd.linearDamping = rb->drag();
            bd.gravityScale = rb->gravityScale();
            b2Body* b = world->CreateBody(&bd);
            b2CircleShape circle;
            Rect bounds = c->bounds();
            circle.m_radius = bounds.width / 2;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = c->friction();
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.I *= rb->mass() / md.mass;
            md.mass = rb->mass();
            b->SetMassData(&md);
            bodies.push_back(b);
        }
        for (int i = 0; i < 120; ++i) Step();
    }
    void Step() {
        bodies[size_t(next)]->ApplyLinearImpulseToCenter(b2Vec2(0, kKick), true);
        next = (next + 1) % int(bodies.size());
        world->Step(1.0f / 60.0f, 8, 3);
    }
};

/// Contacts whose shapes touch: how packed the heap is.
double TouchingContacts(b2World* world) {
    int n = 0;
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

PlayScreen* gScreen = nullptr;
BareBoard* gBare = nullptr;

void BM_PlayScreenFrame(benchmark::State& state) {
    long long before = bench::HeapAllocations();
    for (auto _ : state) gScreen->app->Step(1);
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    int awake = 0;
    double speed = 0;
    for (Rigidbody2D* b : gScreen->bodies) {
        awake += b->IsAwake() ? 1 : 0;
        speed += b->velocity().Length();
    }
    state.counters["bubbles"] = double(gScreen->bodies.size());
    state.counters["awake_bodies"] = awake;
    state.counters["mean_speed"] = speed / double(gScreen->bodies.size());
    state.counters["touching"] = TouchingContacts(PhysicsWorld::Get().b2());
    // Pixels the last frame's draw list fills, against the screen's pixels (goal: at most 2).
    const RenderStats& drawn = gScreen->app->renderSystem().lastFrame();
    Vec2 screen = gScreen->app->screenSize();
    state.counters["fill_ratio"] = drawn.pixelsFilled / double(screen.x * screen.y);
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["texture_switches"] = drawn.textureSwitches;
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayScreenBarePhysics(benchmark::State& state) {
    long long before = bench::HeapAllocations();
    for (auto _ : state) gBare->Step();
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    double speed = 0;
    for (b2Body* b : gBare->bodies) speed += b->GetLinearVelocity().Length();
    state.counters["mean_speed"] = speed / double(gBare->bodies.size());
    state.counters["touching"] = TouchingContacts(gBare->world.get());
}
BENCHMARK(BM_PlayScreenBarePhysics)->Unit(benchmark::kMicrosecond);

/// Recolours a connected patch of `size` bubbles (by touching neighbours) to one new colour and
/// returns the bubble it grew from.
Bubble* MakeGroup(std::vector<Bubble*>& board, int size) {
    constexpr int kGroupColour = 9;
    std::vector<Bubble*> patch{board[board.size() / 2]};
    for (size_t i = 0; i < patch.size() && int(patch.size()) < size; ++i) {
        Vec2 at = patch[i]->transform()->position();
        for (Bubble* b : board) {
            if (int(patch.size()) >= size) break;
            if (std::find(patch.begin(), patch.end(), b) != patch.end()) continue;
            if (Vec2::Distance(b->transform()->position(), at) < 0.72f) patch.push_back(b);
        }
    }
    for (Bubble* b : patch) b->id = kGroupColour;
    return patch.front();
}

void BM_GroupSearch20(benchmark::State& state) {
    for (Rigidbody2D* b : gScreen->bodies) b->SetSleepMode(RigidbodySleepMode2D::StartAwake);
    gScreen->app->Step(240);  // settled
    Bubble* start = MakeGroup(gScreen->bubbles, 20);
    std::vector<Bubble*> group;
    group.reserve(80);
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        group.clear();
        group.push_back(start);
        start->ForeachColliders(start->transform(), group);
        benchmark::DoNotOptimize(group.data());
    }
    bench::ReportAllocations(state, bench::HeapAllocations() - before);
    state.counters["group"] = double(group.size());
    // The frame benchmarks may run after this one (interleaved repetitions): the heap stays awake.
    for (Rigidbody2D* b : gScreen->bodies) {
        b->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        b->WakeUp();
    }
}
BENCHMARK(BM_GroupSearch20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetEchoToStderr(false);
    auto screen = std::make_unique<PlayScreen>();
    auto bare = std::make_unique<BareBoard>(*screen);
    gScreen = screen.get();
    gBare = bare.get();
    bench::RatioReporter reporter("BM_PlayScreenFrame", "BM_PlayScreenBarePhysics", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gScreen = nullptr;
    gBare = nullptr;
    bare.reset();
    screen.reset();
    return 0;
}
