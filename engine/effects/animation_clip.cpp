/*
 * Turns JSON into keyed tracks and writes their values to scene objects. FromJson builds the
 * tracks, and Load adds a cache by path on top of it. Bind resolves track paths and colour
 * receivers once, so that Apply can evaluate the curves and write the results without searching
 * the tree. Callers convert play time with WrapTime before Apply, which takes clip time as given.
 * A binding points into its clip's track list, so the clip must outlive it and the list must stay
 * unchanged while bound.
 */
#include "engine/effects/animation_clip.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_targets.h"

namespace engine {

namespace {
using nlohmann::json;

struct PropertyName {
    const char* name;
    AnimProperty property;
};
// Maps file names to properties; "color.a" and "alpha" share one target. The shorthand "scale" is
// absent because FromJson expands it into two tracks.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimProperty::PositionX},
    {"position.y", AnimProperty::PositionY},
    {"anchoredPosition.x", AnimProperty::AnchoredX},
    {"anchoredPosition.y", AnimProperty::AnchoredY},
    {"sizeDelta.x", AnimProperty::SizeDeltaX},
    {"sizeDelta.y", AnimProperty::SizeDeltaY},
    {"scale.x", AnimProperty::ScaleX},
    {"scale.y", AnimProperty::ScaleY},
    {"rotation", AnimProperty::Rotation},
    {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},
    {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::Alpha},
    {"alpha", AnimProperty::Alpha},
    {"active", AnimProperty::Active},
};

// Accepts [time, value] arrays and objects with "time" and "value", which may be mixed. Keys are
// appended as they are read, so after a false result out can hold the keys before the bad one. An
// empty array succeeds.
bool ReadKeys(const json& j, std::vector<Keyframe>& out) {
    if (!j.is_array()) return false;
    for (const json& k : j) {
        if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
            out.push_back({k[0].get<float>(), k[1].get<float>()});
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            out.push_back({k["time"].get<float>(), k["value"].get<float>()});
        } else {
            return false;
        }
    }
    return true;
}

// A missing, non-string or unknown interpolation gives the fallback, so the caller decides the
// default for its property.
KeyInterpolation ReadInterpolation(const json& j, KeyInterpolation fallback) {
    auto it = j.find("interpolation");
    if (it == j.end() || !it->is_string()) return fallback;
    const std::string s = it->get<std::string>();
    if (s == "linear" || s == "Linear") return KeyInterpolation::Linear;
    if (s == "step" || s == "Step" || s == "constant") return KeyInterpolation::Step;
    if (s == "smooth" || s == "Smooth") return KeyInterpolation::Smooth;
    return fallback;
}

// Anything but the three names tested here, including a missing entry, plays as Once.
WrapMode ReadWrap(const json& j) {
    auto it = j.find("wrapMode");
    std::string s = it != j.end() && it->is_string() ? it->get<std::string>() : "Once";
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    if (s == "ClampForever") return WrapMode::ClampForever;
    return WrapMode::Once;
}
}  // namespace

// Leaves out untouched when the name is unknown, so check the result before using it.
bool AnimPropertyFromName(std::string_view name, AnimProperty& out) {
    for (const auto& p : kProperties)
        if (name == p.name) {
            out = p.property;
            return true;
        }
    return false;
}

void AnimationClip::AddTrack(std::string path, AnimProperty property, AnimationCurve curve) {
    tracks.push_back({std::move(path), property, std::move(curve)});
}

float AnimationClip::duration() const {
    // A positive length wins even when the keys run longer or shorter; zero or less falls back to
    // the longest curve.
    if (length > 0) return length;
    float d = 0;
    for (const auto& t : tracks) d = std::max(d, t.curve.duration());
    return d;
}

float AnimationClip::WrapTime(float time) const {
    float d = duration();
    // An empty clip stays at 0; this also keeps a zero divisor away from fmod below.
    if (d <= 0) return 0;
    if (time < 0) time = 0;
    switch (wrapMode) {
        case WrapMode::Loop:
            // With a 2 s clip, time 5 maps to 1, and time 2 maps to 0 rather than to the last
            // frame.
            return std::fmod(time, d);
        case WrapMode::PingPong: {
            // One cycle is there and back, so twice the duration. With a 2 s clip, time 3 leaves m
            // = 3, which is past the end and folds back to 4 - 3 = 1.
            float m = std::fmod(time, 2 * d);
            return m <= d ? m : 2 * d - m;
        }
        default:
            // Once and ClampForever both hold the end here; they differ in Animation::Advance,
            // which stops playback for Once alone.
            return std::min(time, d);
    }
}

// One track with bad keys or an unknown property rejects the whole clip, so callers don't get a
// partly built one. A track without "keys" is accepted with an empty curve.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, std::string_view fallbackName) {
    if (!j.is_object()) {
        Log::Error("AnimationClip: a clip must be a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", std::string(fallbackName));
    clip->length = j.value("length", 0.0f);
    clip->wrapMode = ReadWrap(j);
    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array()) {
        Log::Error("AnimationClip " + clip->name + ": \"tracks\" must be an array");
        return nullptr;
    }
    for (const json& t : *tracks) {
        std::string prop = t.value("property", std::string());
        std::vector<Keyframe> keys;
        if (!ReadKeys(t.value("keys", json::array()), keys)) {
            Log::Error("AnimationClip " + clip->name + ": keys of \"" + prop +
                       "\" must be [time, value] pairs");
            return nullptr;
        }
        std::string path = t.value("path", std::string());
        // Handled before the name lookup, which would reject "scale". The keys are copied into
        // both curves, so they can't be moved here as they are for a single track.
        if (prop == "scale") {  // both axes from one curve
            KeyInterpolation ip = ReadInterpolation(t, KeyInterpolation::Linear);
            clip->AddTrack(path, AnimProperty::ScaleX, AnimationCurve(keys, ip));
            clip->AddTrack(path, AnimProperty::ScaleY, AnimationCurve(keys, ip));
            continue;
        }
        AnimProperty p;
        if (!AnimPropertyFromName(prop, p)) {
            Log::Error("AnimationClip " + clip->name + ": unknown property \"" + prop + "\"");
            return nullptr;
        }
        // Active flags default to Step because a linear blend from 0 to 1 would cross the 0.5
        // threshold in Apply halfway between the two keys.
        KeyInterpolation ip = ReadInterpolation(
            t, p == AnimProperty::Active ? KeyInterpolation::Step : KeyInterpolation::Linear);
        clip->AddTrack(path, p, AnimationCurve(std::move(keys), ip));
    }
    return clip;
}

// Callers asking for the same path share one clip object, so a change made through one pointer
// shows up for the others. Failures are not cached, so a later call tries the resource again.
std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto doc = Resources::LoadJson(path);
    if (!doc) {
        Log::Error("AnimationClip: no clip at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // The last path segment serves as the name if the JSON has none: "Animations/run" gives "run",
    // and a path without a slash is used whole.
    std::string_view base =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    auto clip = FromJson(*doc, base);
    if (clip) cache.emplace(std::string(path), clip);
    return clip;
}

// The time goes to the curves without wrapping; pass it through WrapTime first if the wrap mode
// should count.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    ClipBinding binding;
    binding.Bind(this, root);
    binding.Apply(time);
}

// ---- binding ----

void ClipBinding::Bind(const AnimationClip* clip, GameObject* root) {
    // Both pointers are stored before the early return, so boundTo also recognises a binding to a
    // null clip, which has no targets and makes Apply do nothing.
    clip_ = clip;
    root_ = root;
    targets_.clear();
    if (!clip || !root) return;
    targets_.reserve(clip->tracks.size());
    for (const AnimationTrack& track : clip->tracks) {
        Target t;
        t.track = &track;
        Transform* tr = track.path.empty() ? root->transform() : root->transform()->Find(track.path);
        // An unresolved path is logged here, once per Bind, and its target keeps a null transform
        // that Apply skips. The other tracks still play.
        if (!tr) {
            Log::Warning("AnimationClip " + clip->name + ": no object \"" + track.path + "\" under " +
                         root->name());
        } else {
            t.transform = tr;
            // The first ITweenColor on the object takes both colour and alpha tracks, whatever its
            // place among the components.
            for (auto& c : tr->gameObject()->components()) {
                if (auto* col = dynamic_cast<ITweenColor*>(c.get())) {
                    t.color = col;
                    // The interface pointers are raw, so the owning component is held in a Ref to
                    // tell Apply whether they may still be used.
                    t.colorOwner = c.get();
                    break;
                }
            }
            // Without an ITweenColor, the first ITweenAlpha or SpriteRenderer in component order
            // is chosen. If an ITweenAlpha comes first, alpha tracks work but colour channel
            // tracks have nothing to write to.
            if (!t.color) {
                for (auto& c : tr->gameObject()->components()) {
                    if (auto* a = dynamic_cast<ITweenAlpha*>(c.get())) {
                        t.alpha = a;
                        t.colorOwner = c.get();
                        break;
                    }
                    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
                        t.sprite = s;
                        t.colorOwner = c.get();
                        break;
                    }
                }
            }
        }
        targets_.push_back(std::move(t));
    }
}

void ClipBinding::Apply(float time) {
    for (Target& t : targets_) {
        Transform* tr = t.transform.get();
        // Checked per target on each call, since objects may be destroyed between frames.
        if (!tr) continue;
        float v = t.track->curve.Evaluate(time);
        // This range test depends on AnchoredX, AnchoredY, SizeDeltaX and SizeDeltaY being
        // consecutive in AnimProperty. Keep them together when adding properties. An object
        // without a RectTransform leaves rect null and the track is ignored.
        auto* rect =
            t.track->property >= AnimProperty::AnchoredX && t.track->property <= AnimProperty::SizeDeltaY
                ? tr->gameObject()->rectTransform()
                : nullptr;
        bool colorAlive = t.colorOwner.alive();
        switch (t.track->property) {
            case AnimProperty::PositionX:
                // A track drives a single axis, so the other is read back and kept; separate x and
                // y tracks can then work on the same object.
                tr->SetLocalPosition({v, tr->localPosition().y});
                break;
            case AnimProperty::PositionY:
                tr->SetLocalPosition({tr->localPosition().x, v});
                break;
            case AnimProperty::AnchoredX:
                // These public fields are written without MarkDirty; a RectTransform notices the
                // change through InputsChanged at its next refresh.
                if (rect) rect->anchoredPosition.x = v;
                break;
            case AnimProperty::AnchoredY:
                if (rect) rect->anchoredPosition.y = v;
                break;
            case AnimProperty::SizeDeltaX:
                if (rect) rect->sizeDelta.x = v;
                break;
            case AnimProperty::SizeDeltaY:
                if (rect) rect->sizeDelta.y = v;
                break;
            case AnimProperty::ScaleX:
                tr->SetLocalScale({v, tr->localScale().y});
                break;
            case AnimProperty::ScaleY:
                tr->SetLocalScale({tr->localScale().x, v});
                break;
            case AnimProperty::Rotation:
                tr->SetLocalRotation(v);
                break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB: {
                if (!colorAlive) break;
                // Reads the whole colour, replaces one channel and writes it back, so the r, g and
                // b tracks don't undo each other and alpha is kept.
                Color c = t.color ? t.color->TweenColor() : t.sprite ? t.sprite->color : Color::White();
                float& ch = t.track->property == AnimProperty::ColorR   ? c.r
                            : t.track->property == AnimProperty::ColorG ? c.g
                                                                        : c.b;
                ch = v;
                if (t.color)
                    t.color->SetTweenColor(c);
                else if (t.sprite)
                    t.sprite->color = c;
                break;
            }
            case AnimProperty::Alpha:
                if (!colorAlive) break;
                if (t.color)
                    t.color->SetTweenAlpha(v);
                else if (t.alpha)
                    t.alpha->SetTweenAlpha(v);
                else if (t.sprite)
                    t.sprite->color.a = v;
                break;
            case AnimProperty::Active: {
                bool on = v >= 0.5f;
                // SetActive is called just on a change, so a track holding the same value doesn't
                // switch the object again on each frame.
                if (tr->gameObject()->activeSelf() != on) tr->gameObject()->SetActive(on);
                break;
            }
        }
    }
}

}  // namespace engine
