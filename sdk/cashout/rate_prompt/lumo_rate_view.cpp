/*
 * Decides whether to ask the player for a star rating and handles the answer.
 * LumoRateView::ShowView stops if a rating is already stored and otherwise requests the
 * configuration; CheckAndOpen caches it in the static rateModel, applies the status, version and
 * count limits, and opens the view. Start then counts the showing and fills the texts from that
 * cache. The last day, both counts and the rated mark live in engine::Settings, while the static
 * counts are working copies that CheckAndOpen loads before opening.
 */
#include "sdk/cashout/rate_prompt/lumo_rate_view.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/net/url_encode.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

SDK_JSON_RECORD(LumoRateModel, prdId, appleId, title, content, versionLimit, dayLimit, totalLimit, status)

namespace {

constexpr const char* kConfigFail = "<color=#FF0000>获取评分引导配置失败</color> 返回结果=";

// Day of the year (1..366) in the SDK's time zone (UTC+8).
int DayOfYear() {
    // Shifting the time before gmtime_r keeps the device's own time zone out of the result. For
    // example, 20:00 UTC on 31 December becomes 04:00 on 1 January, tm_yday is 0 and the result is
    // 1.
    const std::time_t now = std::time(nullptr) + 8 * 3600;
    std::tm tm{};
    gmtime_r(&now, &tm);
    return tm.tm_yday + 1;
}

// Compares whole comma-separated entries as text; an empty limit admits every version. "12,15"
// admits 15 but not 1, and an entry with a space in front of its number does not match.
bool VersionAllowed(const std::string& limit, int versionCode) {
    if (limit.empty()) return true;
    std::stringstream list(limit);
    std::string code;
    while (std::getline(list, code, ','))
        if (code == std::to_string(versionCode)) return true;
    return false;
}

void CheckAndOpen(const LumoRateModel& model) {
    // Cached before the checks because the opened view takes its texts and StoreUrl takes the app
    // id from here.
    LumoRateView::rateModel = model;
    if (model.status != 1) return;
    const int version = PlatformUtil::GetInstance().GetVersionCode();
    if (!VersionAllowed(model.versionLimit, version)) {
        SdkLog::Info("当前版本<color=#00FF00>" + std::to_string(version) + "</color>不展示评分引导");
        return;
    }
    const int today = DayOfYear();
    // Must run before the counts are read, or the previous day's count would be held against
    // today's limit. The total count is left alone.
    if (engine::Settings::GetInt(LumoRateView::kLastDayKey) != today) {
        engine::Settings::SetInt(LumoRateView::kLastDayKey, today);
        engine::Settings::SetInt(LumoRateView::kDayCountKey, 0);
    }
    LumoRateView::dayCount = engine::Settings::GetInt(LumoRateView::kDayCountKey);
    LumoRateView::totalCount = engine::Settings::GetInt(LumoRateView::kTotalCountKey);
    SdkLog::Info("<color=#0000FF>评分引导</color> 今日展示次数：" + std::to_string(LumoRateView::dayCount) +
                 "，总展示次数：" + std::to_string(LumoRateView::totalCount));
    // A limit of -1 switches that check off. Otherwise the limit is the number of showings
    // allowed: with dayLimit 2, counts 0 and 1 pass and 2 stops.
    if (model.totalLimit != -1 && LumoRateView::totalCount >= model.totalLimit) return;
    if (model.dayLimit != -1 && LumoRateView::dayCount >= model.dayLimit) return;
    SDKUIManager::Instance().ShowView(SceneCommonType::RateView, nullptr);
}

}  // namespace

void RateGuideModel::OpenRateGuide() {
    PlatformUtil::GetInstance().OpenRateGuide();
}

void LumoRateView::ShowView() {
    if (engine::Settings::GetInt(kRatedKey) == 1) {
        SdkLog::Info("<color=#0000FF>评分引导</color> 用户已经评论过了");
        return;
    }
    LumoSDKCommon::ShowLoading();
    SDKGaming::Run(SDKTool::SendPostRequest(
        FrameConst::CommonServerHost() + "/api/score/getByPrdId", "",
        [](const std::string& text) {
            LumoSDKCommon::HideLoading();
            ServerEnvelope envelope;
            std::string error;
            if (!ParseEnvelope(text, envelope, &error)) {
                SdkLog::Info(kConfigFail + error);
                return;
            }
            if (!envelope.ok()) {
                SdkLog::Info(kConfigFail + envelope.msg);
                return;
            }
            LumoRateModel model;
            if (!envelope.data || !envelope.data->is_object()) return;
            if (!JsonToRecord(*envelope.data, model, &error)) {
                SdkLog::Info(kConfigFail + error);
                return;
            }
            CheckAndOpen(model);
        },
        [](const std::string& error) {
            LumoSDKCommon::HideLoading();
            SdkLog::Info(kConfigFail + error);
        }));
}

std::string LumoRateView::StoreUrl() {
    const std::string prefix = engine::Settings::GetString(kStoreUrlKey, kDefaultStoreUrl);
    // Without a cached configuration the result is the prefix with no id after it.
    return prefix + engine::net::UrlEncode(rateModel ? rateModel->appleId : std::string());
}

void LumoRateView::Awake() {
    if (btn_close) btn_close->onClick.AddListener([this] { CloseView(); });
    if (btn_ok) btn_ok->onClick.AddListener([this] { OnOKClick(); });
    for (int i = 0; i < 5; ++i)
        if (btn_stars[size_t(i)])
            btn_stars[size_t(i)]->onClick.AddListener([this, i] { OnStartClick(i + 1); });
    SetLocalText(transform(), "root/btn_ok/label", "Send");
}

void LumoRateView::Start() {
    // Counted when the view starts, so a call stopped by a limit uses nothing up. Both values must
    // have been loaded by CheckAndOpen, since they are written back over the stored ones.
    ++dayCount;
    ++totalCount;
    engine::Settings::SetInt(kDayCountKey, dayCount);
    engine::Settings::SetInt(kTotalCountKey, totalCount);
    if (rateModel) {
        if (titleText) titleText->SetText(rateModel->title);
        if (contentText) contentText->SetText(rateModel->content);
    }
}

void LumoRateView::OnStartClick(int num) {
    // The rating starts at 5, so a first press on the fifth star changes nothing. A press on the
    // third lights images 0 to 2 and greys 3 and 4.
    if (num == rateStar) return;
    rateStar = num;
    for (int i = 0; i < 5; ++i)
        if (engine::ui::Image* star = img_stars[size_t(i)])
            star->SetSprite(i < num ? img_star : img_star_grey);
}

void LumoRateView::OnOKClick() {
    if (rateStar > 3) engine::Device::OpenURL(StoreUrl());
    LumoToastView::Show("We have received your feedback, thank you!", false, 2);
    // Stored for low ratings too, and even when a locked view stays open; ShowView checks this
    // mark first.
    engine::Settings::SetInt(kRatedKey, 1);
    if (!isLockView) LumoCommonView::Destroy();
}

void LumoRateView::CloseView() {
    if (isLockView) return;
    LumoCommonView::Destroy();
}

}  // namespace sdk
