// A box-like feature model for the tests: the start request reads the box answer and shows its
// view under the box timing rule; the finished request pays through the settlement. Its scene is
// chosen per test, so one model drives every row of the limit rule.
#pragma once
#include <nlohmann/json.hpp>

#include "sdk/core/json_record.h"
#include "sdk/ui/view_model.h"

namespace feature_test {

class TestBoxModel : public sdk::ViewModel<TestBoxModel> {
public:
    /// The scene Show sets.
    sdk::SceneType scene = sdk::SceneType::PopupBox;
    /// Opened with a loading mark (the popup box's limit toast depends on it).
    bool isLoading = false;
    std::optional<sdk::HVBoxConfig> config;

    /// Back to a fresh model for scene.
    void Reset(sdk::SceneType newScene) {
        scene = sceneType = newScene;
        commonData = {};
        listener = nullptr;
        lastShowTime = kSmallestDate;
        isLoading = false;
        config.reset();
    }

    void Show(sdk::ListenerPtr l) override {
        sceneType = scene;
        listener = std::move(l);
        ReqStar(nullptr, nullptr);
    }

    void ReqStar(sdk::VoidCallback success, sdk::VoidCallback fail) override {
        RequestStart(std::move(success), std::move(fail),
                     StartSteps{.showLoading = isLoading,
                                .failHidesLoading = true,
                                .hideOnSuccess = LoadingHide::AfterDecision,
                                .read =
                                    [this](const nlohmann::json& data, std::string& error) {
                                        sdk::HVData_Box box;
                                        if (!sdk::JsonToRecord(data, box, &error)) return false;
                                        SetCommonData(box.ads, box.award, box.userCoin);
                                        config = box.config;
                                        return true;
                                    },
                                .decide =
                                    [this] {
                                        if (IsTimeToShow(config)) ShowView();
                                    }});
    }

    void ReqFinished(sdk::VoidCallback success, sdk::VoidCallback fail) override {
        RequestFinished(std::move(success), std::move(fail),
                        FinishedSteps{.showLoading = true,
                                      .gameCode = std::nullopt,
                                      .handle = [this](const nlohmann::json& data, std::string& error) {
                                          sdk::HVDataCommon paid;
                                          if (!sdk::JsonToRecord(data, paid, &error)) return false;
                                          commonData = paid;
                                          HideLoading();
                                          ShowSettlement();
                                          SyncCoin();
                                          return true;
                                      }});
    }

protected:
    bool ShowsLimitToast() const override { return isLoading; }
};

}  // namespace feature_test
