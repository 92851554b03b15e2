#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        Log::Error("Transform.GetChild: index out of range");
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name() == part) { next = c; break; }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform.SetParent: cannot parent an object under its own child");
        return;
    }
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    Scene* scene = gameObject()->scene();
    if (parent_) std::erase(parent_->children_, this);
    else if (scene) scene->RemoveRoot(gameObject());
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else if (scene) scene->AddRoot(gameObject());
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    gameObject()->OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (gameObject()->scene()) return gameObject()->scene()->RootIndex(gameObject());
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return int(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (gameObject()->scene()) gameObject()->scene()->SetRootIndex(gameObject(), index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Affine2 Transform::localToWorldMatrix() const {
    Affine2 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = s * p->localScale_;
    return s;
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

Vec2 RectTransform::size() const {
    Rect pr = ParentRect();
    return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 s) {
    Rect pr = ParentRect();
    sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vec2 cur = size();
    if (axis == 0) cur.x = s;
    else cur.y = s;
    SetSize(cur);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at lerp(left edge, right edge, pivot) measured from the anchor reference.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

Vec2 RectTransform::offsetMin() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x - s.x * pivot.x, anchoredPosition.y - s.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x + s.x * (1 - pivot.x), anchoredPosition.y + s.y * (1 - pivot.y)};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::localPosition() const { return AnchorReference() + anchoredPosition; }

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition = p - AnchorReference(); }

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToWorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return rect().Contains(InverseTransformPoint(world)); }

}  // namespace engine
