/*
 * Connects the offline box to prefabs, the feature registry and the app's pause events. The
 * readers fill the view and its gifts from JSON, and the install step registers them along with
 * the model's reset and the openings. Both registered openings lead to AutoShow, while
 * OpenOfflineBox goes through Show and its checks. SimulatePause sends a backdated pause through
 * the engine's own pause and resume.
 */
#include "sdk/features/offline_box/offline_box_module.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/effects/animation.h"
#include "engine/io/prefab.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/features/offline_box/lumo_offline_box_view.h"
#include "sdk/features/offline_box/offline_box_model.h"
#include "sdk/features/offline_box/offline_box_pause_watch.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;

void ReadView(LumoOfflineBoxView& v, const json& j, PrefabContext& ctx) {
    // Stops at the shorter of the two lists: five entries fill three gifts and ignore the rest,
    // two entries leave the third gift null.
    if (auto it = j.find("items"); it != j.end() && it->is_array())
        for (size_t i = 0; i < it->size() && i < v.items.size(); ++i) ctx.Ref((*it)[i], v.items[i]);
    if (j.contains("noThankBtn")) ctx.Ref(j["noThankBtn"], v.noThankBtn);
    if (j.contains("openAwardPos"))
        v.openAwardPos = engine::json_read::ToVec2(j["openAwardPos"], v.openAwardPos);
}

// Keys absent from the prefab leave the field's current value, so a missing part stays null and
// the view has to test for it.
void ReadGift(GiftItem& g, const json& j, PrefabContext& ctx) {
    if (j.contains("close")) ctx.Ref(j["close"], g.close);
    if (j.contains("open")) ctx.Ref(j["open"], g.open);
    if (j.contains("bg")) ctx.Ref(j["bg"], g.bg);
    if (j.contains("idle")) ctx.Ref(j["idle"], g.idle);
    g.index = engine::json_read::Int(j, "index", g.index);
}

}  // namespace

void InstallOfflineBoxModule() {
    engine::RegisterComponent<LumoOfflineBoxView>("LumoOfflineBoxView", ReadView);
    engine::RegisterComponent<GiftItem>("GiftItem", ReadGift);
    engine::RegisterComponent<OfflineBoxPauseWatch>("OfflineBoxPauseWatch");
    // Assigning a fresh model drops the stored listener and the last reply along with the rest of
    // its state.
    engine::RegisterStateReset("sdk.features.offline_box",
                               [] { OfflineBoxModel::Instance() = OfflineBoxModel(); });
    // The game's opening asks the server at once; the switch and time-away checks are the login's.
    FeatureRegistry::Register(
        SceneType::OfflineBox,
        {.open = [](ListenerPtr l) { AutoShowOfflineBox(std::move(l)); }, .remove = {}});
    FeatureActions::SetShow(SceneType::OfflineBox, [] { OfflineBoxModel::Instance().AutoShow(nullptr); });
    // The watch needs an engine to create its object in. When installed without one,
    // WatchPausesForOfflineBox has to be called later for resumes to offer the box.
    if (engine::Engine::Get()) WatchPausesForOfflineBox();
}

void WatchPausesForOfflineBox() {
    // The watch sets instance in Awake and clears it in OnDestroy, so a repeated install adds no
    // second watch while one is alive.
    if (OfflineBoxPauseWatch::instance) return;
    engine::GameObject::Create("OfflineBoxPauseWatch")->AddComponent<OfflineBoxPauseWatch>();
}

void OpenOfflineBox(ListenerPtr listener) {
    OfflineBoxModel::Instance().Show(std::move(listener));
}

void AutoShowOfflineBox(ListenerPtr listener) {
    OfflineBoxModel::Instance().AutoShow(std::move(listener));
}

// The order matters: pausing stores the current time, which is then overwritten, and resuming
// measures from it. For 600 seconds at 12:00:00 the stored time becomes 11:50:00. Writing it
// before the pause would lose it.
void SimulatePause(double seconds) {
    engine::Engine* engine = engine::Engine::Get();
    if (!engine) return;
    engine->SetPaused(true);
    // The pause began that long ago; the resume below reads it.
    const auto startedAt = ParseLocalDateTime(LocalDateTimeText());
    // If the local time cannot be parsed, the time stored by the pause stands and the resume sees
    // almost no time away.
    if (startedAt)
        engine::Settings::SetString(FrameConst::SDK_GAME_PAUSE_TIME, LocalDateTimeText(*startedAt - seconds));
    engine->SetPaused(false);
}

}  // namespace sdk
