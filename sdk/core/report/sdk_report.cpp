/*
 * Builds the property maps for statistics events and passes them on to TrackModel. SDKReport and
 * SDKExtendsReport share LogAndReport, which writes the event to the log before sending it, while
 * SDKExtendsAFReport goes straight to the attribution call. No callbacks are passed along, so a
 * caller never learns whether an event was accepted.
 */
#include "sdk/core/report/sdk_report.h"

#include <cmath>
#include <cstdio>

#include "sdk/core/report/report_events.h"
#include "sdk/core/report/track_model.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

void LogAndReport(const std::string& eventName, const std::optional<EventValues>& values) {
    // Absent properties become an empty map, so the log and the bridge get the same value.
    const EventValues properties = values.value_or(EventValues{});
    SdkLog::Info("<color=#737373>上报事件：" + eventName + ", 属性：" + EventValuesJson(properties) +
                 "</color>");
    TrackModel::ReportEvent(eventName, properties);
}

}  // namespace

std::string SDKReport::FormatN2(double value) {
    // NaN and infinity have no digits to group, so they are reported as zero.
    if (!std::isfinite(value)) return "0.00";
    // Rounding to whole cents before splitting lets the carry reach the whole part: 0.999 becomes
    // 100 cents and prints as "1.00".
    const double cents = std::round(std::fabs(value) * 100);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::floor(cents / 100));
    const std::string whole = digits;
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234" that is at index
        // 1, giving "1,234".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const int fraction = int(std::fmod(cents, 100));
    // Padded to two digits, so 5 cents print as ".05".
    std::snprintf(digits, sizeof digits, ".%02d", fraction);
    // The sign is dropped when the amount rounds to nothing: -0.004 gives "0.00", not "-0.00".
    return (value < 0 && cents > 0 ? "-" : "") + grouped + digits;
}

void SDKReport::Report(const std::string& eventName, const std::optional<EventValues>& values) {
    LogAndReport(eventName, values);
}

void SDKReport::TrackLogin(double interval, bool isSucessful) {
    Report(SDKReportEvent::SdkLogin,
           EventValues{{"interval", FormatN2(interval)}, {"is_sucessful", isSucessful ? "1" : "0"}});
}

void SDKReport::TrackDoubleReward(double interval, const std::string& pageName) {
    Report(SDKReportEvent::SdkDoubleReward,
           EventValues{{"interval", FormatN2(interval)}, {"page_name", pageName}});
}

void SDKReport::TrackGamePass(int level, std::optional<EventValues> values) {
    EventValues properties = values.value_or(EventValues{});
    // Written last, so it replaces a "level" entry supplied by the caller.
    properties["level"] = std::to_string(level);
    Report(SDKReportEvent::GamePass, properties);
}

void SDKReport::TrackKeyEvent(const std::optional<std::vector<std::string>>& values) {
    EventValues properties;
    // Numbering starts at 1: {"a", "b"} gives key1=a and key2=b. An absent or empty list still
    // sends the event, without properties.
    if (values)
        for (size_t i = 0; i < values->size(); ++i) properties["key" + std::to_string(i + 1)] = (*values)[i];
    Report(SDKReportEvent::KeyEvent, properties);
}

void SDKReport::AchievementAdClick() {
    Report(SDKReportEvent::AchievementAdClick, std::nullopt);
}
void SDKReport::AchievementAdShow() {
    Report(SDKReportEvent::AchievementAdShow, std::nullopt);
}
void SDKReport::AchievementAdSuccess() {
    Report(SDKReportEvent::AchievementAdSuccess, std::nullopt);
}
void SDKReport::AchievementAdFailed() {
    Report(SDKReportEvent::AchievementAdFailed, std::nullopt);
}

void SDKExtendsReport::Report(const std::string& eventName, const std::optional<EventValues>& values) {
    LogAndReport(eventName, values);
}

void SDKExtendsReport::TrackInviteEntranceClick() {
    Report(SDKExtendsReportEvent::InviteEntranceClick);
}
void SDKExtendsReport::TrackInviteEntranceShow() {
    Report(SDKExtendsReportEvent::InviteEntranceShow);
}
void SDKExtendsReport::TrackInvitePageShow() {
    Report(SDKExtendsReportEvent::InvitePageShow);
}
void SDKExtendsReport::TrackInviteClick() {
    Report(SDKExtendsReportEvent::InviteClick);
}

void SDKExtendsAFReport::Report(const std::string& eventName, const std::optional<EventValues>& values) {
    TrackModel::ReportAFEvent(eventName, values.value_or(EventValues{}));
}

}  // namespace sdk
