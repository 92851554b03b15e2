// The Animator: named states that play clips, parameters, and transitions between states on
// conditions or when a state's clip has played through.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/effects/animation_clip.h"

namespace engine {

/// Kinds of animator parameters; a trigger stays set until a transition uses it.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter and its default value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0;
};

/// If/IfNot test a bool or trigger; the others compare a number with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// A named state playing a clip; it loops when the clip's wrap mode is Loop (or PingPong).
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
};

/// From a state (empty: from any state) to another, when every condition holds and, with
/// hasExitTime, once the state has played `exitTime` of its clip (1 = to the end).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

/// States, parameters and transitions, shared by every animator that uses them.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    /// Loads a controller JSON resource (see resources/README.md); cached; null when missing.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j);
    int StateIndex(std::string_view name) const;
};

/// Plays a controller's states on its object.
class Animator : public Component {
public:
    const char* TypeName() const override { return "Animator"; }

    std::shared_ptr<AnimatorController> controller() const { return controller_; }
    /// Sets the controller; parameters take their defaults and the default state starts.
    void SetController(std::shared_ptr<AnimatorController> c);
    float speed = 1;

    /// Switches to a state now, at a fraction of its clip; unknown names are logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    bool HasState(std::string_view state) const;
    bool IsInState(std::string_view state) const;
    /// The current state's name ("" when there is none).
    const std::string& currentStateName() const;
    /// How far the current state has played, in clip lengths (beyond 1 when looping).
    float currentNormalizedTime() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;
    void Advance(float dt);
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorTransition& t) const;
    AnimatorParameter* Param(std::string_view name, const char* op);
    const AnimatorParameter* Param(std::string_view name) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<AnimatorParameter> values_;
    ClipBinding binding_;
    int state_ = -1;
    float stateTime_ = 0;  // seconds in the current state
};

}  // namespace engine
