/*
 * Shows the chosen option in a caption and opens a list to choose another. Show clones the
 * template, fills it with one toggle per option and puts a full-screen blocker beneath it. A tap
 * on an item goes through OnSelectItem, which closes the list and then sets the value; a tap on
 * the blocker just closes it. The list, blocker and items are held as refs that Hide clears, and a
 * live list is what counts as open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_clone.h"

namespace engine::ui {
namespace {

// The object at the same child-index path below `to` as `target` is below `from`.
GameObject* Counterpart(Transform* from, Transform* to, Transform* target) {
    // Collects sibling indexes from the target upwards, then replays them backwards from the other
    // root. For the second child of the first child the path is {1, 0}, walked as 0, then 1. Gives
    // null when the target is not below from or the other tree lacks that child.
    std::vector<int> path;
    for (Transform* t = target; t && t != from; t = t->parent()) {
        if (!t->parent()) return nullptr;
        path.push_back(t->GetSiblingIndex());
    }
    Transform* c = to;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it >= c->childCount()) return nullptr;
        c = c->GetChild(*it);
    }
    return c->gameObject();
}

template <class T>
T* CounterpartComponent(Transform* from, Transform* to, T* target) {
    if (!target) return nullptr;
    GameObject* go = Counterpart(from, to, target->transform());
    return go ? go->GetComponent<T>() : nullptr;
}

// Mirrors a rect's vertical placement (anchors, pivot, offset) so it opens the other way.
void FlipVertically(RectTransform* rt) {
    // Both anchors are read before either is written, since each new one comes from the other. A
    // list hanging from its parent's bottom edge (anchors 0, pivot 1, offset 2) ends up standing
    // on the top edge (anchors 1, pivot 0, offset -2).
    float aMin = rt->anchorMin.y, aMax = rt->anchorMax.y;
    rt->anchorMin.y = 1 - aMax;
    rt->anchorMax.y = 1 - aMin;
    rt->pivot.y = 1 - rt->pivot.y;
    rt->anchoredPosition.y = -rt->anchoredPosition.y;
}

float WorldBottom(RectTransform* rt) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    return std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
}

}  // namespace

void Dropdown::ClearOptions() {
    options.clear();
    // The choice goes back to 0 without firing onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptionData(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    if (options.empty()) return;
    // Out-of-range indexes go to the nearest option: 9 with three options chooses 2.
    index = std::clamp(index, 0, int(options.size()) - 1);
    // Choosing the current option again refreshes the caption, as its text may have changed, but
    // fires no event.
    if (index == value_) {
        RefreshShownValue();
        return;
    }
    value_ = index;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // The options can be changed directly and leave value_ past the end, so the index is clamped
    // for display while value_ stays as it is.
    const OptionData* o =
        options.empty() ? nullptr : &options[size_t(std::clamp(value_, 0, int(options.size()) - 1))];
    if (captionText) captionText->SetText(o ? o->text : std::string());
    if (captionImage) {
        captionImage->SetSprite(o ? o->image : nullptr);
        captionImage->SetEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under this object, so it would stay and catch
    // taps if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    if (!templateRect) {
        Log::Warning("Dropdown " + gameObject()->name() + ": no template; set its \"template\" field");
        return;
    }
    GameObject* tmpl = templateRect->gameObject();
    // Inactive objects are included in the search, because the template itself is kept inactive.
    Toggle* item = tmpl->GetComponentInChildren<Toggle>(true);
    // The item has to be below the template, as it is cloned by itself into the item's parent.
    if (!item || item->gameObject() == tmpl) {
        Log::Warning("Dropdown " + gameObject()->name() +
                     ": the template needs an item with a Toggle below it");
        return;
    }
    if (!tmpl->prefabSource) {
        Log::Warning(
            "Dropdown " + gameObject()->name() +
            ": the template was not built from a prefab, so it cannot be cloned; build the drop-down "
            "from a prefab");
        return;
    }
    Canvas* here = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = here ? here->rootCanvas() : nullptr;

    // The list: a clone of the template, drawn above everything on its own sorting order.
    GameObject* list = InstantiateWidget(tmpl, templateRect->parent());
    list->SetName("Dropdown List");
    auto* listRect = list->rectTransform();
    Transform* itemOrig = item->transform();
    // Looked up while the clone still has the template's child order, before items are added to
    // it.
    GameObject* itemInList = Counterpart(templateRect, listRect, itemOrig);
    if (!itemInList) {
        Destroy(list);
        return;
    }
    Transform* content = itemInList->transform()->parent();
    // The list's own copy of the item only marks where items go; the visible ones are cloned from
    // the template's item.
    itemInList->SetActive(false);

    int layer = root ? root->effectiveSortingLayer() : 0;
    int order = 30000;
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingLayer = layer;
    listCanvas->sortingOrder = order;

    // One item per option, stacked down from where the template's item sits.
    auto* itemRect = item->rectTransform();
    auto* contentRect = dynamic_cast<RectTransform*>(content);
    float itemHeight = itemRect->size().y;
    // The corners belong to the template's item but are converted into the clone's content. That
    // fits only while the list still sits where the template does, so it comes before any resizing
    // or flipping.
    Vec2 corners[4];
    itemRect->GetWorldCorners(corners);
    float itemTopInContent = contentRect ? contentRect->InverseTransformPoint(corners[1]).y : 0;
    // The gaps around the template's item become the list's margins: in content 40 high, an item
    // 30 high starting 4 below the top gives a top gap of 4 and a bottom gap of 6.
    float topGap = contentRect ? contentRect->rect().yMax() - itemTopInContent : 0;
    float bottomGap = contentRect ? contentRect->rect().height - topGap - itemHeight : 0;

    items_.clear();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* go = InstantiateWidget(item->gameObject(), content);
        go->SetName("Item " + std::to_string(i) + ": " + options[i].text);
        auto* rt = go->rectTransform();
        // Anchored to the content's top so growing the content leaves the items in place.
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->sizeDelta.y = itemHeight;
        // With a top gap of 4, height 30 and pivot 0.5, item 1 gets -(4 + 30) - 15 = -49, so it
        // spans 34 to 64 below the content's top.
        rt->anchoredPosition.y = -(topGap + float(i) * itemHeight) - itemHeight * (1 - rt->pivot.y);
        if (Text* t = CounterpartComponent(itemOrig, go->transform(), itemText)) t->SetText(options[i].text);
        if (Image* im = CounterpartComponent(itemOrig, go->transform(), itemImage)) {
            im->SetSprite(options[i].image);
            im->SetEnabled(options[i].image != nullptr);
        }
        auto* toggle = go->GetComponent<Toggle>();
        // Set silently and before the listener is added, so that building the list does not count
        // as a choice.
        toggle->SetIsOnWithoutNotify(int(i) == value_);
        Ref<Toggle> weak = toggle;
        toggle->onValueChanged.AddListener([this, weak](bool) {
            if (Toggle* t = weak.get()) OnSelectItem(t);
        });
        go->SetActive(true);
        items_.push_back(toggle);
    }
    if (contentRect) {
        // Three items of 30 with gaps 4 and 6 need 100. A negative bottom gap, from an item
        // reaching below the content, counts as 0.
        float needed = topGap + itemHeight * float(options.size()) + std::max(0.0f, bottomGap);
        contentRect->SetSizeWithCurrentAnchors(1, needed);
        // A list taller than its items shrinks to them.
        if (auto* view = dynamic_cast<RectTransform*>(contentRect->parent())) {
            // With a view 300 high and 100 needed, the list loses 200. When the content sits
            // directly in the list there is no separate view to measure, and the list keeps its
            // height.
            float extra = view->size().y - needed;
            if (extra > 0 && view != listRect) listRect->sizeDelta.y -= extra;
        }
    }
    // Opening past the bottom of the screen: open upwards instead.
    if (root) {
        if (auto* rootRect = root->rectTransform()) {
            Vec2 rc[4];
            rootRect->GetWorldCorners(rc);
            // Checked after the resizing above, because the list's bottom edge depends on its
            // final height.
            if (WorldBottom(listRect) < std::min(rc[0].y, rc[3].y)) FlipVertically(listRect);
        }
    }
    list->SetActive(true);
    list_ = list;
    // One order below the list, so the blocker covers the rest of the UI but leaves taps on the
    // items alone.
    blocker_ = CreateBlocker(layer, order - 1);
}

GameObject* Dropdown::CreateBlocker(int sortingLayer, int sortingOrder) {
    Canvas* here = gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = here ? here->rootCanvas() : nullptr;
    // Parented to the root canvas so that stretching covers the whole of it, not just the area
    // around the dropdown.
    Transform* parent = root ? root->transform() : transform()->root();
    // A clear full-screen catcher below the list: a tap anywhere else closes it.
    GameObject* go = GameObject::Create("Blocker", parent, true);
    go->rectTransform()->Stretch();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = sortingLayer;
    canvas->sortingOrder = sortingOrder;
    auto* image = go->AddComponent<Image>();
    // Invisible, but the image still gives taps something to hit.
    image->color = Color::Clear();
    auto* button = go->AddComponent<Button>();
    button->transition = Transition::None;
    // The blocker is outside this object's subtree, so its listener holds a ref and checks it at
    // the tap.
    Ref<Dropdown> self = this;
    button->onClick.AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });
    return go;
}

// Also runs when nothing is open, for instance on disable; each ref is checked before its object
// is destroyed.
void Dropdown::Hide() {
    items_.clear();
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    list_.reset();
    blocker_.reset();
}

void Dropdown::OnSelectItem(Toggle* toggle) {
    // Tapping the chosen item switches it off: keep it on (that calls back here, switched on).
    if (!toggle->isOn()) {
        toggle->SetIsOn(true);
        // The nested call has already handled the choice and closed the list, so nothing is left
        // to do.
        return;
    }
    // The index has to be found before Hide, which empties items_.
    int index = -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == toggle) index = int(i);
    if (index < 0) return;
    for (auto& t : items_)  // a single choice shows one check mark
        if (t && t.get() != toggle) t->SetIsOnWithoutNotify(false);
    // The list closes before the value is set, so onValueChanged listeners find the dropdown
    // closed and may open it again.
    Hide();
    SetValue(index);
}

}  // namespace engine::ui
