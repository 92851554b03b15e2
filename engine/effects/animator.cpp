/*
 * Runs a state machine that chooses which animation clip drives an object. A controller holds the
 * shared description (states, transitions and starting parameters), while an Animator keeps its
 * own parameter values, current state and time. Game code changes parameters through the setters;
 * Advance moves time on, takes at most one transition whose conditions hold, and applies the clip
 * of the resulting state. State changes go through Enter, which keeps the time and the clip
 * binding in step with state_.
 */
#include "engine/effects/animator.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/effects_system.h"
#include "engine/io/resources.h"

namespace engine {

namespace {
using nlohmann::json;

// An unknown type name is read as Bool.
AnimatorParameterType ParamType(const std::string& s) {
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    return AnimatorParameterType::Bool;
}

// An unknown mode name is read as If, which tests for a nonzero value.
AnimatorConditionMode Mode(const std::string& s) {
    if (s == "IfNot") return AnimatorConditionMode::IfNot;
    if (s == "Greater") return AnimatorConditionMode::Greater;
    if (s == "Less") return AnimatorConditionMode::Less;
    if (s == "Equals") return AnimatorConditionMode::Equals;
    if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
    return AnimatorConditionMode::If;
}

// Parameters of all types are stored as one float, so true becomes 1 and false 0; other JSON
// kinds, such as strings, give 0.
float ValueOf(const json& j) {
    if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
    if (j.is_number()) return j.get<float>();
    return 0;
}

// A static string lets currentStateName return a reference even when there is no state.
const std::string& Empty() {
    static const std::string e;
    return e;
}
}  // namespace

// ---- controller ----

int AnimatorController::StateIndex(std::string_view name) const {
    // With duplicate names the first state wins; -1 means not found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j) {
    if (!j.is_object()) {
        Log::Error("AnimatorController: a controller must be a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    for (const json& p : j.value("parameters", json::array()))
        c->parameters.push_back({p.value("name", std::string()),
                                 ParamType(p.value("type", std::string("Bool"))),
                                 ValueOf(p.value("default", json(0)))});
    // States must be read before transitions, whose targets are checked against them below.
    for (const json& s : j.value("states", json::array())) {
        AnimatorState st;
        st.name = s.value("name", std::string());
        st.speed = s.value("speed", 1.0f);
        if (auto clip = s.find("clip"); clip != s.end()) {
            // A string names a clip resource, shared through the clip cache, while an object is an
            // inline clip that takes the state's name if it has none. If either fails, the state
            // remains with a null clip and poses nothing.
            st.clip = clip->is_string() ? AnimationClip::Load(clip->get<std::string>())
                                        : AnimationClip::FromJson(*clip, st.name);
        }
        c->states.push_back(std::move(st));
    }
    for (const json& t : j.value("transitions", json::array())) {
        AnimatorTransition tr;
        tr.from = t.value("from", std::string());
        tr.to = t.value("to", std::string());
        // The presence of the key is what counts: an exitTime of 0 still sets the flag.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = t["exitTime"].get<float>();
        }
        for (const json& cj : t.value("conditions", json::array()))
            tr.conditions.push_back({cj.value("parameter", std::string()),
                                     Mode(cj.value("mode", std::string("If"))), cj.value("threshold", 0.0f)});
        // A transition to an unknown state is dropped and the rest of the controller is kept.
        // Advance relies on this, as it enters t.to without checking the index.
        if (c->StateIndex(tr.to) < 0) {
            Log::Error("AnimatorController: a transition goes to the unknown state \"" + tr.to + "\"");
            continue;
        }
        c->transitions.push_back(std::move(tr));
    }
    // Without an explicit default the first state is used. A name that matches no state gives
    // index -1 later, which leaves the animator idle.
    c->defaultState = j.value("defaultState", c->states.empty() ? std::string() : c->states[0].name);
    return c;
}

// Animators loading the same path share one controller, so per-object values must stay in the
// Animator. A failed load is not cached and is tried again next time.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto doc = Resources::LoadJson(path);
    if (!doc) {
        Log::Error("AnimatorController: no controller at \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto c = FromJson(*doc);
    if (c) cache.emplace(std::string(path), c);
    return c;
}

// ---- animator ----

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    // Copies the parameters with their defaults, so setting a value on one animator doesn't affect
    // others using the same controller. Values set under the previous controller are lost.
    values_ = controller_ ? controller_->parameters : std::vector<AnimatorParameter>{};
    state_ = -1;
    if (controller_) Enter(controller_->StateIndex(controller_->defaultState), 0);
}

// Parameter values are not reset here, so a bool or trigger set earlier can cause a transition on
// the first Advance.
void Animator::OnEnable() {
    EffectsSystem::Add(this);
    // Enabled again: back to the default state, as a freshly loaded character.
    if (controller_) Enter(controller_->StateIndex(controller_->defaultState), 0);
}

void Animator::OnDisable() {
    EffectsSystem::Remove(this);
}

// Accepts -1 for no state, in which case Advance does nothing. The start time is a fraction of the
// clip: 0.25 of a 2 s clip starts at 0.5 s.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    stateTime_ = 0;
    if (state < 0 || !controller_) return;
    const AnimatorState& s = controller_->states[size_t(state)];
    if (s.clip) stateTime_ = normalizedTime * s.clip->duration();
    // For a state without a clip this binds to null, which drops the previous state's targets. Two
    // states sharing a clip keep the binding.
    if (!binding_.boundTo(s.clip.get(), gameObject())) binding_.Bind(s.clip.get(), gameObject());
}

// Jumps straight to the state without testing transitions or clearing triggers. An unknown name is
// logged and the current state carries on.
void Animator::Play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject()->name() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(i, normalizedTime);
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->StateIndex(state) >= 0;
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && currentStateName() == state;
}

const std::string& Animator::currentStateName() const {
    return state_ >= 0 && controller_ ? controller_->states[size_t(state_)].name : Empty();
}

// Not wrapped, so it counts loops: 3 s into a 2 s clip gives 1.5. A state without a clip, or with
// one of no length, reports 1, so an exit time of up to 1 is met at once.
float Animator::currentNormalizedTime() const {
    if (state_ < 0 || !controller_) return 0;
    const auto& clip = controller_->states[size_t(state_)].clip;
    float d = clip ? clip->duration() : 0;
    return d > 0 ? stateTime_ / d : 1;
}

// The silent lookup, for getters and conditions; the overload below logs a missing name for the
// setters.
const AnimatorParameter* Animator::Param(std::string_view name) const {
    for (const auto& p : values_)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorParameter* Animator::Param(std::string_view name, const char* op) {
    for (auto& p : values_)
        if (p.name == name) return &p;
    Log::Warning(std::string("Animator.") + op + ": no parameter \"" + std::string(name) + "\" on " +
                 gameObject()->name());
    return nullptr;
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Param(name, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Param(name, "ResetTrigger")) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Param(name, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Param(name);
    return p && p->value != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, so integers are exact up to 16777216 in magnitude; larger ones may be
    // rounded.
    if (auto* p = Param(name, "SetInteger")) p->value = float(value);
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Param(name);
    return p ? int(std::lround(p->value)) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Param(name, "SetFloat")) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Param(name);
    return p ? p->value : 0;
}

// The exit time and all conditions must hold together. With neither, the transition is taken at
// the first chance.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && currentNormalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const AnimatorParameter* p = Param(c.parameter);
        // A condition on a missing parameter sees 0, so IfNot passes and If fails.
        float v = p ? p->value : 0;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            // Exact comparison, which suits integers and flags; a computed float may miss the
            // threshold by a rounding error.
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // Both speeds multiply the step: 0.02 s at animator speed 2 and state speed 0.5 adds 0.02 s.
    // Time moves before the transitions are tested, so an exit time reached in this frame counts
    // now.
    stateTime_ += dt * speed * controller_->states[size_t(state_)].speed;
    // One transition a frame: specific ones first, then those from any state.
    const std::string& here = currentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            // An any-state transition is skipped while its target is already current; otherwise a
            // lasting condition would restart that state each frame. A transition that names its
            // source may lead back to the same state.
            bool applies = pass == 0 ? t.from == here : (t.from.empty() && t.to != here);
            if (!applies || !Holds(t)) continue;
            // Clears just the triggers tested by the transition taken; others stay set for later
            // transitions. Bools and numbers keep their values.
            for (const auto& c : t.conditions)
                for (auto& p : values_)
                    if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
            Enter(controller_->StateIndex(t.to), 0);
            // The break leaves the inner loop, and pass = 2 ends the outer one, so the any-state
            // pass can't add a second transition.
            pass = 2;
            break;
        }
    }
    // Looked up again because Enter may have changed state_; a newly entered state is then applied
    // at time 0 in this same frame. stateTime_ itself stays unwrapped for the exit time test.
    const AnimatorState& s = controller_->states[size_t(state_)];
    if (s.clip) binding_.Apply(s.clip->WrapTime(stateTime_));
}

}  // namespace engine
