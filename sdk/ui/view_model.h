// The generic base of every reward feature model: the start request that decides whether and with
// what the feature runs, the finished request that reports its outcome, the play-limit and box
// timing rules, and the hand-over to the feature's view and the settlement.
//
//   class PopupBoxModel : public ViewModel<PopupBoxModel> { ... };
//   PopupBoxModel::Instance().Show(listener);
#pragma once
#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/hv_data.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Everything of ViewModel<T> that does not depend on T.
class ViewModelBase {
public:
    virtual ~ViewModelBase() = default;

    /// The clock of lastShowTime: seconds of real time since start-up (stepped in tests).
    static double Now();
    /// lastShowTime before any box of the kind closed.
    static constexpr double kSmallestDate = std::numeric_limits<double>::lowest();

    /// Last award, account and advertisement settings received from the server.
    HVDataCommon commonData;
    /// Listener of the last Show; may be null.
    ListenerPtr listener;
    /// The feature's scene; each Show sets it to its own constant.
    SceneType sceneType = SceneType::None;
    /// When a box view of this feature last closed (Now() seconds).
    double lastShowTime = kSmallestDate;

    /// The feature's entry point.
    virtual void Show(ListenerPtr listener) = 0;
    /// The feature's start request.
    virtual void ReqStar(VoidCallback success, VoidCallback fail) = 0;
    /// The feature's finished request.
    virtual void ReqFinished(VoidCallback success, VoidCallback fail) = 0;

    /// {"data": {"gameCode": "<game code of sceneType>"}}.
    std::string GetReqParam() const;
    /// The same body for another game code.
    static std::string ReqParamFor(GameCode code);
    /// Replaces commonData by the three parts.
    void SetCommonData(std::optional<HVAds> ads, std::optional<HVAward> award,
                       std::optional<HVUserCoin> userCoin);
    /// listener.OnFail(error) when a listener is set.
    void Fail(const std::string& error);
    /// Shows the feature's view unless its play limit says otherwise; reports "page_show".
    void ShowView();
    void DestroyView();
    void ShowLoading();
    void HideLoading();
    /// Plays "GameAward" and opens the settlement for commonData.
    void ShowSettlement();
    /// The balance of commonData reaches the game.
    void SyncCoin();
    /// commonData.ads present and video = 1.
    bool IsAdPlay() const;
    /// commonData.ads present and currentLevel >= levelMax.
    virtual bool IsUpLimit() const;
    /// The box timing rule: firstTimes show occasions pass first, then lockInterval seconds must
    /// have passed since lastShowTime. Counts one show occasion whatever the answer.
    bool IsTimeToShow(const HVBoxConfig* config);
    bool IsTimeToShow(const std::optional<HVBoxConfig>& config) {
        return IsTimeToShow(config ? &*config : nullptr);
    }
    /// commonData.award present with an amount above 0.
    bool IsAward() const;
    bool ViewIsShow(SceneType scene) const;
    /// Whether a start request of this model is still unanswered.
    bool StartPending() const { return startsInFlight_ > 0; }
    /// "buttom_click" of the feature's play or open button.
    void ReportEvent_spinClick();
    /// The sign-in's current day; nothing for other features.
    virtual std::optional<std::string> GetSignCheckDay() const { return std::nullopt; }

protected:
    /// The gate every Show passes first: false while the scene's view is shown or a start request of
    /// this model is in flight, so a second tap or call before the answer opens nothing again.
    bool CanOpen(SceneType scene) const { return !ViewIsShow(scene) && !StartPending(); }

    /// Whether a popup-style model at its limit shows the limit toast from ShowView.
    virtual bool ShowsLimitToast() const { return false; }

    /// When the start request hides the loading view on a code-0 answer.
    enum class LoadingHide { BeforeDecision, AfterDecision, Never };

    /// How one feature runs the start request (its row of the feature table).
    struct StartSteps {
        bool showLoading = false;       // loading view during the request
        bool failHidesLoading = false;  // a refused or lost request hides it
        LoadingHide hideOnSuccess = LoadingHide::Never;
        /// Reads "data" (null when absent) into the model; false with a reason when it does not fit.
        std::function<bool(const nlohmann::json& data, std::string& error)> read;
        /// The decision on code 0 (usually ShowView()).
        std::function<void()> decide;
    };
    /// Runs "/api/game/start" with GetReqParam(); success or fail (each may be empty) answers this
    /// request alone, so overlapping requests each get their own answer.
    void RequestStart(VoidCallback success, VoidCallback fail, StartSteps steps);

    /// How one feature runs the finished request.
    struct FinishedSteps {
        bool showLoading = false;
        /// The body's game code when it is not sceneType's.
        std::optional<GameCode> gameCode;
        /// The handling of a code-0 answer; false with a reason when "data" does not fit.
        std::function<bool(const nlohmann::json& data, std::string& error)> handle;
    };
    /// Runs "/api/game/finished"; its callbacks belong to this request as for RequestStart.
    void RequestFinished(VoidCallback success, VoidCallback fail, FinishedSteps steps);

private:
    int GetSpinStatus() const;

    int startsInFlight_ = 0;  // start requests sent and not yet answered or failed
};

/// The base of feature model T; Instance is the one model, created on first use.
template <class T>
class ViewModel : public ViewModelBase {
public:
    /// The feature's single model (lives to the end of the process).
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }
};

}  // namespace sdk
