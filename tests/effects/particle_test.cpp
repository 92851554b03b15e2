// Particle systems: bursts, rate, lifetime, colour and size over life, spaces, stop actions.
#include "effects_fixture.h"
#include "engine/effects/particle_system.h"
#include "engine/render/render_device.h"

using namespace engine;

namespace {
// A system that only bursts, with particles that do not move unless asked.
ParticleSystem* Burst(GameObject* go, int count, float lifetime = 1) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, count, count}};
    ps->startLifetime = lifetime;
    ps->startSpeed = 0;
    ps->looping = false;
    ps->duration = 1;
    ps->randomSeed = 7;
    return ps;
}
}  // namespace

TEST_F(EffectsTest, BurstsEmitTheirCounts) {
    struct Case {
        const char* name;
        ParticleBurst burst;
        int maxParticles;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {"one burst at the start", {0, 30, 30}, 1000, 1, 30},
        {"three cycles 0.1 s apart", {0, 20, 20, 3, 0.1f}, 1000, 16, 60},
        {"a burst later in the cycle", {0.5f, 12, 12}, 1000, 29, 0},
        {"capped by maxParticles", {0, 50, 50}, 20, 1, 20},
        {"never, with probability 0", {0, 30, 30, 1, 0.01f, 0}, 1000, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("fx");
        auto* ps = Burst(go, 0);
        ps->bursts = {c.burst};
        ps->maxParticles = c.maxParticles;
        ps->Play();
        Frames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected);
        DestroyImmediate(go);
    }
    // A count range stays inside its bounds.
    auto* go = GameObject::Create("fx");
    auto* ps = Burst(go, 0);
    ps->bursts = {{0, 10, 15, 40, 0.01f}};
    ps->Play();
    Frames(60);
    EXPECT_GE(ps->particleCount(), 400);
    EXPECT_LE(ps->particleCount(), 600);
    EXPECT_NE(ps->particleCount(), 400);  // not always the minimum
}

TEST_F(EffectsTest, AnEmptyCycleBurstsOnceAFrameAtMost) {
    struct Case {
        const char* name;
        float duration;
        bool looping;
        int expected;  // after three frames of a 10-particle burst at time 0
    };
    const Case cases[] = {
        {"zero, looping", 0, true, 30},
        {"negative, looping", -1, true, 30},
        {"zero, once", 0, false, 10},
        {"negative, once", -1, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("fx");
        auto* ps = Burst(go, 10);
        ps->duration = c.duration;
        ps->looping = c.looping;
        ps->Play();
        Frames(3);
        EXPECT_EQ(ps->particleCount(), c.expected);
        EXPECT_EQ(ps->time(), 0);
        EXPECT_EQ(ps->isEmitting(), c.looping);
        DestroyImmediate(go);
    }
}

TEST_F(EffectsTest, RateEmitsSteadilyWhileLooping) {
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 10;
    ps->startLifetime = 100;
    ps->duration = 0.5f;
    ps->looping = true;
    Frames(60);  // played on awake; two cycles of 0.5 s
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(EffectsTest, ParticlesExpireAndTheStopActionRuns) {
    auto* go = GameObject::Create("fx");
    auto* ps = Burst(go, 30, 0.5f);
    int stopped = 0;
    ps->stopAction = ParticleStopAction::Callback;
    ps->onStopped = [&] { ++stopped; };
    ps->Play();
    Frames(24);  // 0.4 s
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    Frames(12);  // 0.6 s: all dead, but the one-shot runs for its 1 s duration
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(stopped, 0);
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(stopped, 1);

    // Destroy: the pop effect removes its own object.
    auto* pop = GameObject::Create("pop");
    auto* p2 = Burst(pop, 5, 0.2f);
    p2->duration = 0.1f;
    p2->stopAction = ParticleStopAction::Destroy;
    Ref<GameObject> ref(pop);
    p2->Play();
    Frames(20);
    EXPECT_FALSE(ref.alive());
}

TEST_F(EffectsTest, StopLetsParticlesLiveOnUnlessCleared) {
    auto* go = GameObject::Create("fx");
    auto* ps = Burst(go, 10, 1);
    ps->Play();
    Frames(2);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();  // plays again from the top: the burst fires again
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Pause();
    Frames(120);
    EXPECT_EQ(ps->particleCount(), 10);  // frozen
}

TEST_F(EffectsTest, ColourAndSizeFollowTheParticlesAge) {
    auto* go = GameObject::Create("fx");
    auto* ps = Burst(go, 4, 1);
    ps->startColor = Color::Hex(0xFFFFFF);
    ps->startSize = 2;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 0, 0, 0}}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve({{0, 1}, {1, 0}});
    ps->Play();
    Frames(31);  // born in the first frame, 0.5 s old now
    for (const Particle& p : ps->GetParticles()) {
        EXPECT_NEAR(p.age(), 0.5f, 1e-3f);
        EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(p.color.r, 1);
        EXPECT_NEAR(p.size, 1, 2e-3f);
    }
}

TEST_F(EffectsTest, MotionGravityAndSimulationSpace) {
    auto* root = GameObject::Create("canvas");
    root->transform()->SetLocalScale(0.5f);
    auto* localGo = GameObject::Create("local", root->transform());
    auto* worldGo = GameObject::Create("world", root->transform());
    auto* local = Burst(localGo, 1, 10);
    auto* world = Burst(worldGo, 1, 10);
    for (ParticleSystem* ps : {local, world}) {
        ps->startSpeed = 2;
        ps->radius = 0;
        ps->angle = 0;  // straight up the local axis
    }
    world->simulationSpace = SimulationSpace::World;
    local->Play();
    world->Play();
    Frames(31);  // 0.5 s of flight
    ASSERT_EQ(local->particleCount(), 1);
    EXPECT_NEAR(local->GetParticles()[0].position.y, 1.0f, 1e-3f);               // local units
    EXPECT_NEAR(local->WorldPosition(local->GetParticles()[0]).y, 0.5f, 1e-3f);  // scaled by the canvas
    EXPECT_NEAR(world->GetParticles()[0].position.y, 0.5f, 1e-3f);               // emitted scaled into world
    EXPECT_NEAR(world->GetParticles()[0].size, 0.5f, 1e-5f);

    // Moving the emitters: local particles go along, world ones stay behind.
    localGo->transform()->SetLocalPosition({10, 0});
    worldGo->transform()->SetLocalPosition({10, 0});
    EXPECT_NEAR(local->WorldPosition(local->GetParticles()[0]).x, 5.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->GetParticles()[0]).x, 0.0f, 1e-4f);

    // Live access: the coin flight reads (and may move) particles in place.
    local->GetParticles()[0].position = {1, 1};
    EXPECT_NEAR(local->WorldPosition(local->GetParticles()[0]).x, 5.5f, 1e-4f);

    // Gravity pulls down (9.81 world units/s^2 under a modifier of 1).
    auto* fall = Burst(GameObject::Create("fall"), 1, 10);
    fall->gravityModifier = 1;
    fall->Play();
    Frames(61);
    EXPECT_NEAR(fall->GetParticles()[0].velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(fall->GetParticles()[0].position.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(EffectsTest, EnablingReplaysAndDisablingClears) {
    auto* go = GameObject::Create("burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0, 8, 8}};
    ps->looping = false;
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 8);  // played on awake
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);  // a pooled effect taken out again plays again
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(EffectsTest, DrawsOneQuadPerParticle) {
    auto* go = GameObject::Create("fx");
    auto* ps = Burst(go, 25, 1);
    ps->Play();
    Frames(1);
    auto device = CreateNullRenderDevice(100, 100);
    DrawContext ctx(*device);
    device->BeginFrame(Color::Black());
    ctx.Begin();
    ps->Draw(ctx);
    ctx.Flush();
    EXPECT_EQ(device->triangles, 50);
}
