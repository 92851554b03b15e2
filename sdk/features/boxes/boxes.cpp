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
    PopupBoxModel::Instance().ShowWithoutLoading(std::move(listener));
}
void OpenBubbleBox(ListenerPtr listener) {
    BubbleModel::Instance().Show(std::move(listener));
}
void OpenBubbleBox(engine::Vec2 pos, ListenerPtr listener) {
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

// Reference fields are optional: a template may leave any of them out.
template <class T>
void RefIf(const json& j, const char* key, PrefabContext& ctx, T*& field) {
    if (j.contains(key)) ctx.Ref(j[key], field);
}

void RefTransformIf(const json& j, const char* key, PrefabContext& ctx, engine::Transform*& field) {
    if (j.contains(key))
        ctx.RefObject(j[key], [&field](engine::GameObject* go) { field = go ? go->transform() : nullptr; });
}

void ReadPopupBox(LumoPopupBoxView& v, const json& j, PrefabContext& ctx) {
    RefIf(j, "boxBtn", ctx, v.boxBtn);
    RefIf(j, "boxTextBtn", ctx, v.boxTextBtn);
    RefTransformIf(j, "openBox", ctx, v.openBox);
    RefIf(j, "noThanksBtn", ctx, v.noThanksBtn);
    RefIf(j, "boxAni", ctx, v.boxAni);
    RefIf(j, "playIcon", ctx, v.playIcon);
    RefIf(j, "coinIcon", ctx, v.coinIcon);
    RefIf(j, "burstFx", ctx, v.burstFx);
}

void ReadBubbleBox(LumoBubbleBoxView& v, const json& j, PrefabContext& ctx) {
    RefTransformIf(j, "root", ctx, v.root);
    RefTransformIf(j, "box", ctx, v.box);
    RefIf(j, "bubbleBtn", ctx, v.bubbleBtn);
    RefIf(j, "ani", ctx, v.ani);
    RefIf(j, "lizi", ctx, v.lizi);
}

void ReadFloatBox(LumoFloatBoxView& v, const json& j, PrefabContext& ctx) {
    RefTransformIf(j, "boxRoot", ctx, v.boxRoot);
    RefIf(j, "boxBtn", ctx, v.boxBtn);
    if (auto it = j.find("path"); it != j.end() && it->is_array()) {
        v.path.clear();
        for (const json& p : *it) v.path.push_back(engine::json_read::ToVec2(p));
    }
    v.flyTime = engine::json_read::Float(j, "flyTime", v.flyTime);
}

}  // namespace

void RegisterBoxComponents() {
    engine::RegisterComponent<LumoPopupBoxView>("LumoPopupBoxView", ReadPopupBox);
    engine::RegisterComponent<LumoBubbleBoxView>("LumoBubbleBoxView", ReadBubbleBox);
    engine::RegisterComponent<LumoFloatBoxView>("LumoFloatBoxView", ReadFloatBox);
}

}  // namespace sdk
