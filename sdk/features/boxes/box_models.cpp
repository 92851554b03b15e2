/*
 * Drives the three treasure boxes from the start request to the payment. A Show call passes the
 * opening checks and sends the start request, whose reply is stored in the model before the timing
 * rule decides whether the view appears. A tapped bubble or float box then enters the popup model
 * through BoxToShow, and `source` remembers which kind is being paid. That value steers the game
 * code of the payment, the settlement and, through BoxModelOf, the model whose interval restarts.
 */
#include "sdk/features/boxes/box_models.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "sdk/core/feature_table.h"
#include "sdk/core/json_record.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_log.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/box_hold.h"
#include "sdk/ui/settlement_model.h"

namespace sdk {

namespace {

// The start exchange shared by the three boxes: keep the reply's common data, then show the view
// when the box timing rule allows.
template <class Steps>
Steps BoxStartSteps(ViewModelBase& model) {
    // Carries the box config from read to decide, which are separate callbacks; it stays empty
    // until read has succeeded.
    auto config = std::make_shared<std::optional<HVBoxConfig>>();
    Steps steps;
    steps.read = [&model, config](const nlohmann::json& data, std::string& error) {
        HVData_Box box;
        // A reply that does not convert returns before SetCommonData, so the model keeps its
        // earlier data.
        if (!JsonObjectToRecord(data, box, &error)) return false;
        model.SetCommonData(box.ads, box.award, box.userCoin);
        *config = box.config;
        return true;
    };
    steps.decide = [&model, config] {
        // Holding back skips only the view; the data stored by read stays in the model.
        if (RewardBoxesHeld()) {
            SdkLog::Info(SceneTypeName(model.sceneType) + " held: a level end is pending");
            return;
        }
        if (model.IsTimeToShow(*config)) model.ShowView();
    };
    return steps;
}

// A bubble or float box paid by its own model (the views pay through the popup box instead):
// the settlement opens and the balance reaches the game.
template <class Steps>
Steps DirectPaySteps(ViewModelBase& model) {
    // Both step builders capture the model by reference, so it must outlive the request; the
    // callers pass their own `*this`.
    Steps steps;
    steps.showLoading = true;
    steps.handle = [&model](const nlohmann::json& data, std::string& error) {
        HVDataCommon paid;
        if (!JsonObjectToRecord(data, paid, &error)) return false;
        // Stored before the settlement and the coin sync, because neither call is handed the paid
        // record.
        model.commonData = std::move(paid);
        model.HideLoading();
        model.ShowSettlement();
        model.SyncCoin();
        return true;
    };
    return steps;
}

// The game code of a scene that has one.
std::optional<GameCode> OptionalGameCode(SceneType scene) {
    GameCode code = GameCodeOf(scene);
    // Turns the None code into an absent value, so the request step can tell "no code" from a real
    // one.
    if (code == GameCode::None) return std::nullopt;
    return code;
}

}  // namespace

// Popup box.

void PopupBoxModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::PopupBox) || !LumoSDK::SceneEntrance(SceneType::PopupBox)) return;
    listener = std::move(l);
    sceneType = SceneType::PopupBox;
    // Clears the kind left by an earlier BoxToShow; otherwise a plain popup box after a tapped
    // bubble would be paid under the bubble's game code.
    source = SceneType::PopupBox;
    ReqStar(nullptr, nullptr);
}

void PopupBoxModel::ShowWithLoading(ListenerPtr l) {
    // Set before Show, since ReqStar copies the flag into its steps and ShowsLimitToast returns
    // it. The value stays for later plain Show calls.
    isLoading = true;
    Show(std::move(l));
}

void PopupBoxModel::ShowWithoutLoading(ListenerPtr l) {
    isLoading = false;
    Show(std::move(l));
}

void PopupBoxModel::BoxToShow(SceneType type, const HVDataCommon& data, ListenerPtr l) {
    // The start request was already made by the tapped box, so this goes straight to the view.
    // sceneType names the view to open, while source keeps the kind that earned the reward: for a
    // bubble they are PopupBox and BubbleBox.
    source = type;
    commonData = data;
    listener = std::move(l);
    sceneType = SceneType::PopupBox;
    ShowView();
}

void PopupBoxModel::ShowSettlement() {
    AudioManager::Play(SoundName::GameAward, 1.0f);
    SettlementModel::Show(commonData, source, nullptr);
}

void PopupBoxModel::ReqStar(VoidCallback success, VoidCallback fail) {
    StartSteps steps = BoxStartSteps<StartSteps>(*this);
    steps.showLoading = isLoading;
    steps.failHidesLoading = true;
    steps.hideOnSuccess = LoadingHide::AfterDecision;
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void PopupBoxModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.showLoading = true;
    if (source != SceneType::None) steps.gameCode = OptionalGameCode(source);
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        HVDataCommon paid;
        if (!JsonObjectToRecord(data, paid, &error)) return false;
        // Replaces the start data with the paid record, which ShowSettlement passes on later. The
        // settlement is not opened here, because the popup view plays its burst first and then
        // calls ShowSettlement itself.
        commonData = std::move(paid);
        HideLoading();
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

// Bubble and float boxes.

void BubbleModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::BubbleBox) || !LumoSDK::SceneEntrance(SceneType::BubbleBox)) return;
    listener = std::move(l);
    sceneType = SceneType::BubbleBox;
    ReqStar(nullptr, nullptr);
}

void BubbleModel::Show(engine::Vec2 pos, ListenerPtr l) {
    // Checked here as well as in the other Show, so a refused call does not overwrite the stored
    // position.
    if (!CanOpen(SceneType::BubbleBox) || !LumoSDK::SceneEntrance(SceneType::BubbleBox)) return;
    showPos = pos;
    Show(std::move(l));
}

void BubbleModel::ReqStar(VoidCallback success, VoidCallback fail) {
    RequestStart(std::move(success), std::move(fail), BoxStartSteps<StartSteps>(*this));
}

void BubbleModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    RequestFinished(std::move(success), std::move(fail), DirectPaySteps<FinishedSteps>(*this));
}

void FloatModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::FloatBox) || !LumoSDK::SceneEntrance(SceneType::FloatBox)) return;
    listener = std::move(l);
    sceneType = SceneType::FloatBox;
    ReqStar(nullptr, nullptr);
}

void FloatModel::Show(std::vector<engine::Vec2> points, ListenerPtr l) {
    if (!CanOpen(SceneType::FloatBox) || !LumoSDK::SceneEntrance(SceneType::FloatBox)) return;
    // Stored only once the checks have passed, and before Show, because the view reads the points
    // when it starts its flight.
    paths = std::move(points);
    Show(std::move(l));
}

void FloatModel::ReqStar(VoidCallback success, VoidCallback fail) {
    RequestStart(std::move(success), std::move(fail), BoxStartSteps<StartSteps>(*this));
}

void FloatModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    RequestFinished(std::move(success), std::move(fail), DirectPaySteps<FinishedSteps>(*this));
}

ViewModelBase& BoxModelOf(SceneType source) {
    switch (source) {
        case SceneType::BubbleBox:
            return BubbleModel::Instance();
        case SceneType::FloatBox:
            return FloatModel::Instance();
        default:
            // Serves PopupBox itself and falls back to the popup model for a scene that is not a
            // box.
            return PopupBoxModel::Instance();
    }
}

}  // namespace sdk
