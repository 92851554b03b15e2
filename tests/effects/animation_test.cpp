// Curves, clips sampled on objects and children, the Animation component and the Animator.
#include <nlohmann/json.hpp>

#include "effects_fixture.h"
#include "engine/effects/animation.h"
#include "engine/effects/animator.h"
#include "engine/effects/effects_components.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

// The three curves share their keys and differ only in how they fill the gaps, so the same times
// can be compared across them. Halfway from 0 to 10 the linear and the smooth curve both give 5,
// while the step curve holds 0 until the next key.
TEST(CurveTest, InterpolationModes) {
    AnimationCurve linear({{0, 0}, {1, 10}, {2, 0}});
    AnimationCurve step({{0, 0}, {1, 10}, {2, 0}}, KeyInterpolation::Step);
    AnimationCurve smooth({{0, 0}, {1, 10}, {2, 0}}, KeyInterpolation::Smooth);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);  // held before the first key
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 0);   // and after the last
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    // A key's own time already belongs to that key: at exactly 1.0 the step curve gives 10, no
    // longer the 0 it held before.
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 10);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 10);  // through the keys
    EXPECT_NEAR(smooth.Evaluate(0.5f), 5, 1e-4f);
    EXPECT_GT(smooth.Evaluate(0.9f), linear.Evaluate(0.9f));  // flat at the peak, not a corner
    EXPECT_FLOAT_EQ(linear.duration(), 2);
}

namespace {
// Track paths are relative to the object that plays the clip: no path means the object itself, and
// "glow/spark" is a grandchild. The active track has no key at 1, so its 0 is held from 0.5 until
// the loop wraps.
const char* kLightClip = R"({
  "name": "light", "length": 1, "wrapMode": "Loop",
  "tracks": [
    {"property": "rotation", "keys": [[0, 0], [1, 360]]},
    {"property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]]},
    {"path": "glow", "property": "alpha", "keys": [[0, 1], [0.5, 0], [1, 1]]},
    {"path": "glow/spark", "property": "active", "keys": [[0, 1], [0.5, 0]]}
  ]})";
}

TEST_F(EffectsTest, ClipDrivesTheObjectAndItsChildren) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(kLightClip));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->duration(), 1);
    auto* light = GameObject::Create("light");
    // The child names must match the path segments in the clip, since that is how the tracks find
    // their targets.
    auto* glow = GameObject::Create("glow", light->transform());
    auto* spark = GameObject::Create("spark", glow->transform());
    // The alpha track of "glow" ends up in this renderer's colour.
    auto* sprite = glow->AddComponent<SpriteRenderer>();
    auto* anim = light->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("light");
    Frames(15);  // 0.25 s
    // A quarter of the way through, rotation is 360 * 0.25 = 90. Scale and alpha are halfway to
    // their 0.5 s keys, which gives 1 + 0.5 = 1.5 and 1 - 0.5 = 0.5.
    EXPECT_NEAR(light->transform()->localRotation(), 90, 1e-2f);
    EXPECT_NEAR(light->transform()->localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(spark->activeSelf());
    Frames(30);  // 0.75 s
    EXPECT_FALSE(spark->activeSelf());
    // Halfway back from 2 to 1. The y axis is read here and x above, because the single "scale"
    // track drives both.
    EXPECT_NEAR(light->transform()->localScale().y, 1.5f, 1e-3f);
    Frames(30);  // 1.25 s: looped round
    // 1.25 s wraps to 0.25 s, so the values of the first stop come back, including the spark being
    // switched on again.
    EXPECT_NEAR(light->transform()->localRotation(), 90, 1e-2f);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("light"));

    anim->Stop("light");
    // Stopping leaves the pose where it was instead of rewinding to the first key. The comparison
    // below is exact because nothing may write the rotation any more.
    float held = light->transform()->localRotation();
    Frames(10);
    EXPECT_EQ(light->transform()->localRotation(), held);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(EffectsTest, OnceStopsOnItsLastFrameAndPingPongReturns) {
    auto once = std::make_shared<AnimationClip>();
    once->name = "boxOpenScale";
    // The empty path targets the object that holds the Animation. No length is set on either clip,
    // so how long they run comes from their keys: 0.5 s here and 1 s below.
    once->AddTrack("", AnimProperty::ScaleX, AnimationCurve({{0, 1}, {0.5f, 1.3f}}));
    auto ping = std::make_shared<AnimationClip>();
    ping->name = "bubbleIdle";
    ping->wrapMode = WrapMode::PingPong;
    ping->AddTrack("", AnimProperty::PositionY, AnimationCurve({{0, 0}, {1, 20}}));

    auto* box = GameObject::Create("box");
    auto* a = box->AddComponent<Animation>();
    a->AddClip(once);
    a->AddClip(ping);
    EXPECT_TRUE(a->Play("boxOpenScale"));
    Frames(40);
    // 40 frames are 0.67 s, past the last key at 0.5 s. The exact 1.3 needs the end value to be
    // written before the clip stops; ending on an earlier sample would leave a smaller scale.
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.3f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(a->Play("missing"));

    a->Play("bubbleIdle");
    Frames(90);  // 1.5 s: on the way back
    // 1.5 s into a 1 s ping-pong clip is 0.5 s on the way back, so y is 20 * 0.5 = 10.
    EXPECT_NEAR(box->transform()->localPosition().y, 10, 1e-2f);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(EffectsTest, AnimatorFollowsTriggersBoolsAndExitTimes) {
    // Each state moves position.x in a range of its own (idle 0 to 1, gameRoleLogin 10 to 20,
    // happy 100, cry -5, wow 50), so the position tells which clip is being sampled. The
    // transition to happy has an empty "from" and is not tied to one source state. Exit times
    // count in clip lengths, so 1 means played through once.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "defaultState": "idle",
      "parameters": [{"name": "cheer", "type": "Trigger"}, {"name": "sad", "type": "Bool"},
                     {"name": "combo", "type": "Int", "default": 0}],
      "states": [
        {"name": "idle", "clip": {"wrapMode": "Loop", "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 1]]}]}},
        {"name": "gameRoleLogin", "clip": {"tracks": [{"property": "position.x", "keys": [[0, 10], [0.5, 20]]}]}},
        {"name": "happy", "clip": {"tracks": [{"property": "position.x", "keys": [[0, 100], [0.5, 100]]}]}},
        {"name": "cry", "clip": {"wrapMode": "Loop", "tracks": [{"property": "position.x", "keys": [[0, -5], [1, -5]]}]}},
        {"name": "wow", "clip": {"tracks": [{"property": "position.x", "keys": [[0, 50], [1, 50]]}]}}
      ],
      "transitions": [
        {"from": "gameRoleLogin", "to": "idle", "exitTime": 1},
        {"from": "happy", "to": "idle", "exitTime": 1},
        {"from": "", "to": "happy", "conditions": [{"parameter": "cheer", "mode": "If"}]},
        {"from": "idle", "to": "cry", "conditions": [{"parameter": "sad", "mode": "If"}]},
        {"from": "cry", "to": "idle", "conditions": [{"parameter": "sad", "mode": "IfNot"}]},
        {"from": "idle", "to": "wow", "conditions": [{"parameter": "combo", "mode": "Greater", "threshold": 4}]}
      ]})"));
    ASSERT_NE(controller, nullptr);
    auto* role = GameObject::Create("role");
    auto* animator = role->AddComponent<Animator>();
    animator->SetController(controller);
    // The default state is entered as soon as the controller is set, before any frame runs.
    EXPECT_TRUE(animator->IsInState("idle"));

    // Play jumps straight to the state, with no transition leading there. After 0.25 s of its 0.5
    // s clip, x is 10 + 10 * 0.5 = 15.
    animator->Play("gameRoleLogin");
    Frames(15);
    EXPECT_TRUE(animator->IsInState("gameRoleLogin"));
    EXPECT_NEAR(role->transform()->localPosition().x, 15, 1e-2f);
    // 31 frames in all are 0.517 s, just past the 0.5 s clip.
    Frames(16);  // played through: back to idle by exit time
    EXPECT_TRUE(animator->IsInState("idle"));

    animator->SetTrigger("cheer");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("happy"));
    // The new state is sampled in the same frame as the transition, so no frame shows the old
    // pose.
    EXPECT_FLOAT_EQ(role->transform()->localPosition().x, 100);
    Frames(5);
    EXPECT_TRUE(animator->IsInState("happy"));  // the trigger was used up, no restart loop
    // About six frames into a 0.5 s clip is a normalised time near 0.2.
    EXPECT_LT(animator->currentNormalizedTime(), 0.3f);
    Frames(30);
    EXPECT_TRUE(animator->IsInState("idle"));

    // Unlike a trigger, a bool keeps its value after a transition has used it, so it has to be set
    // back to false before cry can return to idle.
    animator->SetBool("sad", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "cry");
    animator->SetBool("sad", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
    // "Greater" is strict: with a threshold of 4, the value 4 stays in idle and 5 moves on to wow.
    animator->SetInteger("combo", 4);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
    animator->SetInteger("combo", 5);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("wow"));
    EXPECT_EQ(animator->GetInteger("combo"), 5);

    animator->Play("nowhere");  // logged and ignored
    EXPECT_TRUE(animator->IsInState("wow"));
}

TEST_F(EffectsTest, PrefabsCarryClipsAndControllers) {
    // Registration comes before the build, because the prefab names its components by type
    // strings.
    RegisterEffectsComponents();
    // The clip text is spliced in between two raw literals. This prefab has no "spark" and its
    // "glow" has no renderer, so the frame run below also covers tracks that find no target.
    GameObject* go = Prefab::BuildFromText(R"({
      "name": "Light",
      "children": [{"name": "glow"}],
      "components": [
        {"type": "Animation", "clip": "light", "clips": [)" +
                                               std::string(kLightClip) + R"(]},
        {"type": "ParticleSystem", "duration": 2, "looping": false, "startLifetime": [0.5, 1],
         "startColor": {"min": "#FF0000", "max": "#FFFF00"}, "emission": {"rateOverTime": 0,
         "bursts": [{"time": 0, "count": 12}]}, "shape": {"type": "Circle", "radius": 40},
         "colorOverLifetime": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]], "sortingOrder": 3, "playOnAwake": true}
      ]})",
                                           nullptr);
    ASSERT_NE(go, nullptr);
    auto* anim = go->GetComponent<Animation>();
    ASSERT_NE(anim->GetClip("light"), nullptr);
    EXPECT_TRUE(anim->IsPlaying("light"));  // played automatically
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 1);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    EXPECT_EQ(ps->sortingOrder, 3);
    // With a rate of 0, the burst at time 0 is the only source of particles, so one frame gives
    // exactly 12.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    // The two start colours, red and yellow, differ only in green. Red is therefore 1 and blue 0
    // wherever a particle's colour falls between them.
    for (const Particle& p : ps->GetParticles()) {
        EXPECT_LE(Vec2::Distance(p.position, {0, 0}), 40.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.startColor.r, 1);
        EXPECT_FLOAT_EQ(p.startColor.b, 0);
    }
    // A malformed clip is refused with a message, not half-loaded.
    EXPECT_EQ(
        AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks": [{"property": "wobble", "keys": []}]})")),
        nullptr);
}
