/*
 * Runs login through the platform bridge and answers questions that depend on its result. SDKInit
 * parses the bridge's answer, stores it in FrameConst and only then starts the work that reads it:
 * coin accounts, popups and the caller's callback. SceneEntrance reads that stored login, so it
 * reports closed until a login has succeeded. The offline time comes from two stored timestamps
 * and decides whether the offline box may pop.
 */
#include "sdk/core/login/lumo_sdk.h"

#include "engine/core/time.h"
#include "engine/io/settings.h"
#include "sdk/core/bridge/callback_message.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"

namespace sdk {

void LumoSDK::SDKInit(LoginCallback success, VoidCallback fail, bool isAutoInitScoreInfo) {
    // Captured by value, like the callbacks, because the answer may arrive after this function has
    // returned.
    const double started = engine::Time::realtimeSinceStartup();
    PlatformUtil::GetInstance().SDKInit([=](const std::string& payload) {
        const BridgeAnswer answer = ReadAnswer(payload);
        const double elapsed = engine::Time::realtimeSinceStartup() - started;
        LoginInfo info;
        std::string error;
        // Parsed before anything is stored, so an unreadable result leaves the previous login in
        // place.
        if (answer.kind == AnswerKind::Success && !ParseLoginInfo(answer.Piece(1), info, &error)) {
            // An unreadable login result is a failed login, not a crash or a half-stored state.
            SdkLog::Error("login result unreadable: " + error);
            if (fail) fail();
            SDKReport::TrackLogin(elapsed, false);
            return;
        }
        if (answer.kind == AnswerKind::Failure) {
            if (fail) fail();
            SDKReport::TrackLogin(elapsed, false);
            return;
        }
        // An answer that is neither success nor failure is ignored: no callback runs and no login
        // event is sent.
        if (answer.kind != AnswerKind::Success) return;

        SDKReport::TrackLogin(elapsed, true);
        SecretMask::Remember(info.accountDto.accessToken);
        // Must precede the calls below, since SceneEntrance looks up its switches in this stored
        // value.
        FrameConst::loginInfo = info;
        // The authorization value is optional; with two pieces or fewer AdHeader keeps its earlier
        // value.
        if (answer.pieces.size() > 2) {
            SecretMask::Remember(answer.Piece(2));
            FrameConst::AdHeader = std::string(answer.Piece(2));
        }
        if (isAutoInitScoreInfo) ScoreInfoSys::InitUserScoreInfo();
        const SceneConfig& scenes = SDKConfig::Instance().sceneCfg;
        // The order of the tests matters: CanPopOfflineBox comes last because it may write the
        // pause time, which then happens only when the feature is open and configured to pop.
        if (SceneEntrance(SceneType::OfflineBox) && scenes.isAutoPopOfflineBox && CanPopOfflineBox())
            FeatureActions::Show(SceneType::OfflineBox);
        if (SceneEntrance(SceneType::SignIn) && scenes.isAutoPopSignIn)
            FeatureActions::Show(SceneType::SignIn);
        // Runs after the popups have been requested, and receives the stored login.
        if (success) success(*FrameConst::loginInfo);
    });
}

void LumoSDK::LoginAgain(LoginCallback success, VoidCallback fail) {
    PlatformUtil::GetInstance().LoginAgain([=](const std::string& payload) {
        const BridgeAnswer answer = ReadAnswer(payload);
        if (answer.kind == AnswerKind::Failure) {
            if (fail) fail();
            return;
        }
        if (answer.kind != AnswerKind::Success) return;
        LoginInfo info;
        std::string error;
        if (!ParseLoginInfo(answer.Piece(1), info, &error)) {
            SdkLog::Error("login result unreadable: " + error);
            if (fail) fail();
            return;
        }
        // The token is masked even though the login itself goes only to the caller; FrameConst
        // keeps the earlier one.
        SecretMask::Remember(info.accountDto.accessToken);
        if (success) success(info);
    });
}

void LumoSDK::RequestIDFA(TextCallback action) {
    PlatformUtil::GetInstance().RequestIDFA(std::move(action));
}

bool LumoSDK::SceneEntrance(SceneType type) {
    if (!FrameConst::loginInfo) return false;
    const int* value = SceneSwitch(FrameConst::loginInfo->configDto.gameScenesMap, type);
    // A type without a switch yields null and counts as closed, as does any value other than 1,
    // such as 2.
    return value && *value == 1;
}

double LumoSDK::GetOfflineTime() {
    const std::string pause = engine::Settings::GetString(FrameConst::SDK_GAME_PAUSE_TIME);
    // Storing the current time gives later starts a pause time to measure from.
    if (pause.empty()) {
        engine::Settings::SetString(FrameConst::SDK_GAME_PAUSE_TIME, LocalDateTimeText());
        return 0;
    }
    const auto pausedAt = ParseLocalDateTime(pause);
    const auto startedAt = ParseLocalDateTime(engine::Settings::GetString(FrameConst::SDK_GAME_START_TIME));
    // A damaged stored time counts as no time away rather than an absurd one.
    if (!pausedAt || !startedAt) return 0;
    // Paused at 10:00:00 and started at 10:05:00 gives 300; a start earlier than the pause gives a
    // negative number.
    return *startedAt - *pausedAt;
}

bool LumoSDK::CanPopOfflineBox() {
    // The limit is inclusive, so the default of 0 also accepts the 0 returned on a first start.
    return SDKConfig::Instance().sceneCfg.autoPopOfflineBoxInternalSeconds <= GetOfflineTime();
}

}  // namespace sdk
