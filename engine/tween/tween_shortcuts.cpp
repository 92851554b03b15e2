/*
 * Builds tweens that read and write properties of engine objects. Each shortcut checks its target,
 * then passes a getter, a setter and an end value to a shared helper, which creates the tween in
 * the manager, copies the current defaults and returns a handle. The getter runs when the tween
 * first plays, not when the shortcut is called, so the start value is whatever the object has by
 * then. The lambdas hold raw pointers; the target's lifeline is what stops the tween core from
 * calling them after the object has gone.
 */
#include "engine/tween/tween_shortcuts.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_core.h"

namespace engine {

using tween_detail::Access;
using tween_detail::TweenCore;
using tween_detail::TweenManager;
using tween_detail::ValueTween;

namespace {
// Creates a tracked value tween and returns it raw, so the caller can still adjust it before
// making a handle.
template <class T>
ValueTween<T>* NewValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                        float duration) {
    auto* t = TweenManager::Get().Create<ValueTween<T>>();
    t->getter = std::move(get);
    t->setter = std::move(set);
    t->to = to;
    // A negative duration becomes 0, which GoTo treats as being at the end at once.
    t->duration = std::max(0.0f, duration);
    // Defaults are copied now, so changing them later does not affect this tween.
    t->ease = Tweens::defaultEase;
    t->loopType = Tweens::defaultLoopType;
    t->autoKill = Tweens::defaultAutoKill;
    t->target = target;
    // Without a target there is no lifeline, and TargetDead then stays false.
    t->targetAlive = target ? target->Lifeline() : nullptr;
    return t;
}

template <class T>
Tween Value(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return Access::Handle(NewValue<T>(target, std::move(get), std::move(set), to, duration));
}

// A shortcut on a missing object makes a tween that finishes at once and changes nothing, so
// chained calls stay valid.
Tween Missing(const char* what) {
    Log::Warning(std::string(what) + ": no target object; nothing to tween");
    // With an empty getter the start stays 0, and ApplyAt skips an empty setter, so only the
    // timing and callbacks run.
    return Value<float>(nullptr, {}, {}, 0, 0);
}

float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and stays within one turn. From 350 to 10 it gives
    // -340, which becomes 20; from 10 to 350 it gives 340, which becomes -20. Exactly half a turn
    // keeps its direction.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

Tween Rotation(Transform* t, float to, float duration, RotateMode mode, bool local) {
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type.
    std::function<float()> get = local ? std::function<float()>([t] { return t->localRotation(); })
                                       : std::function<float()>([t] { return t->rotation(); });
    std::function<void(float)> set =
        local ? std::function<void(float)>([t](float v) { t->SetLocalRotation(v); })
              : std::function<void(float)>([t](float v) { t->SetRotation(v); });
    auto* tw = NewValue<float>(t, std::move(get), std::move(set), to, duration);
    // Only the change is replaced, so the angle written may pass 360: from 350 to 10 ends at 370.
    // Without changeOf the plain difference is used, and large angles make several turns. A
    // relative end is added to the start first, so a relative 270 turns by -90 here.
    if (mode == RotateMode::Fast) tw->changeOf = ShortestTurn;
    return Access::Handle(tw);
}

/// Walks a path that starts where the object is when the tween starts.
class PathTween : public TweenCore {
public:
    // Both functions are called without an empty check, so they must be set before the tween
    // starts.
    std::function<Vec2()> getter;
    std::function<void(Vec2)> setter;
    std::vector<Vec2> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

protected:
    void Startup() override {
        std::vector<Vec2> pts;
        pts.reserve(waypoints.size() + 1);
        pts.push_back(getter());
        // Relative waypoints are measured from the start point, not from the previous waypoint:
        // from (5, 5), the points (1, 0) and (2, 0) become (6, 5) and (7, 5).
        for (Vec2 w : waypoints) pts.push_back(relative ? pts.front() + w : w);
        path_ = Path2D(std::move(pts), type, resolution);
    }
    void ApplyAt(float e, int loop) override {
        const auto& p = path_.points();
        // Each Incremental loop continues where the last one ended. A path from (0, 0) to (4, 2)
        // is shifted by (8, 4) in loop 2.
        Vec2 offset = loop > 0 ? (p.back() - p.front()) * float(loop) : Vec2{};
        setter(path_.PointAt(e) + offset);
    }

private:
    // Filled by Startup, so ApplyAt depends on the tween having started; GoTo and ResetToStart
    // both see to that.
    Path2D path_;
};

Tween Path(Transform* t, std::vector<Vec2> waypoints, float duration, PathType type, int resolution,
           bool local) {
    // A path is not a ValueTween, so the common settings that NewValue would make are repeated
    // below and must be kept in step with it.
    auto* tw = TweenManager::Get().Create<PathTween>();
    if (local) {
        tw->getter = [t] { return t->localPosition(); };
        tw->setter = [t](Vec2 v) { t->SetLocalPosition(v); };
    } else {
        tw->getter = [t] { return t->position(); };
        tw->setter = [t](Vec2 v) { t->SetPosition(v); };
    }
    tw->waypoints = std::move(waypoints);
    tw->type = type;
    tw->resolution = resolution;
    tw->duration = std::max(0.0f, duration);
    tw->ease = Tweens::defaultEase;
    tw->loopType = Tweens::defaultLoopType;
    tw->autoKill = Tweens::defaultAutoKill;
    tw->target = t;
    // Used without a null check; DOPath and DOLocalPath test the transform before calling.
    tw->targetAlive = t->Lifeline();
    return Access::Handle(tw);
}
}  // namespace

// Writes both axes on every update, so another tween moving the same object at the same time
// competes with it and the one applied last wins.
Tween DOMove(Transform* t, Vec2 to, float d) {
    if (!t) return Missing("DOMove");
    return Value<Vec2>(
        t, [t] { return t->position(); }, [t](Vec2 v) { t->SetPosition(v); }, to, d);
}
Tween DOMoveX(Transform* t, float to, float d) {
    if (!t) return Missing("DOMoveX");
    return Value<float>(
        t, [t] { return t->position().x; },
        [t](float v) {
            // The other axis is read afresh at each write, so a DOMoveY or other code can move it
            // while this tween runs.
            t->SetPosition({v, t->position().y});
        },
        to, d);
}
Tween DOMoveY(Transform* t, float to, float d) {
    if (!t) return Missing("DOMoveY");
    return Value<float>(
        t, [t] { return t->position().y; },
        [t](float v) {
            t->SetPosition({t->position().x, v});
        },
        to, d);
}
// Same as DOMove, but start, end and written values are all in local space.
Tween DOLocalMove(Transform* t, Vec2 to, float d) {
    if (!t) return Missing("DOLocalMove");
    return Value<Vec2>(
        t, [t] { return t->localPosition(); }, [t](Vec2 v) { t->SetLocalPosition(v); }, to, d);
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
    if (!t) return Missing("DOLocalMoveX");
    return Value<float>(
        t, [t] { return t->localPosition().x; },
        [t](float v) {
            // Keeps the current local y, so the two local axes can be tweened separately.
            t->SetLocalPosition({v, t->localPosition().y});
        },
        to, d);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    if (!t) return Missing("DOLocalMoveY");
    return Value<float>(
        t, [t] { return t->localPosition().y; },
        [t](float v) {
            t->SetLocalPosition({t->localPosition().x, v});
        },
        to, d);
}
Tween DOAnchorPos(RectTransform* t, Vec2 to, float d) {
    if (!t) return Missing("DOAnchorPos");
    return Value<Vec2>(
        t, [t] { return t->anchoredPosition; }, [t](Vec2 v) { t->anchoredPosition = v; }, to, d);
}
Tween DOAnchorPosX(RectTransform* t, float to, float d) {
    if (!t) return Missing("DOAnchorPosX");
    // Writes the one component in place, leaving y to other tweens.
    return Value<float>(
        t, [t] { return t->anchoredPosition.x; }, [t](float v) { t->anchoredPosition.x = v; }, to, d);
}
Tween DOAnchorPosY(RectTransform* t, float to, float d) {
    if (!t) return Missing("DOAnchorPosY");
    return Value<float>(
        t, [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; }, to, d);
}
Tween DOSizeDelta(RectTransform* t, Vec2 to, float d) {
    if (!t) return Missing("DOSizeDelta");
    return Value<Vec2>(
        t, [t] { return t->sizeDelta; }, [t](Vec2 v) { t->sizeDelta = v; }, to, d);
}
Tween DOScale(Transform* t, Vec2 to, float d) {
    if (!t) return Missing("DOScale");
    return Value<Vec2>(
        t, [t] { return t->localScale(); }, [t](Vec2 v) { t->SetLocalScale(v); }, to, d);
}
// Both axes end at the same scale, but each runs from its own start: (1, 2) to 3 ends at (3, 3).
// The null check is left to the Vec2 overload.
Tween DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vec2{to, to}, d);
}
Tween DOScaleX(Transform* t, float to, float d) {
    if (!t) return Missing("DOScaleX");
    return Value<float>(
        t, [t] { return t->localScale().x; },
        [t](float v) {
            // The current y scale is kept, so DOScaleY can run alongside.
            t->SetLocalScale({v, t->localScale().y});
        },
        to, d);
}
Tween DOScaleY(Transform* t, float to, float d) {
    if (!t) return Missing("DOScaleY");
    return Value<float>(
        t, [t] { return t->localScale().y; },
        [t](float v) {
            t->SetLocalScale({t->localScale().x, v});
        },
        to, d);
}
Tween DORotate(Transform* t, float to, float d, RotateMode mode) {
    // Checked here because Rotation captures the pointer in lambdas that use it without a test.
    if (!t) return Missing("DORotate");
    return Rotation(t, to, d, mode, false);
}
Tween DOLocalRotate(Transform* t, float to, float d, RotateMode mode) {
    if (!t) return Missing("DOLocalRotate");
    return Rotation(t, to, d, mode, true);
}
Tween DOFade(ITweenAlpha* target, float to, float d) {
    if (!target) return Missing("DOFade");
    // The interface is not an Object, so the cast looks for one behind it. If there is none, the
    // tween has no target or lifeline, and the caller must kill it before the object goes away.
    return Value<float>(
        dynamic_cast<const Object*>(target), [target] { return target->TweenAlpha(); },
        [target](float a) { target->SetTweenAlpha(a); }, to, d);
}
Tween DOColor(ITweenColor* target, Color to, float d) {
    if (!target) return Missing("DOColor");
    // All four channels are written, alpha included, so a DOFade on the same object at the same
    // time competes with this tween.
    return Value<Color>(
        dynamic_cast<const Object*>(target), [target] { return target->TweenColor(); },
        [target](Color c) { target->SetTweenColor(c); }, to, d);
}
Tween DOFade(SpriteRenderer* r, float to, float d) {
    if (!r) return Missing("DOFade");
    // Changes only the alpha of the sprite's colour. The renderer itself serves as target, so no
    // cast is needed.
    return Value<float>(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, d);
}
Tween DOColor(SpriteRenderer* r, Color to, float d) {
    if (!r) return Missing("DOColor");
    return Value<Color>(
        r, [r] { return r->color; }, [r](Color c) { r->color = c; }, to, d);
}
Tween DOPath(Transform* t, std::vector<Vec2> waypoints, float d, PathType type, int resolution) {
    if (!t) return Missing("DOPath");
    // The final argument picks world space; DOLocalPath passes true for local space. The waypoints
    // are moved along rather than copied.
    return Path(t, std::move(waypoints), d, type, resolution, false);
}
Tween DOLocalPath(Transform* t, std::vector<Vec2> waypoints, float d, PathType type, int resolution) {
    if (!t) return Missing("DOLocalPath");
    return Path(t, std::move(waypoints), d, type, resolution, true);
}

}  // namespace engine
