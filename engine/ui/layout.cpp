/*
 * Queues layout roots and rebuilds them by walking their rect trees, one axis at a time.
 * MarkLayoutForRebuild climbs to the outermost group and stores a weak reference; RebuildPending
 * later drains that queue through ForceRebuildLayoutImmediate. A rebuild runs Calculate to let
 * elements measure themselves, then Control to let controllers set sizes. The LayoutUtility
 * functions merge the values of several elements on one object into one.
 */
#include "engine/ui/layout.h"

#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine::ui {
namespace {
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> p;
    return p;
}

// The layout interfaces are separate from the component base, so they are found by dynamic_cast.
// Only the component's own enabled flag counts here; HasEnabled adds the check for an active
// hierarchy.
template <class I, class F>
void ForEachEnabled(const GameObject* go, F f) {
    for (auto& c : go->components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->enabled()) f(i);
}

template <class I>
bool HasEnabled(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
    bool found = false;
    ForEachEnabled<I>(rt->gameObject(), [&](I*) { found = true; });
    return found;
}

RectTransform* ChildRect(Transform* t, size_t i) {
    return dynamic_cast<RectTransform*>(t->children()[i]);
}

// Bottom-up: children first, then this object's elements; only below objects with elements.
void Calculate(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    bool any = HasEnabled<ILayoutElement>(rt) || HasEnabled<ILayoutGroup>(rt);
    // An object with neither element nor group ends the descent, so layouts below it need a root
    // of their own. A child without a RectTransform arrives as null and stops above.
    if (!any) return;
    for (size_t i = 0; i < rt->children().size(); ++i) Calculate(ChildRect(rt, i), horizontal);
    ForEachEnabled<ILayoutElement>(rt->gameObject(), [&](ILayoutElement* e) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    });
}

// Top-down: self controllers (fitters) first, then groups, then the children.
void Control(RectTransform* rt, bool horizontal) {
    if (!rt || !rt->gameObject()->activeInHierarchy() || !HasEnabled<ILayoutController>(rt)) return;
    auto run = [&](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // Fitters settle this rect's own size first, so the groups that follow divide the final size.
    ForEachEnabled<ILayoutController>(rt->gameObject(), [&](ILayoutController* c) {
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    });
    ForEachEnabled<ILayoutController>(rt->gameObject(), [&](ILayoutController* c) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    });
    // Children come last because the groups above have just set their rects.
    for (size_t i = 0; i < rt->children().size(); ++i) Control(ChildRect(rt, i), horizontal);
}

template <class Get>
float Property(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return 0;
    float value = fallback;
    int best = INT_MIN;
    ForEachEnabled<ILayoutElement>(rect->gameObject(), [&](ILayoutElement* e) {
        int p = e->layoutPriority();
        // Take 50 at priority 0, 30 and 40 at priority 1, and -1 at priority 2. Priority 1
        // replaces 50, the larger 40 wins the tie, and the negative value is skipped before it can
        // raise best.
        if (p < best) return;
        float v = get(e);
        if (v < 0) return;
        if (p > best) {
            value = v;
            best = p;
        } else if (v > value) {
            value = v;
        }
    });
    return value;
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !rect->gameObject()->activeInHierarchy()) return;
    RectTransform* root = rect;
    // Stops at the first parent without an enabled group. For a text inside group B inside group
    // A, A is queued, since a new text size can shift both.
    for (auto* p = dynamic_cast<RectTransform*>(root->parent()); p && HasEnabled<ILayoutGroup>(p);
         p = dynamic_cast<RectTransform*>(p->parent()))
        root = p;
    // With no group above and no controller on the rect itself, there is nothing to lay out.
    if (root == rect && !HasEnabled<ILayoutController>(rect)) return;
    auto& pending = Pending();
    std::erase_if(pending, [](const Ref<RectTransform>& r) { return !r.alive(); });
    for (auto& r : pending)
        if (r == root) return;
    pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    // The horizontal axis finishes before the vertical one is measured, because heights such as
    // that of wrapped text can depend on the widths just set.
    Calculate(rect, true);
    Control(rect, true);
    Calculate(rect, false);
    Control(rect, false);
}

void LayoutRebuilder::RebuildPending() {
    thread_local std::vector<Ref<RectTransform>> work;
    // Marks made while rebuilding (a fitter resizing a group) get a further pass in this frame.
    for (int pass = 0; pass < 4 && !Pending().empty(); ++pass) {
        // Swapping leaves the queue empty for marks made during this pass. After four passes,
        // remaining marks wait for the next call, so layouts that keep marking each other cannot
        // hang the frame.
        work.swap(Pending());
        for (auto& r : work)
            if (RectTransform* rt = r.get()) ForceRebuildLayoutImmediate(rt);
        work.clear();
    }
}

size_t LayoutRebuilder::pendingCount() {
    std::erase_if(Pending(), [](const Ref<RectTransform>& r) { return !r.alive(); });
    return Pending().size();
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                           : Property(
                                 rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    // An unset preferred size falls back to 0, so the minimum applies; a minimum of 80 also beats
    // a preferred 50.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    // Unset flexible sizes read as 0, not as the -1 that elements report.
    return axis == 0 ? Property(
                           rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A missing rect counts as ignored, so callers can pass a failed cast straight in.
    if (!rect) return true;
    bool ignore = false;
    ForEachEnabled<ILayoutIgnorer>(rect->gameObject(),
                                   [&](ILayoutIgnorer* i) { ignore = ignore || i->ignoreLayout(); });
    return ignore;
}

ILayoutGroup* LayoutUtility::GetLayoutGroup(const RectTransform* rect) {
    ILayoutGroup* group = nullptr;
    if (rect)
        ForEachEnabled<ILayoutGroup>(rect->gameObject(), [&](ILayoutGroup* g) { group = group ? group : g; });
    return group;
}

}  // namespace engine::ui
