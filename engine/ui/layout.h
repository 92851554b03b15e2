// Layout protocol: elements report min/preferred/flexible sizes, controllers (layout groups,
// content size fitters) set rect sizes. The rebuilder runs marked layout roots in the engine's
// Layout stage: sizes are computed bottom-up, then set top-down, horizontally before vertically.
#pragma once
#include <vector>

#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

/// Something with a size to report (Text, Image, LayoutElement, layout groups). A negative value
/// means "not set" for preferred and flexible sizes.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called bottom-up before the horizontal/vertical values are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object the highest priority with a set value wins.
    virtual int layoutPriority() const { return 0; }
};

/// Sets sizes of rects (its own or its children's), top-down.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller that places its children (horizontal, vertical, grid groups).
class ILayoutGroup : public ILayoutController {};
/// A controller that sizes its own rect (content size fitter); runs before groups on one object.
class ILayoutSelfController : public ILayoutController {};
/// Lets a child opt out of its parent group's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

/// Queue of layout roots to rebuild, drained in the engine's Layout stage.
class LayoutRebuilder {
public:
    /// Queues the topmost enclosing chain of layout groups above rect (or rect itself when it is a
    /// controller). Cheap to call repeatedly; duplicates are dropped.
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Runs the layout of rect's subtree now (calculate then set, horizontal then vertical).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// Rebuilds everything queued; marks made during a rebuild run in a further pass (bounded).
    static void RebuildPending();
    /// Number of roots waiting.
    static size_t pendingCount();
};

/// Reading combined layout values of an object's layout elements.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    /// max(min, preferred).
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
    /// True when an enabled ILayoutIgnorer on the object asks to be left out.
    static bool IgnoresLayout(const RectTransform* rect);
    /// The first enabled ILayoutGroup on the object, or null.
    static ILayoutGroup* GetLayoutGroup(const RectTransform* rect);
};

}  // namespace engine::ui
