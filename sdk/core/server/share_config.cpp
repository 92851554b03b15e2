/*
 * Builds the JSON text for the native share from the settings that ShareSource points to.
 * PrepareShareJson writes the invite code and the chosen text back into those settings, or into a
 * static fallback when there are none, and then serializes them.
 */
#include "sdk/core/server/share_config.h"

#include "sdk/core/json_record.h"
#include "sdk/core/server/frame_const.h"

namespace sdk {

SDK_JSON_RECORD(SDKExtendsShareConfig, OneLinkId_Android, OneLinkId, ShareContentDefault, ShareContent,
                inviteCode)
SDK_JSON_RECORD(ShareContent, CountryCode, content)

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

std::string ChooseShareContent(const SDKExtendsShareConfig& config, const std::vector<ShareContent>& contents,
                               const std::string& country) {
    std::string chosen = config.ShareContentDefault;
    // A blank entry never replaces an earlier match: texts "B" and "  " for the same country give
    // "B", while "B" and "C" give "C".
    for (const ShareContent& entry : contents)
        if (entry.CountryCode == country && !IsBlank(entry.content)) chosen = entry.content;
    return chosen;
}

std::string PrepareShareJson() {
    static SDKExtendsShareConfig fallback;
    static const std::vector<ShareContent> noContents;
    SDKExtendsShareConfig& config = ShareSource::config ? *ShareSource::config : fallback;
    const auto& contents = ShareSource::contents ? *ShareSource::contents : noContents;
    // Overwritten on each call, so a code from an earlier login is not sent once nobody is logged
    // in.
    config.inviteCode = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.inviteCode : std::string();
    const std::string country = ShareSource::currentCountry ? ShareSource::currentCountry() : std::string();
    config.ShareContent = ChooseShareContent(config, contents, country);
    // The native share reads the members in declaration order.
    nlohmann::ordered_json j;
    // ordered_json keeps the order of these assignments; plain json would sort the keys.
    j["OneLinkId_Android"] = config.OneLinkId_Android;
    j["OneLinkId"] = config.OneLinkId;
    j["ShareContentDefault"] = config.ShareContentDefault;
    j["ShareContent"] = config.ShareContent;
    j["inviteCode"] = config.inviteCode;
    // Invalid UTF-8 is replaced instead of making dump throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
