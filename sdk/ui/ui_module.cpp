/*
 * Teaches the prefab loader to fill the shared view components from JSON and hooks the view layer
 * into the process. Installing only registers things: the readers run when a prefab is loaded, the
 * state reset when the process state is reset, and the start step when the SDK root starts. The
 * readers pass a component's present value as the fallback for many optional fields, so the
 * defaults stay in the component classes.
 */
#include "sdk/ui/ui_module.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/components/localize.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/login/core_module.h"
#include "sdk/ui/ad_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/box_hold.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/lumo_ad_load_view.h"
#include "sdk/ui/lumo_entrance.h"
#include "sdk/ui/lumo_loading_view.h"
#include "sdk/ui/lumo_log.h"
#include "sdk/ui/lumo_no_thanks_fade.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_settlement_view.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/lumo_view_ani.h"
#include "sdk/ui/sdk_res_config.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/settlement_model.h"

namespace sdk {

namespace {

using nlohmann::json;
namespace jr = engine::json_read;

// A value that is not a string is dumped to text first, so the number 3 and the name "PopupBox"
// pass through the same parser and give the same scene. An absent field leaves the scene as it is
// without a word; an unknown one also leaves it, but warns.
void ReadSceneType(const json& j, SceneType& out, engine::PrefabContext& ctx) {
    if (!jr::Has(j, "sceneType")) return;
    const json& v = j["sceneType"];
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    if (!ParseSceneType(text, out)) ctx.Warn("sceneType: unknown value " + text);
}

}  // namespace

void RegisterViewComponents() {
    engine::RegisterComponent<LumoView>("LumoView");
    RegisterScrollGridComponents();
    engine::RegisterComponent<LumoLoadingView>("LumoLoadingView");
    engine::RegisterComponent<LumoAdLoadView>(
        "LumoAdLoadView", [](LumoAdLoadView& v, const json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "text", v.text);
            // The current interval is the fallback, so a prefab that omits the field keeps the
            // component's own default.
            v.interval = jr::Float(j, "interval", v.interval);
        });
    engine::RegisterComponent<LumoSettlementView>(
        "LumoSettlementView", [](LumoSettlementView& v, const json& j, engine::PrefabContext& ctx) {
            ctx.RefIf(j, "root", v.root);
            ctx.RefIf(j, "getBtn", v.getBtn);
            ctx.RefIf(j, "getLayout", v.getLayout);
            ctx.RefIf(j, "playIcon", v.playIcon);
            ctx.RefIf(j, "doubleIcon", v.doubleIcon);
            ctx.RefIf(j, "awardLayout", v.awardLayout);
            ctx.RefIf(j, "awardIcon", v.awardIcon);
            ctx.RefIf(j, "awardTxt", v.awardTxt);
            ctx.RefIf(j, "balanceLayout", v.balanceLayout);
            ctx.RefIf(j, "balanceIcon", v.balanceIcon);
            ctx.RefIf(j, "balanceTxt", v.balanceTxt);
            ctx.RefIf(j, "closeBtn", v.closeBtn);
        });
    engine::RegisterComponent<LumoToastView>("LumoToastView",
                                             [](LumoToastView& v, const json& j, engine::PrefabContext& ctx) {
                                                 ctx.RefIf(j, "toast", v.toast);
                                                 ctx.RefIf(j, "contentText", v.contentText);
                                                 ctx.RefIf(j, "canvasGroup", v.canvasGroup);
                                             });
    engine::RegisterComponent<ButtonCustom>(
        "ButtonCustom", [](ButtonCustom& b, const json& j, engine::PrefabContext& ctx) {
            // The engine button's own fields (interactable, transition, colours, target graphic).
            if (const engine::ComponentReader* button = engine::ComponentRegistry::Reader("Button"))
                (*button)(b, j, ctx);
            // These fields belong to ButtonCustom alone and are read even when no "Button" reader
            // is registered; in that case the engine button's fields keep their values.
            b.isOpenClickScale = jr::Bool(j, "isOpenClickScale", b.isOpenClickScale);
            if (jr::Has(j, "pressScale")) {
                // A single number scales both axes alike: 0.9 becomes {0.9, 0.9}. Any other form
                // is read as a vector, with the present scale as the fallback.
                const json& s = j["pressScale"];
                b.pressScale = s.is_number() ? engine::Vec2{s.get<float>(), s.get<float>()}
                                             : jr::ToVec2(s, b.pressScale);
            }
            b.scaleDuration = jr::Float(j, "scaleDuration", b.scaleDuration);
            // Goes through the setter even when the field is absent; it then receives the value
            // the getter just returned.
            b.SetClickDuring(jr::Float(j, "clickDuring", b.clickDuring()));
        });
    engine::RegisterComponent<LumoViewAni>("LumoViewAni",
                                           [](LumoViewAni& a, const json& j, engine::PrefabContext& ctx) {
                                               // The fallback here is the text "None", not the
                                               // component's present value, so a prefab without the
                                               // field sets the type to None. An unknown text warns
                                               // and leaves the type unchanged.
                                               const std::string type = jr::String(j, "viewType", "None");
                                               // Both the name and the number written as text are
                                               // accepted, so "Scale_Outback" and "1" choose the
                                               // same animation.
                                               if (type == "Scale_Outback" || type == "1")
                                                   a.viewType = ViewAniType::Scale_Outback;
                                               else if (type == "None" || type == "0")
                                                   a.viewType = ViewAniType::None;
                                               else
                                                   ctx.Warn("viewType: unknown value " + type);
                                           });
    engine::RegisterComponent<LumoViewAdjust>("LumoViewAdjust");
    engine::RegisterComponent<LumoNoThanksFade>(
        "LumoNoThanksFade", [](LumoNoThanksFade& f, const json& j, engine::PrefabContext& ctx) {
            f.noThankDelayTime = jr::Int(j, "noThankDelayTime", f.noThankDelayTime);
            ctx.RefIf(j, "image", f.image);
        });
    engine::RegisterComponent<LumoEntrance>("LumoEntrance",
                                            [](LumoEntrance& e, const json& j, engine::PrefabContext& ctx) {
                                                ReadSceneType(j, e.sceneType, ctx);
                                            });
}

// May be called repeatedly, so anything added here has to bear running twice. The reset and the
// start step are registered under the fixed names "sdk.ui" and "ui".
void InstallUiModule() {
    InstallCore();
    RegisterViewComponents();
    // View templates take their fixed labels from the SDK text table.
    RegisterLocalisationComponents();
    // Covers state held in statics, which would otherwise carry over from one run to the next
    // within the process. A new static in the view layer that must not survive a reset needs its
    // own line here.
    engine::RegisterStateReset("sdk.ui", [] {
        SDKUIManager::Instance().ResetForTests();
        SDKResConfig::Use(std::nullopt);
        SDKCommonResConfig::Use(std::nullopt);
        SettlementModel::ResetForTests();
        // Both music hooks are emptied, so a callable bound before the reset, and whatever it
        // captured, cannot be reached through them afterwards.
        AdModel::pauseMusic = nullptr;
        AdModel::resumeMusic = nullptr;
        AdModel::ClearSkipPays();
        HoldRewardBoxes(false);
        FeatureRegistry::Clear();
    });
    InstallLogConsoleModule();
    // The SDK root hands its camera to the views and brings up the SDK audio when it starts.
    SDKGaming::AddStartStep("ui", [](SDKGaming& root) {
        // The camera is handed over at every root start, while the audio manager is created only
        // when none exists, so a later root start keeps the one already there.
        SDKUIManager::Instance().SetUICamera(root.uiCamera);
        if (!AudioManager::Instance) AudioManager::Create();
    });
}

}  // namespace sdk
