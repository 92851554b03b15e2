/*
 * Ties an entrance button to its feature. Start hooks the click and refreshes once, FlushUI
 * matches the button's visibility to the scene's gate, and OpenView handles the click. Both look
 * up their report events in EventsOf, which thereby also decides which scenes a click can open.
 */
#include "sdk/social/framework/lumo_extends_entrance.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/social/framework/lumo_sdk_extends.h"
#include "sdk/ui/feature_registry.h"

namespace sdk::social {

namespace {

// The entrance events of a scene: display and click; null for scenes without entrance reports.
struct EntranceEvents {
    const char* show;
    const char* click;
};

const EntranceEvents* EventsOf(ExtendsSceneType type) {
    static const EntranceEvents invite{SDKExtendsReportEvent::InviteEntranceShow,
                                       SDKExtendsReportEvent::InviteEntranceClick};
    static const EntranceEvents daily{SDKExtendsReportEvent::DailyTaskEntranceShow,
                                      SDKExtendsReportEvent::DailyTaskEntranceClick};
    static const EntranceEvents friends{SDKExtendsReportEvent::FriendPrizeEntranceShow,
                                        SDKExtendsReportEvent::FriendPrizeEntranceClick};
    switch (type) {
        case ExtendsSceneType::InviteTask:
            return &invite;
        case ExtendsSceneType::DailyTask:
            return &daily;
        case ExtendsSceneType::FriendPrize:
            return &friends;
        default:
            return nullptr;
    }
}

}  // namespace

void LumoExtendsEntrance::Start() {
    // Without a Button on the object no click is hooked, but visibility is still kept up to date.
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { OpenView(); });
    FlushUI();
}

void LumoExtendsEntrance::FlushUI() {
    const bool open = LumoSDKExtends::SceneEntrance(sceneType);
    gameObject()->SetActive(open);
    if (!open) return;
    // Every call with an open gate reports a display again, so an extra refresh also adds a
    // report.
    if (const EntranceEvents* events = EventsOf(sceneType)) SDKExtendsReport::Report(events->show);
}

void LumoExtendsEntrance::OpenView() {
    const EntranceEvents* events = EventsOf(sceneType);
    // A scene such as FriendWithrawRecord has no events, so clicking an entrance set to it neither
    // reports nor opens.
    if (!events) return;
    SDKExtendsReport::Report(events->click);
    FeatureRegistry::Open(sceneType, nullptr);
}

}  // namespace sdk::social
