// Tweens on engine objects: move, scale, rotate, fade, colour, size and paths. Each tween's
// target is the object it changes, so it dies with it and DOKill(object) stops it.
#pragma once
#include <vector>

#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Transform;
class RectTransform;
class SpriteRenderer;

/// Fast: the shortest way round to the end angle (never more than half a turn). FastBeyond360:
/// the whole difference, so -1440 makes four full turns.
enum class RotateMode { Fast, FastBeyond360 };

/// World position.
Tween DOMove(Transform* t, Vec2 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
/// Local position (for a RectTransform, measured from its anchors' reference point).
Tween DOLocalMove(Transform* t, Vec2 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
/// A RectTransform's anchored position.
Tween DOAnchorPos(RectTransform* t, Vec2 to, float duration);
Tween DOAnchorPosX(RectTransform* t, float to, float duration);
Tween DOAnchorPosY(RectTransform* t, float to, float duration);
/// A RectTransform's size delta.
Tween DOSizeDelta(RectTransform* t, Vec2 to, float duration);
/// Local scale.
Tween DOScale(Transform* t, Vec2 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
/// World rotation in degrees.
Tween DORotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
/// Local rotation in degrees.
Tween DOLocalRotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
/// Opacity of a graphic, canvas group or anything implementing ITweenAlpha.
Tween DOFade(ITweenAlpha* target, float to, float duration);
/// Tint colour of anything implementing ITweenColor.
Tween DOColor(ITweenColor* target, Color to, float duration);
Tween DOFade(SpriteRenderer* target, float to, float duration);
Tween DOColor(SpriteRenderer* target, Color to, float duration);
/// Moves through the waypoints from where the object is when the tween starts, at constant speed
/// along the path; resolution is the curve's samples per segment.
Tween DOPath(Transform* t, std::vector<Vec2> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* t, std::vector<Vec2> waypoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

}  // namespace engine
