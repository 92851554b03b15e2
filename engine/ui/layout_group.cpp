/*
 * Collects the children a layout group places, holds the size totals it reports to its parent
 * layout, and turns positions into anchors and offsets. LateUpdate hashes the settings, the
 * group's size and its children, and asks for a rebuild when the result differs from the stored
 * hash. A pass that resizes children changes that hash itself, so RememberInputs has to follow the
 * placing, or the next LateUpdate asks for one more pass.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {

// XORs in each byte and then multiplies, so byte order matters and unsigned overflow simply wraps.
// Since raw bytes are hashed, T must have no padding bytes, or equal values could hash
// differently.
unsigned HashMix(unsigned h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// Starts from an empty list, so this must run before any step of the same pass that reads
// rectChildren_.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Anchor values count row by row, three to a row: 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1,
// so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// A width of 100 with 10 of padding on both sides and 40 of content leaves a surplus of 40;
// centred, the block starts at 10 + 20 = 30. Oversized content makes the surplus negative and
// shifts the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform()->size().x : rectTransform()->size().y;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
    SetChildAlongAxis(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    if (!child) return;
    // Top-left anchoring: x grows to the right from the left edge, y grows down from the top edge.
    if (axis == 0) {
        child->anchorMin.x = child->anchorMax.x = 0;
        child->sizeDelta.x = size;
        // The position is that of the pivot, not the edge: pos 10, size 40, pivot 0.5 and scale 1
        // give 30.
        child->anchoredPosition.x = pos + size * child->pivot.x * scaleFactor;
    } else {
        child->anchorMin.y = child->anchorMax.y = 1;
        child->sizeDelta.y = size;
        child->anchoredPosition.y = -pos - size * (1 - child->pivot.y) * scaleFactor;
    }
}

unsigned LayoutGroup::SettingsHash() const {
    unsigned h = 2166136261u;
    h = HashMix(h, padding);
    h = HashMix(h, childAlignment);
    return h;
}

unsigned LayoutGroup::InputsHash() const {
    unsigned h = SettingsHash();
    RectTransform* self = rectTransform();
    if (!self) return h;
    h = HashMix(h, self->size());
    for (Transform* t : self->children()) {
        bool active = t->gameObject()->activeSelf();
        // The address identifies the child, so adding, removing or reordering children changes the
        // hash.
        h = HashMix(h, t);
        h = HashMix(h, active);
        if (!active) continue;
        // Sizes the group does not drive feed back into the layout.
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            h = HashMix(h, rt->sizeDelta);
            h = HashMix(h, rt->pivot);
        }
        // Layout element values are plain fields: a write without SetDirty is still noticed.
        if (auto* le = t->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
            float v[6] = {le->minWidthValue,        le->minHeightValue,     le->preferredWidthValue,
                          le->preferredHeightValue, le->flexibleWidthValue, le->flexibleHeightValue};
            h = HashMix(h, v);
            h = HashMix(h, le->ignore);
            h = HashMix(h, le->priority);
        }
        h = HashMix(h, t->localScale());
    }
    return h;
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnDisable() {
    SetDirty();
    lastInputs_ = 0;
}

void LayoutGroup::LateUpdate() {
    unsigned h = InputsHash();
    if (h != lastInputs_) {
        lastInputs_ = h;
        SetDirty();
    }
}

}  // namespace engine::ui
