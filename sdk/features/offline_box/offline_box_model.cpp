/*
 * Runs the offline box's two server exchanges through the base model's request steps. Show makes
 * the local checks and passes on to AutoShow, which stores the listener and scene before the start
 * request. That reply fills commonData and decides whether the view appears; the finish reply
 * replaces commonData with the paid record.
 */
#include "sdk/features/offline_box/offline_box_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/core/login/lumo_sdk.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

bool ValidOfflineAds(const nlohmann::json& data, std::string& error) {
    const auto ads = data.is_object() ? data.find("ads") : data.end();
    if (!data.is_object() || ads == data.end() || !ads->is_object()) {
        error = "offline box ads record missing";
        return false;
    }
    for (const char* key : {"lockInterval", "countdown"}) {
        const auto it = ads->find(key);
        if (it == ads->end() || !it->is_number()) {
            error = std::string("offline box ") + key + " missing";
            return false;
        }
        // Zero is accepted for both values; only something like -5 is refused.
        if (it->get<double>() < 0) {
            error = std::string("offline box ") + key + " is negative: " + it->dump();
            return false;
        }
    }
    return true;
}

// When a check fails, the listener is dropped without being called.
void OfflineBoxModel::Show(ListenerPtr l) {
    if (!CanOpen(SceneType::OfflineBox) || !LumoSDK::SceneEntrance(SceneType::OfflineBox) ||
        !LumoSDK::CanPopOfflineBox())
        return;
    AutoShow(std::move(l));
}

void OfflineBoxModel::AutoShow(ListenerPtr l) {
    // Returning before the assignments keeps the listener of the start already in flight.
    if (StartPending()) return;  // the box is already on its way
    listener = std::move(l);
    sceneType = SceneType::OfflineBox;
    ReqStar(nullptr, nullptr);
}

void OfflineBoxModel::ReqStar(VoidCallback success, VoidCallback fail) {
    // read and decide are separate callbacks that outlive this call, so they share the config
    // through this pointer; it is empty until read succeeds.
    auto config = std::make_shared<std::optional<HVBoxConfig>>();
    StartSteps steps;
    steps.read = [this, config](const nlohmann::json& data, std::string& error) {
        HVData_Box box;
        if (!ValidOfflineAds(data, error) || !JsonObjectToRecord(data, box, &error)) return false;
        SetCommonData(box.ads, box.award, box.userCoin);
        *config = box.config;
        return true;
    };
    steps.decide = [this, config] {
        const HVAds& ads = *commonData.ads;
        // With a lockInterval of 1800, 1200 s away shows nothing, while 2400 s passes if the
        // countdown is 0. A countdown of 30 blocks the box however long the player was away.
        if (LumoSDK::GetOfflineTime() < ads.lockInterval || ads.countdown != 0) {
            SdkLog::Info("the local config internal time is not the same as server,the server internal is " +
                         std::to_string(ads.lockInterval) + ", the server countdown is " +
                         std::to_string(ads.countdown));
            return;
        }
        if (IsTimeToShow(*config)) ShowView();
    };
    RequestStart(std::move(success), std::move(fail), std::move(steps));
}

void OfflineBoxModel::ReqFinished(VoidCallback success, VoidCallback fail) {
    FinishedSteps steps;
    steps.showLoading = true;
    steps.handle = [this](const nlohmann::json& data, std::string& error) {
        // Parsed into a local record first, so a malformed reply leaves commonData as it was.
        HVDataCommon paid;
        if (!JsonObjectToRecord(data, paid, &error)) return false;
        commonData = std::move(paid);
        HideLoading();
        return true;
    };
    RequestFinished(std::move(success), std::move(fail), std::move(steps));
}

}  // namespace sdk
