// Placement in the scene tree: parent, ordered children, local position/rotation/scale.
#pragma once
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
    virtual void SetLocalPosition(Vec2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees around the screen axis
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s}; }

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Affine2 localMatrix() const { return Affine2::TRS(localPosition(), localRotation_, localScale_); }
    Affine2 localToWorldMatrix() const;
    Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocalMatrix().Apply(world); }

    bool IsTransform() const override { return true; }

private:
    friend class GameObject;
    friend class Scene;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

/// A Transform with a rectangle placed by anchors and pivot inside its parent's rectangle.
class RectTransform : public Transform {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vec2 size() const;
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

    Vec2 localPosition() const override;
    void SetLocalPosition(Vec2 p) override;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
};

}  // namespace engine
