// PENDING BRIDGE, to be deleted when the UI base's own implementation is merged: the layout
// rebuilder and layout utility declared in layout.h / layout_element.h, so widgets build and test
// before that branch lands. Nothing else may depend on this file.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {
namespace {

// Fills out with the active, enabled components that implement T, in component order. It clears
// out first, so a vector can be reused. The pointers are borrowed from the game object.
template <class T>
void ComponentsOf(const RectTransform* rt, std::vector<T*>& out) {
    out.clear();
    for (auto& c : rt->gameObject()->components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && c->isActiveAndEnabled()) out.push_back(t);
    }
}

// Picks one value among the components: the highest layoutPriority wins, and at equal priority the
// larger value. With 40 at priority 0 and 30 at priority 1 the result is 30. No usable value gives
// 0.
float Property(const RectTransform* rt, float (*get)(ILayoutElement*)) {
    float result = 0;
    int maxPriority = -1000000;
    for (auto& c : rt->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        float v = get(e);
        // A negative value counts as not given, so -1 at priority 5 does not hide 20 at priority
        // 0.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > maxPriority) {
            maxPriority = p;
            result = v;
        } else if (p == maxPriority && v > result) {
            result = v;
        }
    }
    return result;
}

// Bottom-up pass for one axis: children calculate before rt, because a parent's inputs can depend
// on theirs. A rect with neither a layout element nor a layout group ends the descent.
void Calculate(RectTransform* rt, bool horizontal) {
    std::vector<ILayoutElement*> elems;
    ComponentsOf(rt, elems);
    if (elems.empty() && !LayoutUtility::GetLayoutGroup(rt)) return;
    for (Transform* t : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r && r->gameObject()->activeInHierarchy())
            Calculate(r, horizontal);
    ComponentsOf(rt, elems);
    for (auto* e : elems)
        horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Top-down pass: rt's controllers run before its children's, which then work from the sizes just
// set. A rect with no controller ends the descent.
void Control(RectTransform* rt, bool horizontal) {
    std::vector<ILayoutController*> ctrls;
    ComponentsOf(rt, ctrls);
    if (ctrls.empty()) return;
    // Self controllers go first, so the others arrange children after rt's own size is set.
    for (auto* c : ctrls)
        if (dynamic_cast<ILayoutSelfController*>(c))
            horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (auto* c : ctrls)
        if (!dynamic_cast<ILayoutSelfController*>(c))
            horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (Transform* t : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r && r->gameObject()->activeInHierarchy())
            Control(r, horizontal);
}

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> p;
    return p;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(rt, [](ILayoutElement* e) { return e->minWidth(); })
                     : Property(rt, [](ILayoutElement* e) { return e->minHeight(); });
}
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float p = axis == 0 ? Property(rt, [](ILayoutElement* e) { return e->preferredWidth(); })
                        : Property(rt, [](ILayoutElement* e) { return e->preferredHeight(); });
    // Keeps the preferred size from falling below the minimum: min 50 and preferred 30 give 50.
    return std::max(GetMinSize(rt, axis), p);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(rt, [](ILayoutElement* e) { return e->flexibleWidth(); })
                     : Property(rt, [](ILayoutElement* e) { return e->flexibleHeight(); });
}
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt) return false;
    // Tests enabled() rather than isActiveAndEnabled(), so an ignorer on an inactive object still
    // counts.
    for (auto& c : rt->gameObject()->components())
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && c->enabled() && i->ignoreLayout())
            return true;
    return false;
}
ILayoutGroup* LayoutUtility::GetLayoutGroup(const RectTransform* rt) {
    if (!rt) return nullptr;
    for (auto& c : rt->gameObject()->components())
        if (auto* g = dynamic_cast<ILayoutGroup*>(c.get()); g && c->isActiveAndEnabled()) return g;
    return nullptr;
}

// Queues, once, the topmost rect of the unbroken chain of layout groups above rt. The climb stops
// at the first parent without a group, even if another group sits higher up.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    if (!rt) return;
    RectTransform* root = rt;
    auto* parent = dynamic_cast<RectTransform*>(rt->parent());
    while (parent && LayoutUtility::GetLayoutGroup(parent)) {
        root = parent;
        parent = dynamic_cast<RectTransform*>(parent->parent());
    }
    for (auto& p : Pending())
        if (p.get() == root) return;
    Pending().push_back(root);
}

// Width is settled for the whole subtree before height is calculated, because a height, such as
// that of wrapped text, can depend on the final width.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt) return;
    Calculate(rt, true);
    Control(rt, true);
    Calculate(rt, false);
    Control(rt, false);
}

void LayoutRebuilder::RebuildPending() {
    // Taking the queue out first lets a rebuild mark more rects without changing the vector being
    // walked; those wait for the next call.
    auto list = std::move(Pending());
    Pending().clear();
    for (auto& r : list)
        if (r) ForceRebuildLayoutImmediate(r.get());
}

size_t LayoutRebuilder::pendingCount() {
    return Pending().size();
}

void LayoutElement::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
