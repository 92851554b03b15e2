/*
 * Shows one speech bubble at a time beside a target. ShowPopupBubble builds the prefab at first
 * need, records its children's offsets, switches on the named child and moves the parent to the
 * target; KeepOnScreen then turns and shifts the result to fit. The built object and the offsets
 * live in function statics shared by all calls. Measurements are made in the root canvas's space,
 * the one in which the margin counts.
 */
#include "game/guides/speech_bubble.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/io/prefab.h"
#include "engine/ui/canvas.h"
#include "foundation/overlay/game_util.h"

namespace guides {
namespace {

constexpr const char* kTemplate = "Prefabs/UI/PopupBubble";

// Holds a reference, not a raw pointer: once the object is destroyed it tests as empty, and the
// next show builds a new one.
engine::Ref<engine::GameObject>& Bubble() {
    static engine::Ref<engine::GameObject> bubble;
    return bubble;
}

// Each child's offset from its target as the prefab gives it, by name: its sign is the side the
// bubble takes when it fits there (the shown offset may be turned over).
std::map<std::string, engine::Vec2>& HomeOffsets() {
    static std::map<std::string, engine::Vec2> offsets;
    return offsets;
}

// Null when the object is not under a canvas; callers then skip the fitting or report no
// rectangle.
engine::RectTransform* CanvasSpace(engine::GameObject* go) {
    auto* canvas = go->GetComponentInParent<engine::ui::Canvas>();
    engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->rectTransform() : nullptr;
}

// Converts all four corners, so scale or rotation between the two spaces is allowed for, and
// returns the upright box around them. Corners from x -50 to 150 give x -50 and width 200.
engine::Rect Bounds(engine::RectTransform* rect, engine::RectTransform* space) {
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 w : c) {
        engine::Vec2 p = space->InverseTransformPoint(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::RectTransform* ShownChild() {
    engine::GameObject* bubble = Bubble().get();
    if (!bubble || !bubble->activeInHierarchy()) return nullptr;
    for (int i = 0; i < bubble->transform()->childCount(); ++i) {
        engine::Transform* c = bubble->transform()->GetChild(i);
        if (c->gameObject()->activeSelf()) return c->gameObject()->rectTransform();
    }
    return nullptr;
}

// On the side of the target its prefab offset names (above for most) when it fits, else on the other
// (the tail turned over); then moved inside the canvas, the tail staying over the target.
void KeepOnScreen(engine::GameObject* bubble, engine::RectTransform* child) {
    engine::RectTransform* space = CanvasSpace(bubble);
    if (!space || !child) return;
    const engine::Rect canvas = space->rect();
    const auto home = HomeOffsets().find(child->gameObject()->name());
    const engine::Vec2 offset = home != HomeOffsets().end() ? home->second : child->anchoredPosition;
    engine::Transform* t = child->Find("Tail");
    engine::RectTransform* tail = t ? t->gameObject()->rectTransform() : nullptr;
    const engine::Vec2 size{child->rect().width, child->rect().height};
    // Half the bubble plus half the tail, less an overlap of 6: heights 100 and 20 give 50 + 10 -
    // 6 = 54, so the tail sits at -54 under a raised bubble and at 54 over a lowered one.
    const float tailY = size.y / 2 + (tail ? tail->rect().height / 2 - 6 : 0);
    auto place = [&](bool above) {
        child->anchoredPosition = {offset.x, above ? std::abs(offset.y) : -std::abs(offset.y)};
        if (tail) {
            tail->SetLocalScale(engine::Vec2{1, above ? 1.0f : -1.0f});
            // The negative x undoes the child's own sideways offset and brings the tail back over
            // the target.
            tail->anchoredPosition = {-offset.x, above ? -tailY : tailY};
        }
    };
    const bool above = offset.y >= 0;
    place(above);
    const engine::Rect first = Bounds(child, space);
    // Only the edge on the chosen side is tested. With offset y 80 and a top beyond yMax - 24 the
    // bubble goes to -80; if it does not fit there either, the shift below moves it in.
    if (above ? first.yMax() > canvas.yMax() - kBubbleMargin : first.y < canvas.y + kBubbleMargin)
        place(!above);
    const engine::Rect r = Bounds(child, space);
    // Each edge asks for just the missing amount: a left edge at -510 on a canvas starting at -500
    // gives -500 + 24 + 510 = 34. If the bubble is larger than the room, the later test wins and
    // the right or top edge is kept.
    engine::Vec2 shift{};
    if (r.x < canvas.x + kBubbleMargin) shift.x = canvas.x + kBubbleMargin - r.x;
    if (r.xMax() > canvas.xMax() - kBubbleMargin) shift.x = canvas.xMax() - kBubbleMargin - r.xMax();
    if (r.y < canvas.y + kBubbleMargin) shift.y = canvas.y + kBubbleMargin - r.y;
    if (r.yMax() > canvas.yMax() - kBubbleMargin) shift.y = canvas.yMax() - kBubbleMargin - r.yMax();
    if (shift.x == 0 && shift.y == 0) return;
    const engine::Vec2 at = space->InverseTransformPoint(bubble->transform()->position());
    // The parent moves, not the child, so the offset set by place stays; the next show puts the
    // parent on its target again.
    bubble->transform()->SetPosition(space->TransformPoint(at + shift));
    if (tail) {
        // The tail moves against the shift but stops 30 short of the bubble's end: width 300 and
        // tail 40 give room 150 - 20 - 30 = 100, so a shift of 130 takes a centred tail to -100,
        // not -130.
        const float room = std::max(0.0f, size.x / 2 - tail->rect().width / 2 - 30);
        tail->anchoredPosition.x = std::clamp(tail->anchoredPosition.x - shift.x, -room, room);
    }
}

}  // namespace

engine::GameObject* PopupBubble() {
    return Bubble().get();
}

bool ShowPopupBubble(const std::string& name, engine::Transform* at) {
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    if (!overlay || !at) {
        engine::Log::Warning("PopupBubble: no " + std::string(overlay ? "target" : "overlay") + " for \"" +
                             name + "\"");
        return false;
    }
    if (!Bubble()) {
        engine::GameObject* go = engine::Prefab::Instantiate(kTemplate, overlay->transform());
        if (!go) {
            engine::Log::Error(std::string("PopupBubble: cannot build ") + kTemplate);
            return false;
        }
        go->SetName("PopupBubble");
        Bubble() = go;
        // Offsets must be read now, while the children still stand as in the prefab; placing them
        // changes anchoredPosition.
        HomeOffsets().clear();
        for (int i = 0; i < go->transform()->childCount(); ++i)
            if (engine::RectTransform* c = go->transform()->GetChild(i)->gameObject()->rectTransform())
                HomeOffsets()[c->gameObject()->name()] = c->anchoredPosition;
    }
    engine::GameObject* bubble = Bubble().get();
    engine::Transform* chosen = nullptr;
    // Does not stop at the match, so the child of the previous guide is switched off too.
    for (int i = 0; i < bubble->transform()->childCount(); ++i) {
        engine::Transform* c = bubble->transform()->GetChild(i);
        bool match = c->gameObject()->name() == name;
        c->gameObject()->SetActive(match);
        if (match) chosen = c;
    }
    if (!chosen) {
        engine::Log::Warning("PopupBubble: no speech bubble named \"" + name + "\"");
        bubble->SetActive(false);
        return false;
    }
    // The position must be set before KeepOnScreen, which measures from it. As last sibling the
    // bubble draws over its siblings in the overlay.
    bubble->transform()->SetPosition(at->position());
    bubble->transform()->SetAsLastSibling();
    bubble->SetActive(true);
    KeepOnScreen(bubble, chosen->gameObject()->rectTransform());
    return true;
}

void HidePopupBubble() {
    if (engine::GameObject* bubble = Bubble().get()) bubble->SetActive(false);
}

bool PopupBubbleRects(engine::Rect& bubble, engine::Rect& canvas) {
    engine::RectTransform* child = ShownChild();
    engine::RectTransform* space = child ? CanvasSpace(child->gameObject()) : nullptr;
    // Neither output is written in this case.
    if (!space) return false;
    bubble = Bounds(child, space);
    canvas = space->rect();
    return true;
}

}  // namespace guides
