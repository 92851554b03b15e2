// The invitation share settings the native share receives, and the choice of the share text.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace sdk {

/// Share settings, sent as JSON with the members in this order.
struct SDKExtendsShareConfig {
    std::string OneLinkId_Android;
    std::string OneLinkId;
    std::string ShareContentDefault;
    std::string ShareContent;
    std::string inviteCode;
};

/// A share text for one country.
struct ShareContent {
    std::string CountryCode;  // country code text, as the language settings name the current country
    std::string content;
};

/// Where the share settings come from; the social configuration fills it, the language settings
/// give the current country. Without them the share goes out with empty settings.
struct ShareSource {
    static inline SDKExtendsShareConfig* config = nullptr;
    static inline const std::vector<ShareContent>* contents = nullptr;
    static inline std::function<std::string()> currentCountry;
};

void to_json(nlohmann::json& j, const SDKExtendsShareConfig& v);
void from_json(const nlohmann::json& j, SDKExtendsShareConfig& v);
void to_json(nlohmann::json& j, const ShareContent& v);
void from_json(const nlohmann::json& j, ShareContent& v);

/// The last non-blank text for `country`, else the default text.
std::string ChooseShareContent(const SDKExtendsShareConfig& config, const std::vector<ShareContent>& contents,
                               const std::string& country);
/// Fills inviteCode (from the login) and ShareContent in the settings of ShareSource and returns
/// their JSON text.
std::string PrepareShareJson();

}  // namespace sdk
