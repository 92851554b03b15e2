// The desktop bridge's share: what a phone's share sheet would send, copied to the clipboard.
#include "engine/net/url_encode.h"
#include "localisation/languages_tool.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/share_config.h"
#include "sdk/desktop/platform_util_desktop_ads.h"
#include "sdk/ui/lumo_toast_view.h"
#include "sdk/ui/sdk_res_config.h"

namespace sdk {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the token is not
// replaced again. The token must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string DesktopInvitationText() {
    // Called before ShareSource::config is read, since preparing the JSON is what fills the share
    // settings; with a null config the defaults are used.
    const std::string json = PrepareShareJson();
    SdkLog::Info("vivi: " + json);
    const SDKExtendsShareConfig settings =
        ShareSource::config ? *ShareSource::config : SDKExtendsShareConfig{};
    const SDKExtendsResConfig* asset = SDKExtendsResConfig::Get();
    std::string link = asset ? asset->inviteLink : std::string();
    if (link.empty()) return settings.ShareContent + "\n" + settings.inviteCode;
    // The closing brace is part of each token, so "{OneLinkId}" does not match inside
    // "{OneLinkId_Android}". A link ending in "c={inviteCode}" ends in "c=AB12" for the code AB12.
    ReplaceAll(link, "{OneLinkId_Android}", engine::net::UrlEncode(settings.OneLinkId_Android));
    ReplaceAll(link, "{OneLinkId}", engine::net::UrlEncode(settings.OneLinkId));
    ReplaceAll(link, "{inviteCode}", engine::net::UrlEncode(settings.inviteCode));
    return settings.ShareContent + "\n" + link;
}

void PlatformUtilDesktopAds::Invite(TextCallback callback) {
    CopyToClipBoard(DesktopInvitationText());
    LumoToastView::Show(LanguagesTool::Ins().GetTextByKey("InviteCopied"), false, 2);
    if (callback) callback("");
}

}  // namespace sdk
