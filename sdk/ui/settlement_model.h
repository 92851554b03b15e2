// The state of the one settlement that can be open: the prize a feature has just paid, the
// account after payment and the advertisement settings, plus the doubling request.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/scene_types.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/hv_data.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// A prize as callers may describe it; the settlement does not read it.
struct SDKSettlementData {
    std::string sysCode;
    double award = 0;
    int32_t video = 0;
};

/// Callbacks run after the settlement view is destroyed; add and remove by token.
class SettlementCloseEvent {
public:
    using Token = int;
    Token Add(std::function<void()> fn);
    void Remove(Token token);
    void Invoke();
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<Token, std::function<void()>>> entries_;
    Token next_ = 0;
};

/// Static settlement state and its server exchange.
class SettlementModel {
public:
    /// The paying feature's data; absent before the first settlement.
    static std::optional<HVDataCommon> data;
    /// The feature that paid; names the advertisement placement and the report page.
    static SceneType sceneType;
    /// The server game code of sceneType (kept from the last scene that had one).
    static GameCode gameCode;
    /// Runs after the settlement view is destroyed.
    static SettlementCloseEvent closeCallback;
    /// True once the current prize has been doubled.
    static bool isGetDoubleAward;

    /// Opens the settlement for a payment; an absent postData only logs.
    static void Show(std::optional<HVDataCommon> postData, SceneType scene, ListenerPtr listener);
    /// Asks the server to double the current prize; nothing happens without a settlement.
    static void ReqDouble(VoidCallback success, TextCallback fail);
    /// "reward_buttom_click" for the claim button, "buttom_click_cancel" for no-thanks.
    static void ReportEvent_rewardButtomClick(bool isNoThank);
    /// Read and write access to data.
    static std::optional<HVDataCommon>& Data() { return data; }

    /// Back to the state before any settlement (tests).
    static void ResetForTests();

private:
    static void ReportRewardReceive(bool doubled);
};

}  // namespace sdk
