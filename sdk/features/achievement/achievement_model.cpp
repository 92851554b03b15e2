/*
 * Sends the achievement requests to the server and turns the answer into a success or a fail call.
 * GetData and ReachReward both go through Post, which reads the answer with ReadAchievement; the
 * claim also moves the coin balance, before its success callback runs. NextBox sends nothing: it
 * takes a record already delivered and works out which box comes next.
 */
#include "sdk/features/achievement/achievement_model.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/coins/score_info_sys.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/lumo_sdk_common.h"

namespace {

// Reads the payload of an answer; false with the reason.
bool ReadAchievement(const std::string& text, HVData_Achievement& out, std::string& error) {
    // The checks run from the outside in: envelope, status, object, then fields. A failure partway
    // can leave `out` half filled, so a caller must drop it when this returns false.
    sdk::ServerEnvelope envelope;
    if (!sdk::ParseEnvelope(text, envelope)) {
        error = "unreadable answer";
        return false;
    }
    if (!envelope.ok()) {
        error = envelope.msg;
        return false;
    }
    if (!envelope.data || !envelope.data->is_object()) {
        error = "data is not an object";
        return false;
    }
    const nlohmann::json& data = *envelope.data;
    try {
        // The cast selects the reader of the common base, so config has to be filled by hand
        // below.
        sdk::from_json(data, static_cast<sdk::HVDataCommon&>(out));
        out.config.scores.clear();
        const auto config = data.find("config");
        // A missing config or missing scores still succeeds with an empty list; NextBox is where
        // an empty list is refused.
        if (config != data.end() && config->is_object()) {
            const auto scores = config->find("scores");
            if (scores != config->end() && !scores->is_array()) {
                error = "scores is not a list";
                return false;
            }
            if (scores != config->end())
                for (const auto& v : *scores) out.config.scores.push_back(v.get<int>());
        }
    } catch (const nlohmann::json::exception& e) {
        // One entry that cannot become an int, such as a string, throws and so fails the whole
        // answer.
        error = e.what();
        return false;
    }
    return true;
}

void Post(const char* path, bool showLoading, AchievementModel::Success success, AchievementModel::Fail fail,
          bool syncCoin) {
    if (showLoading) sdk::LumoSDKCommon::ShowLoading();
    // Serves both a failed request and an unusable answer, so the loading view is hidden before
    // the caller hears of either.
    auto failed = [showLoading, fail](const std::string& reason) {
        if (showLoading) sdk::LumoSDKCommon::HideLoading();
        sdk::SdkLog::Error(std::string("achievement request failed: ") + reason);
        if (fail) fail(reason);
    };
    sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + path, "",
        [=](const std::string& text) {
            HVData_Achievement data;
            std::string error;
            if (!ReadAchievement(text, data, error)) {
                failed(error);
                return;
            }
            if (showLoading) sdk::LumoSDKCommon::HideLoading();
            if (syncCoin && data.userCoin)
                sdk::ScoreInfoSys::UpdateScore(data.userCoin->sysCode, data.userCoin->coin);
            if (success) success(data);
        },
        failed));
}

}  // namespace

AchievementModel& AchievementModel::Instance() {
    static AchievementModel* model = new AchievementModel();
    return *model;
}

void AchievementModel::GetData(bool showLoading, Success success, Fail fail) {
    Post("/api/game/achievement/start", showLoading, std::move(success), std::move(fail), false);
}

void AchievementModel::ReachReward(bool showLoading, Success success, Fail fail) {
    Post("/api/game/achievement/finished", showLoading, std::move(success), std::move(fail), true);
}

int AchievementModel::NextBox(const HVData_Achievement& data, std::string& error) {
    const std::vector<int>& scores = data.config.scores;
    if (scores.empty()) {
        error = "achievement scores are empty";
        return -1;
    }
    for (size_t i = 0; i < scores.size(); ++i) {
        // Equal neighbours are refused too: 20, 50, 50 fails at the third entry.
        if (scores[i] < 1 || scores[i] > 100 || (i > 0 && scores[i] <= scores[i - 1])) {
            error = "achievement scores are not ascending within 1..100";
            return -1;
        }
    }
    const int claims = data.ads ? data.ads->currentLevel : 0;
    if (claims < 0) {
        error = "achievement claims are negative: " + std::to_string(claims);
        return -1;
    }
    // The checks above keep the divisor above zero and the result non-negative. With thresholds
    // 20, 50, 100, two claims give index 2, three wrap to 0 and four give 1.
    return claims % int(scores.size());
}
