// Placement in the scene tree: parent, ordered children, local position/rotation/scale.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Every GameObject has exactly one Transform (or RectTransform) as its first component.
class Transform : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Transform* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a "a/b/c" path of child names (inactive ones included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    virtual Vec2 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec2 p) { Assign(localPosition_, p); }
    float localRotation() const { return localRotation_; }  // degrees around the screen axis
    void SetLocalRotation(float degrees) { Assign(localRotation_, degrees); }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { Assign(localScale_, s); }
    void SetLocalScale(float s) { Assign(localScale_, Vec2{s, s}); }

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Affine2 localMatrix() const {
        Refresh();
        return local_;
    }
    /// The cached world matrix (recomputed only after this object or one above it changed).
    Affine2 localToWorldMatrix() const {
        Refresh();
        return world_;
    }
    Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocalMatrix().Apply(world); }

    bool IsTransform() const override { return true; }

protected:
    /// Brings the cached placement up to date and returns its version (a new one after each
    /// recomputation), so children can tell that something above them moved.
    uint64_t Refresh() const;
    /// Fields outside the setters' reach (a RectTransform's public ones) changed since the last refresh.
    virtual bool InputsChanged() const { return false; }
    /// Recomputes what the local matrix needs (a RectTransform's rect), then returns the local position.
    virtual Vec2 RecomputeLocal() const { return localPosition_; }
    template <typename T>
    void Assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }
    /// Marks this placement and every one below it for recomputation.
    void MarkDirty();

private:
    friend class GameObject;
    friend class Scene;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    // Cached placement: valid while not dirty and the parent's version is the one seen.
    mutable Affine2 local_, world_;
    mutable float worldRotation_ = 0;
    mutable Vec2 lossyScale_{1, 1};
    mutable uint64_t version_ = 0, parentVersion_ = 0;
    mutable uint64_t passStamp_ = 0;  // the read pass in which this placement was last checked
    mutable bool dirty_ = true;
    friend class TransformReadPass;
};

/// A stretch of engine code that moves nothing through public rect fields (the render walk, the
/// physics step): a placement checked once in it is trusted until a method moves it or an object
/// above it (those mark the subtree dirty). Nested passes join the outer one.
class TransformReadPass {
public:
    TransformReadPass();
    ~TransformReadPass();
    TransformReadPass(const TransformReadPass&) = delete;
    TransformReadPass& operator=(const TransformReadPass&) = delete;
};

/// A Transform with a rectangle placed by anchors and pivot inside its parent's rectangle.
class RectTransform : public Transform {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    /// The rectangle in local space (relative to the pivot), cached like the world matrix.
    Rect rect() const {
        Refresh();
        return rect_;
    }
    Vec2 size() const {
        Refresh();
        return {rect_.width, rect_.height};
    }
    void SetSize(Vec2 size);  // keeps anchors, adjusts sizeDelta
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Stretches to fill the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    /// True when a world point falls inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    Vec2 localPosition() const override {
        Refresh();
        return localPos_;
    }
    void SetLocalPosition(Vec2 p) override;

protected:
    bool InputsChanged() const override;
    Vec2 RecomputeLocal() const override;

private:
    /// The fields the rect and local position are made of, as last computed.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}; }
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    mutable Inputs seen_{};
    mutable Rect rect_;
    mutable Vec2 localPos_;
};

}  // namespace engine
