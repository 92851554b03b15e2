/*
 * Forwards the open and remove calls to the box models and teaches the prefab loader to build the
 * three box views. The open functions only pass their arguments on; the models decide whether a
 * box may appear. Each Read function fills one view's references from its JSON object, and
 * RegisterBoxComponents must run before a prefab holding one of these views is loaded.
 */
#include "sdk/features/boxes/boxes.h"

#include <nlohmann/json.hpp>

#include "engine/effects/animation.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/lumo_bubble_box_view.h"
#include "sdk/features/boxes/lumo_float_box_view.h"
#include "sdk/features/boxes/lumo_popup_box_view.h"

namespace sdk {

void OpenPopupBox(ListenerPtr listener) {
    // Leaves isLoading false on the model, which also turns off the limit toast.
    PopupBoxModel::Instance().ShowWithoutLoading(std::move(listener));
}
void OpenBubbleBox(ListenerPtr listener) {
    BubbleModel::Instance().Show(std::move(listener));
}
void OpenBubbleBox(engine::Vec2 pos, ListenerPtr listener) {
    // The position travels through the model, not the view: the bubble view reads showPos after
    // its first frame.
    BubbleModel::Instance().Show(pos, std::move(listener));
}
void OpenFloatBox(ListenerPtr listener) {
    FloatModel::Instance().Show(std::move(listener));
}
void OpenFloatBox(std::vector<engine::Vec2> points, ListenerPtr listener) {
    FloatModel::Instance().Show(std::move(points), std::move(listener));
}
void RemoveBubbleBox() {
    BubbleModel::Instance().Remove();
}
void RemoveFloatBox() {
    FloatModel::Instance().Remove();
}

namespace {

using engine::PrefabContext;
using nlohmann::json;

void ReadPopupBox(LumoPopupBoxView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "boxBtn", v.boxBtn);
    ctx.RefIf(j, "boxTextBtn", v.boxTextBtn);
    ctx.RefIf(j, "openBox", v.openBox);
    ctx.RefIf(j, "noThanksBtn", v.noThanksBtn);
    ctx.RefIf(j, "boxAni", v.boxAni);
    ctx.RefIf(j, "playIcon", v.playIcon);
    ctx.RefIf(j, "coinIcon", v.coinIcon);
    ctx.RefIf(j, "burstFx", v.burstFx);
}

void ReadBubbleBox(LumoBubbleBoxView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "root", v.root);
    ctx.RefIf(j, "box", v.box);
    ctx.RefIf(j, "bubbleBtn", v.bubbleBtn);
    ctx.RefIf(j, "ani", v.ani);
    ctx.RefIf(j, "lizi", v.lizi);
}

void ReadFloatBox(LumoFloatBoxView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "boxRoot", v.boxRoot);
    ctx.RefIf(j, "boxBtn", v.boxBtn);
    // A path in the prefab replaces the view's list as a whole, while a missing or non-array one
    // leaves it alone. An empty array leaves no template points, and the view then removes itself
    // unless the model supplies a path.
    if (auto it = j.find("path"); it != j.end() && it->is_array()) {
        v.path.clear();
        for (const json& p : *it) v.path.push_back(engine::json_read::ToVec2(p));
    }
    // The current value is the fallback, so a prefab without flyTime keeps the view's default of
    // 10 seconds.
    v.flyTime = engine::json_read::Float(j, "flyTime", v.flyTime);
}

}  // namespace

void RegisterBoxComponents() {
    // The names are the keys prefabs use and match each view's TypeName, so both must change
    // together.
    engine::RegisterComponent<LumoPopupBoxView>("LumoPopupBoxView", ReadPopupBox);
    engine::RegisterComponent<LumoBubbleBoxView>("LumoBubbleBoxView", ReadBubbleBox);
    engine::RegisterComponent<LumoFloatBoxView>("LumoFloatBoxView", ReadFloatBox);
}

}  // namespace sdk
