/*
 * Fills particle systems, legacy-style animations and animators from prefab JSON, through one
 * reader function registered for each type. Most reads pass the field's current value as the
 * fallback, so a key left out keeps what the component already has. Lists that are present replace
 * or extend the component's own, and clips, controllers and sprites named by path go through their
 * loaders. RegisterEffectsComponents has to run before a prefab using these type names is loaded.
 */
#include "engine/effects/effects_components.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/effects/animation.h"
#include "engine/effects/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"

namespace engine {

namespace {
using nlohmann::json;

// A number, [min, max] or {"min": a, "max": b}.
FloatRange Range(const json& j, const char* key, FloatRange fallback) {
    // The fallback is used for a missing key, an array whose length is not 2, or another
    // unsupported type. In an object each end falls back separately: {"max": 5} over a fallback of
    // 1 to 2 gives 1 to 5.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return FloatRange(it->get<float>());
    if (it->is_array() && it->size() == 2) return FloatRange((*it)[0].get<float>(), (*it)[1].get<float>());
    if (it->is_object()) return FloatRange(it->value("min", fallback.min), it->value("max", fallback.max));
    return fallback;
}

// A colour, or {"min": colour, "max": colour}.
ColorRange Colours(const json& j, const char* key, ColorRange fallback) {
    // An object is taken as a pair of ends, so a single colour must be in a non-object form. A
    // missing end reaches ToColor as null, along with the matching end of the fallback.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_object())
        return ColorRange(json_read::ToColor(it->value("min", json()), fallback.min),
                          json_read::ToColor(it->value("max", json()), fallback.max));
    Color c = json_read::ToColor(*it, fallback.min);
    return ColorRange(c);
}

// The match is exact, including case; a string that fits no listed name gives the fallback and is
// not reported here.
template <class E>
E Named(const json& j, const char* key, std::initializer_list<std::pair<const char*, E>> names, E fallback) {
    std::string s = json_read::String(j, key);
    for (auto& [n, v] : names)
        if (s == n) return v;
    return fallback;
}

void ReadParticles(ParticleSystem& p, const json& j) {
    p.duration = json_read::Float(j, "duration", p.duration);
    p.looping = json_read::Bool(j, "looping", p.looping);
    p.startDelay = Range(j, "startDelay", p.startDelay);
    p.startLifetime = Range(j, "startLifetime", p.startLifetime);
    p.startSpeed = Range(j, "startSpeed", p.startSpeed);
    p.startSize = Range(j, "startSize", p.startSize);
    p.startRotation = Range(j, "startRotation", p.startRotation);
    p.startAngularVelocity = Range(j, "startAngularVelocity", p.startAngularVelocity);
    p.startColor = Colours(j, "startColor", p.startColor);
    p.gravityModifier = json_read::Float(j, "gravityModifier", p.gravityModifier);
    p.simulationSpace =
        Named(j, "simulationSpace", {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}},
              p.simulationSpace);
    p.simulationSpeed = json_read::Float(j, "simulationSpeed", p.simulationSpeed);
    p.useUnscaledTime = json_read::Bool(j, "useUnscaledTime", p.useUnscaledTime);
    p.playOnAwake = json_read::Bool(j, "playOnAwake", p.playOnAwake);
    p.maxParticles = json_read::Int(j, "maxParticles", p.maxParticles);
    p.stopAction = Named(j, "stopAction",
                         {{"None", ParticleStopAction::None},
                          {"Disable", ParticleStopAction::Disable},
                          {"Destroy", ParticleStopAction::Destroy},
                          {"Callback", ParticleStopAction::Callback}},
                         p.stopAction);
    // The seed passes through a signed int, so a negative number wraps to a large unsigned one: -1
    // becomes 4294967295. Zero asks Play to derive a seed of its own.
    p.randomSeed = uint32_t(json_read::Int(j, "randomSeed", int(p.randomSeed)));

    // Emission settings may sit in an "emission" object or directly among the component's fields.
    // Both branches are references into j, so nothing is copied and the reads below serve either
    // layout.
    const json& em = j.contains("emission") && j["emission"].is_object() ? j["emission"] : j;
    p.emissionEnabled = json_read::Bool(em, "enabled", p.emissionEnabled);
    p.rateOverTime = json_read::Float(em, "rateOverTime", p.rateOverTime);
    if (auto b = em.find("bursts"); b != em.end() && b->is_array()) {
        // The array replaces the current bursts instead of adding to them: an empty array removes
        // them, and a missing one leaves them alone.
        p.bursts.clear();
        for (const json& bj : *b) {
            ParticleBurst burst;
            burst.time = bj.value("time", 0.0f);
            // The count is the default for both bounds. {"count": 10} gives 10 to 10, {"maxCount":
            // 50} gives 30 to 50, and {"minCount": 40} gives 40 to 40 because the upper default is
            // raised to the lower bound.
            int count = bj.value("count", 30);
            burst.minCount = bj.value("minCount", count);
            burst.maxCount = bj.value("maxCount", std::max(count, burst.minCount));
            // At least one cycle, so a listed burst gets a chance to fire even when the file says
            // 0.
            burst.cycles = std::max(1, bj.value("cycles", 1));
            burst.interval = bj.value("interval", 0.01f);
            burst.probability = bj.value("probability", 1.0f);
            p.bursts.push_back(burst);
        }
    }

    if (auto sh = j.find("shape"); sh != j.end() && sh->is_object()) {
        p.shape = Named(
            *sh, "type",
            {{"Cone", ParticleShape::Cone}, {"Circle", ParticleShape::Circle}, {"Box", ParticleShape::Box}},
            p.shape);
        p.radius = json_read::Float(*sh, "radius", p.radius);
        p.angle = json_read::Float(*sh, "angle", p.angle);
        p.arc = json_read::Float(*sh, "arc", p.arc);
        p.boxSize = json_read::Vec(*sh, "boxSize", p.boxSize);
        p.emitFromEdge = json_read::Bool(*sh, "emitFromEdge", p.emitFromEdge);
        p.randomDirection = json_read::Bool(*sh, "randomDirection", p.randomDirection);
    }
    if (auto c = j.find("colorOverLifetime"); c != j.end() && c->is_array()) {
        // Having the array is what switches the effect on; there is no separate flag to read.
        // Entries that are not [time, colour] pairs are skipped, and with no keys left the
        // gradient evaluates to white, which is its neutral tint.
        p.colorOverLifetimeEnabled = true;
        p.colorOverLifetime.keys.clear();
        for (const json& k : *c)
            if (k.is_array() && k.size() == 2)
                p.colorOverLifetime.keys.push_back({k[0].get<float>(), json_read::ToColor(k[1])});
        // Gradient::Evaluate searches forward and assumes ascending times, and Gradient has no
        // constructor that sorts, so the order is established here.
        std::stable_sort(p.colorOverLifetime.keys.begin(), p.colorOverLifetime.keys.end(),
                         [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    }
    if (auto s = j.find("sizeOverLifetime"); s != j.end() && s->is_array()) {
        std::vector<Keyframe> keys;
        for (const json& k : *s)
            if (k.is_array() && k.size() == 2) keys.push_back({k[0].get<float>(), k[1].get<float>()});
        p.sizeOverLifetimeEnabled = true;
        // The constructor sorts the keys, so the file may list them in any order. With no usable
        // pairs the curve evaluates to 0, which makes the particles zero-sized.
        p.sizeOverLifetime = AnimationCurve(std::move(keys));
    }
    // An empty string counts as not given, so the current sprite stays; the sorting layer below
    // follows the same rule.
    if (auto sp = json_read::String(j, "sprite"); !sp.empty()) p.sprite = Resources::LoadSprite(sp);
    p.sortingOrder = json_read::Int(j, "sortingOrder", p.sortingOrder);
    if (auto l = json_read::String(j, "sortingLayer"); !l.empty()) p.SetSortingLayerName(l);
}

// A string is a path to load, and anything else is parsed as an inline clip.
std::shared_ptr<AnimationClip> ClipOf(const json& j) {
    if (j.is_string()) return AnimationClip::Load(j.get<std::string>());
    return AnimationClip::FromJson(j);
}
}  // namespace

void RegisterEffectsComponents() {
    RegisterComponent<ParticleSystem>(
        "ParticleSystem", [](ParticleSystem& p, const json& j, PrefabContext&) { ReadParticles(p, j); });
    RegisterComponent<Animation>("Animation", [](Animation& a, const json& j, PrefabContext&) {
        if (auto cs = j.find("clips"); cs != j.end() && cs->is_array())
            for (const json& c : *cs) a.AddClip(ClipOf(c));
        // Read after "clips", so a name can refer to a clip added just above. A string that
        // SetDefaultClip does not accept is then tried as a path.
        if (auto c = j.find("clip"); c != j.end()) {
            // The name of one of the clips, or a clip of its own (path or inline).
            if (!(c->is_string() && a.SetDefaultClip(c->get<std::string>()))) {
                auto clip = ClipOf(*c);
                // The clip joins the list as well as becoming the default, just as a clip named
                // from "clips" is in both places.
                a.AddClip(clip);
                a.clip = clip;
            }
        }
        a.playAutomatically = json_read::Bool(j, "playAutomatically", a.playAutomatically);
        a.speed = json_read::Float(j, "speed", a.speed);
    });
    // A string loads a controller by path and another value is parsed inline. SetController also
    // resets the parameters and starts the default state, so no separate start call is needed
    // here.
    RegisterComponent<Animator>("Animator", [](Animator& a, const json& j, PrefabContext&) {
        if (auto c = j.find("controller"); c != j.end())
            a.SetController(c->is_string() ? AnimatorController::Load(c->get<std::string>())
                                           : AnimatorController::FromJson(*c));
        a.speed = json_read::Float(j, "speed", a.speed);
    });
}

}  // namespace engine
