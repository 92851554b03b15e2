/*
 * Turns a fresh SDK login answer into the plain record the diagnostics panel shows, copying each
 * switch as its raw number.
 */
#include "game/sdk_facade/login_diagnostics.h"

#include "sdk/core/login/lumo_sdk.h"

// The one tester-tool call into the reward SDK outside the facade; it belongs in the facade.
void RequestLoginDiagnostics(std::function<void(const LoginDiagnostics&)> answer) {
    // The lambda holds its own copy of answer, because the login may reply after this function has
    // returned.
    sdk::LumoSDK::LoginAgain(
        [answer](const sdk::LoginInfo& info) {
            // Only a reference into info; d takes copies of the values.
            const sdk::GameScenesMap& m = info.configDto.gameScenesMap;
            LoginDiagnostics d;
            d.countryCode = info.accountDto.countryCode;
            d.created = info.accountDto.ctime;
            d.audit = info.configDto.mstatus;
            d.checkin = m.Checkin;
            d.luckyScratch = m.LuckyScratch;
            d.luckyWheel = m.LuckyWheel;
            d.slot = m.Slot;
            d.popupBox = m.Openbox__popup;
            d.bubbleBox = m.Openbox__bubble;
            d.offlineBox = m.Openbox__offline;
            d.balance = m.Balance;
            if (answer) answer(d);
        },
        nullptr);
}
