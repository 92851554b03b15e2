// Named animation clips: keyed tracks of position, scale, rotation, colour/alpha and active flags
// on the animated object or on children by path. Clips load from JSON resources.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/effects/curve.h"

namespace engine {

class GameObject;
class Transform;
class SpriteRenderer;
class ITweenAlpha;
class ITweenColor;

/// What a track drives. Positions are local (a RectTransform's from its anchors); anchored
/// positions and size deltas are a RectTransform's fields. Colour goes to the first component
/// with a tint (ITweenColor, else a SpriteRenderer); alpha also reaches an ITweenAlpha (canvas
/// group). Active switches the object on at values of 0.5 and more.
enum class AnimProperty {
    PositionX,
    PositionY,
    AnchoredX,
    AnchoredY,
    SizeDeltaX,
    SizeDeltaY,
    ScaleX,
    ScaleY,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    Alpha,
    Active
};

/// Once: plays to the end and stops there. Loop: round again. PingPong: back and forth.
/// ClampForever: holds the last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// One animated value of one object.
struct AnimationTrack {
    std::string path;  // "" for the animated object itself, else "child/grandchild"
    AnimProperty property = AnimProperty::PositionX;
    AnimationCurve curve;
};

/// A named set of tracks with a length and a wrap mode.
class AnimationClip {
public:
    std::string name;
    /// Seconds; when 0 it is taken from the last key.
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    /// Loads "Animations/x" (a JSON resource, see resources/README.md); cached by path; null
    /// when missing or malformed (logged).
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    /// Builds a clip from its JSON form; null (logged) when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j,
                                                   std::string_view fallbackName = {});

    void AddTrack(std::string path, AnimProperty property, AnimationCurve curve);
    /// Seconds, from length or the last key.
    float duration() const;
    /// Maps a play time to clip time by the wrap mode.
    float WrapTime(float time) const;
    /// Applies the clip at a clip time to root's objects (looks the paths up each call; the
    /// components keep a binding instead).
    void SampleAnimation(GameObject* root, float time) const;
};

/// A clip's tracks resolved against one object, so sampling every frame looks nothing up.
class ClipBinding {
public:
    void Bind(const AnimationClip* clip, GameObject* root);
    bool boundTo(const AnimationClip* clip, const GameObject* root) const {
        return clip_ == clip && root_ == root;
    }
    /// Applies the clip at a clip time; targets that have died are skipped.
    void Apply(float time);

private:
    struct Target {
        const AnimationTrack* track = nullptr;
        Ref<Transform> transform;
        ITweenColor* color = nullptr;
        ITweenAlpha* alpha = nullptr;
        SpriteRenderer* sprite = nullptr;
        Ref<Object> colorOwner;  // the component behind color/alpha/sprite
    };
    const AnimationClip* clip_ = nullptr;
    const GameObject* root_ = nullptr;
    std::vector<Target> targets_;
};

/// Property names used in clip files ("position.x", "alpha", ...).
bool AnimPropertyFromName(std::string_view name, AnimProperty& out);

}  // namespace engine
