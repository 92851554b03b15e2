/*
 * Turns the life of an opened view into follow-ups in the game. When a reward view is destroyed,
 * coin guides left pending in the facade are shown, and then the closed event is told which
 * feature ended. A novice task that fails to open gives way to the popup box, and the demo
 * overrides run their base class first, so the log line precedes the follow-up.
 */
#include "game/sdk_facade/sin_view_imp.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "foundation/overlay/game_util.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_view_events.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "sdk/core/feature_table.h"
#include "sdk/ui/feature_registry.h"

namespace {

// The feature's name in the logs ("None" for values outside the table).
std::string SceneName(SceneType scene) {
    const sdk::FeatureRow* row = sdk::FeatureRowOf(scene);
    return row ? std::string(row->name) : "None";
}

// The spotlight over a coin counter's parent, when the play screen is up.
void ShowCoinGuide(const SinOSManager& sdk, const char* key) {
    // Calling an empty std::function throws, so an unset coinCounter is taken as no counter.
    engine::ui::Text* counter = sdk.coinCounter ? sdk.coinCounter(key) : nullptr;
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    if (!overlay || !counter) return;
    engine::Transform* parent = counter->transform()->parent();
    if (parent) overlay->ShowGuideMask(parent->gameObject(), key, 0);
}

}  // namespace

void SinViewImp::OnOpen() {
    engine::Log::Info("OnOpen:" + SceneName(scene));
}

void SinViewImp::OnDestroy() {
    SinOSManager& sdk = SinOSManager::Instance();
    // The first-run guide sequence has started: coin guides may follow it.
    bool guideOn = PlayerData::I().Guide() > 0;
    // Any BalanceStatus other than 1 blocks the guides but leaves their flags set, so a later
    // close can still show them.
    bool coinGuides = guideOn && sdk.BalanceStatus() == 1;
    if (sdk.ShowGuideCoin && coinGuides) {
        // Each request gets one attempt: the flag is cleared before the counter is looked up.
        sdk.ShowGuideCoin = false;
        ShowCoinGuide(sdk, "coin");
    }
    if (sdk.ShowGuideGoldCoin && coinGuides) {
        sdk.ShowGuideGoldCoin = false;
        ShowCoinGuide(sdk, "cash");
    }
    // The local copy stays valid even if the handler replaces RewardViewEvents::closed while it
    // runs.
    if (auto closed = RewardViewEvents::closed) closed(scene);
}

void SinExtendsViewImp::OnFail(const std::string& error) {
    engine::Log::Info(type + "打开失败，因为" + error);
    if (type == "NoviceTask") SinOSManager::Instance().OpenPopupBox();
}

void SDKDemoLifeListener::OnShow() {
    engine::Log::Info(type + " OnShow");
}
void SDKDemoLifeListener::OnOpen() {
    engine::Log::Info(type + " OnOpen");
}
void SDKDemoLifeListener::OnFail(const std::string& error) {
    engine::Log::Info(type + "打开失败，因为" + error);
}
void SDKDemoLifeListener::OnHide() {
    engine::Log::Info(type + " OnHide");
}
void SDKDemoLifeListener::OnDestroy() {
    engine::Log::Info(type + " OnDestroy");
}

void SDKDemoExtendsLifeListener::OnFail(const std::string& error) {
    SDKDemoLifeListener::OnFail(error);
    // Goes straight to the registry, not through the facade's OpenPopupBox as SinExtendsViewImp
    // does.
    if (type == "NoviceTask") sdk::FeatureRegistry::Open(SceneType::PopupBox, nullptr);
}

void SDKDemoExtendsLifeListener::OnDestroy() {
    SDKDemoLifeListener::OnDestroy();
    if (type == "sign_in") SinOSManager::Instance().ShowDailyTaskGuide();
}
