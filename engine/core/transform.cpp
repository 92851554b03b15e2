/*
 * Keeps the transform tree and computes world values lazily, and for a RectTransform derives the
 * local position from anchors and the parent's rectangle. MarkDirty flags a subtree; readers go
 * through Refresh, which updates the parent first and recomputes only when the node is dirty, its
 * inputs differ or the parent's version has changed. TransformReadPass marks a span in which a
 * node checked once is not checked again.
 */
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

// Matches one name per level among direct children, so "a/b" looks for a here and then b under it.
// The first sibling with the name wins without backtracking, and an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // parenting to itself.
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
    // World values and the active state have to be read before the parent changes, as they depend
    // on the old chain.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    Scene* scene = gameObject()->scene();
    if (parent_)
        std::erase(parent_->children_, this);
    else if (scene)
        scene->RemoveRoot(gameObject());
    parent_ = newParent;
    // Cached world values below still reflect the old parent, and SetPosition and SetRotation must
    // not build on them.
    MarkDirty();
    if (parent_)
        parent_->children_.push_back(this);
    else if (scene)
        scene->AddRoot(gameObject());
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale is the product along the chain, so the local one is a quotient: world 2
        // under parent 4 gives 0.5. A parent scale of 0 gives 0 instead of dividing.
        SetLocalScale(Vec2{ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
    }
    gameObject()->OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (gameObject()->scene())
        return gameObject()->scene()->RootIndex(gameObject());
    // Without a parent or a scene there are no siblings to count.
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
    // Clamped after removal, so the largest index means the end of the list; SetAsLastSibling
    // depends on this.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

namespace {
// One counter serves all transforms, so a new parent cannot carry the same version as the previous
// one.
uint64_t gNextVersion = 1;
uint64_t gPass = 0;  // the current read pass (0: none)
uint64_t gNextPass = 1;
int gPassDepth = 0;
}  // namespace

TransformReadPass::TransformReadPass() {
    // Passes nest: only the outermost one opens a new stamp, and only its end closes it.
    if (gPassDepth++ == 0) gPass = gNextPass++;
}

TransformReadPass::~TransformReadPass() {
    if (--gPassDepth == 0) gPass = 0;
}

void Transform::MarkDirty() {
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

uint64_t Transform::Refresh() const {
    // Testing this node's own flag is enough, since MarkDirty on an ancestor reaches it too.
    // Inputs changed without MarkDirty during a pass stay unseen until the pass ends, if the node
    // was already checked in it.
    if (gPass && passStamp_ == gPass && !dirty_) return version_;
    // The parent goes first because its world_ and version are used below; 0 stands for no parent,
    // as versions start at 1.
    uint64_t above = parent_ ? parent_->Refresh() : 0;
    passStamp_ = gPass;
    if (!dirty_ && above == parentVersion_ && !InputsChanged()) return version_;
    Vec2 lp = RecomputeLocal();
    local_ = Affine2::TRS(lp, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->world_ * local_;
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        // Multiplied per axis, so skew from rotation under uneven scale is not represented.
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    parentVersion_ = above;
    dirty_ = false;
    // A fresh version tells the children, when they are next read, that their parent changed.
    version_ = gNextVersion++;
    return version_;
}

Vec2 Transform::position() const {
    const Affine2& m = localToWorldMatrix();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
    Refresh();
    return lossyScale_;
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

bool RectTransform::InputsChanged() const {
    // Compares with the inputs used by the last RecomputeLocal, so a change is noticed even if
    // MarkDirty was not called.
    return !(CurrentInputs() == seen_);
}

Vec2 RectTransform::RecomputeLocal() const {
    // The parent is fresh here: Refresh went up first.
    seen_ = CurrentInputs();
    auto* above = dynamic_cast<const RectTransform*>(parent());
    // Reads the cached field directly. Under a parent that is not a RectTransform the rectangle is
    // empty, so sizeDelta is the size and anchoredPosition the position.
    Rect pr = above ? above->rect_ : Rect{};
    // Size is the anchors' share of the parent plus sizeDelta: parent width 800, anchors 0 to 1
    // and sizeDelta -20 give 780.
    Vec2 s{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
           pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The rectangle is relative to the pivot, which is the local origin: width 780 with pivot 0.5
    // starts at x = -390.
    rect_ = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    localPos_ = Vec2{pr.x + pr.width * a.x, pr.y + pr.height * a.y} + anchoredPosition;
    return localPos_;
}

void RectTransform::SetSize(Vec2 s) {
    Rect pr = ParentRect();
    // Solves the size formula of RecomputeLocal for sizeDelta: width 300 in a parent of 800 with
    // anchors 0 to 1 gives -500.
    sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
    MarkDirty();
}

// Axis 0 is the width and any other value the height; the other dimension keeps its current size.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vec2 cur = size();
    if (axis == 0)
        cur.x = s;
    else
        cur.y = s;
    SetSize(cur);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With left 10, right 30 and pivot 0.5, sizeDelta.x is -40 and anchoredPosition.x is 5 - 15 =
    // -10, so a parent of 800 yields a width of 760.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at lerp(left edge, right edge, pivot) measured from the anchor reference.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
    MarkDirty();
}

// Offset of the lower-left corner from the lower-left anchor. After Stretch with left 10 and right
// 30, x is -10 + 20 = 10.
Vec2 RectTransform::offsetMin() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x - s.x * pivot.x, anchoredPosition.y - s.y * pivot.y};
}

// Offset of the upper-right corner from the upper-right anchor; in the same case x is -10 - 20 =
// -30, the right margin negated.
Vec2 RectTransform::offsetMax() const {
    Vec2 s = sizeDelta;
    return {anchoredPosition.x + s.x * (1 - pivot.x), anchoredPosition.y + s.y * (1 - pivot.y)};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::SetLocalPosition(Vec2 p) {
    // Stored as an offset from the anchors because RecomputeLocal rebuilds localPos_ from it and
    // would overwrite a position written there.
    anchoredPosition = p - AnchorReference();
    MarkDirty();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToWorldMatrix();
    // Corners run lower-left, upper-left, upper-right, lower-right in local space; rotation or a
    // negative scale can place them elsewhere in the world.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // Testing in local space makes it work for rotated rectangles; points on the edge count as
    // inside.
    return rect().Contains(InverseTransformPoint(world));
}

}  // namespace engine
