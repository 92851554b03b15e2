/*
 * Clones a widget subtree and points the clone's references at its own objects instead of the
 * original's. After Instantiate, RemapTree walks both trees side by side and pairs components by
 * index, and RemapComponent rewrites the pointers of the widget types it knows through Mapper.
 * Counterparts are found purely by position, so the remap must run before children or components
 * of either tree are added, removed or reordered.
 */
#include "engine/ui/widget_clone.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {
namespace {

// Maps objects of the original subtree onto the clone by their child-index path.
class Mapper {
public:
    Mapper(GameObject* original, GameObject* clone)
        : orig_(original->transform()), clone_(clone->transform()) {}

    // Finds the counterpart of ref in two steps: Follow gives the matching object, then the slot
    // ref occupies in its own object's component list picks the component there. If the clone has
    // no such slot, or it holds another type, the result is null.
    template <class T>
    T* Map(T* ref) const {
        if (!ref) return nullptr;
        Component* c = ref;
        GameObject* target = Follow(c->gameObject());
        if (!target) return ref;  // outside the original: kept
        const auto& from = c->gameObject()->components();
        const auto& to = target->components();
        for (size_t i = 0; i < from.size() && i < to.size(); ++i)
            if (from[i].get() == c) return dynamic_cast<T*>(to[i].get());
        return nullptr;
    }

private:
    // Climbs from go to the original root, noting sibling indices, then replays them downwards
    // from the clone. For the third child of the root's second child, path_ holds 2, 1 and is
    // replayed as 1, 2. The root itself gives an empty path and so the clone's root.
    GameObject* Follow(GameObject* go) const {
        path_.clear();
        Transform* t = go->transform();
        while (t && t != orig_) {
            path_.push_back(t->GetSiblingIndex());
            t = t->parent();
        }
        if (!t) return nullptr;
        Transform* c = clone_;
        for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
            if (*it >= c->childCount()) return nullptr;
            c = c->GetChild(*it);
        }
        return c->gameObject();
    }
    Transform* orig_;
    Transform* clone_;
    // Scratch space reused between lookups; mutable because Map and Follow are const.
    mutable std::vector<int> path_;
};

// The checks are separate rather than chained because a Toggle is also a Selectable and needs both
// blocks. The static casts rely on RemapTree having compared the type names first.
void RemapComponent(const Mapper& m, Component* from, Component* to) {
    if (auto* s = dynamic_cast<Selectable*>(from)) {
        auto* d = dynamic_cast<Selectable*>(to);
        if (!d) return;
        if (s->targetGraphic) d->targetGraphic = m.Map(s->targetGraphic);
    }
    if (auto* s = dynamic_cast<Toggle*>(from)) {
        auto* d = static_cast<Toggle*>(to);
        if (s->graphic) d->graphic = m.Map(s->graphic);
        // Goes through SetGroup so that the clone is registered, not just pointed at the group. A
        // group outside the original is kept, so the clone joins the same one.
        if (s->group()) d->SetGroup(m.Map(s->group()));
    }
    if (auto* s = dynamic_cast<Scrollbar*>(from)) {
        if (s->handleRect) static_cast<Scrollbar*>(to)->handleRect = m.Map(s->handleRect);
    }
    if (auto* s = dynamic_cast<Slider*>(from)) {
        auto* d = static_cast<Slider*>(to);
        if (s->fillRect) d->fillRect = m.Map(s->fillRect);
        if (s->handleRect) d->handleRect = m.Map(s->handleRect);
    }
    if (auto* s = dynamic_cast<InputField*>(from)) {
        auto* d = static_cast<InputField*>(to);
        if (s->textComponent) d->textComponent = m.Map(s->textComponent);
        if (s->placeholder) d->placeholder = m.Map(s->placeholder);
    }
    if (auto* s = dynamic_cast<Dropdown*>(from)) {
        auto* d = static_cast<Dropdown*>(to);
        if (s->templateRect) d->templateRect = m.Map(s->templateRect);
        if (s->captionText) d->captionText = m.Map(s->captionText);
        if (s->captionImage) d->captionImage = m.Map(s->captionImage);
        if (s->itemText) d->itemText = m.Map(s->itemText);
        if (s->itemImage) d->itemImage = m.Map(s->itemImage);
    }
    if (auto* s = dynamic_cast<ScrollRect*>(from)) {
        auto* d = dynamic_cast<ScrollRect*>(to);
        if (!d) return;
        if (s->content) d->content = m.Map(s->content);
        if (s->viewport) d->viewport = m.Map(s->viewport);
        if (s->horizontalScrollbar) d->horizontalScrollbar = m.Map(s->horizontalScrollbar);
        if (s->verticalScrollbar) d->verticalScrollbar = m.Map(s->verticalScrollbar);
    }
}

void RemapTree(const Mapper& m, GameObject* from, GameObject* to) {
    const auto& a = from->components();
    const auto& b = to->components();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (std::string_view(a[i]->TypeName()) == b[i]->TypeName()) RemapComponent(m, a[i].get(), b[i].get());
    Transform* ta = from->transform();
    Transform* tb = to->transform();
    for (int i = 0; i < ta->childCount() && i < tb->childCount(); ++i)
        RemapTree(m, ta->GetChild(i)->gameObject(), tb->GetChild(i)->gameObject());
}

}  // namespace

void RemapWidgetReferences(GameObject* original, GameObject* clone) {
    if (!original || !clone) return;
    Mapper m(original, clone);
    RemapTree(m, original, clone);
}

GameObject* InstantiateWidget(GameObject* original, Transform* parent) {
    GameObject* clone = Instantiate(original, parent);
    // Must follow Instantiate directly, while both trees still have the same shape; a null clone
    // is ignored here and returned as it is.
    RemapWidgetReferences(original, clone);
    return clone;
}

}  // namespace engine::ui
