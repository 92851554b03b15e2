/*
 * Logs in at the account server and delivers the result in the text form of a native answer.
 * SDKInit picks the return path: with an SDKGaming root the callback is bound and answered through
 * SDKCallBack, without one it is called directly. The Login coroutine sends the configuration plus
 * the device identifier, retries transport failures, and lets LoginAnswer turn the last response
 * into the text. The device identifier is stored, so later runs log in as the same device.
 */
#include "sdk/core/bridge/platform_util_desktop.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/io/device_identity.h"
#include "engine/io/settings.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/json_record.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/http_await.h"
#include "sdk/core/server/server_envelope.h"

namespace sdk {

namespace {

// Gives "desktop-" and 20 random hex digits, 28 characters in all. The distribution includes both
// bounds, so the index stays within the 16 digits.
std::string NewDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "desktop-";
    for (int i = 0; i < 20; ++i) id += "0123456789abcdef"[digit(entropy)];
    return id;
}

// Login attempts on transport failures, and the wait before the first retry (doubling).
constexpr int kLoginAttempts = 3;
constexpr float kLoginRetryFirstWait = 1.0f;

// The login answer as the native part would send it, or "0".
std::string LoginAnswer(const engine::net::HttpResponse& response) {
    // A response has to pass every check in turn: transport, status 200, a readable envelope that
    // reports success, and a loginInfo object. Failing one gives "0".
    if (!response.error.empty() || response.status != 200) return "0";
    ServerEnvelope envelope;
    if (!ParseEnvelope(response.body, envelope) || !envelope.ok()) return "0";
    const nlohmann::json* loginInfo = envelope.DataMember("loginInfo");
    if (!loginInfo || !loginInfo->is_object()) return "0";
    std::string answer = "1|" + DumpJson(*loginInfo);
    const nlohmann::json* authorization = envelope.DataMember("authorization");
    // The authorization is optional: with it the answer has three pieces, without it two, and the
    // login still counts as a success.
    if (authorization && authorization->is_string()) {
        SecretMask::Remember(authorization->get<std::string>());
        answer += "|" + authorization->get<std::string>();
    }
    return answer;
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Task Login(std::string identifier, TextCallback direct) {
    const LoginConfig& config = SDKConfig::Instance().loginConfig;
    nlohmann::json data;
    to_json(data, config);
    data["deviceId"] = PlatformUtilDesktop::DeviceId();
    // Built once before the loop, so each retry sends the same body.
    const std::string body = DumpJson(nlohmann::json{{"data", data}});
    const std::string url = FrameConst::AccountServerHost() + PlatformUtilDesktop::kLoginPath;

    // The native side retries a login the network lost a few times before it answers "0"; an
    // answered login (any status) is final.
    engine::net::HttpResponse response;
    float wait = kLoginRetryFirstWait;
    for (int attempt = 1;; ++attempt) {
        // Made anew for each attempt, since the previous one was moved into HttpAwait.
        engine::net::HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.body = body;
        request.headers = {{"Content-Type", "application/json"}};
        request.timeoutSeconds = SDKTool::postTimeoutSeconds;
        response = co_await HttpAwait(std::move(request));
        SdkLog::Info("<color=#00FF00>POST</color> " + url + " ,参数=" + body +
                     ", 返回结果=" + (response.error.empty() ? response.body : response.error) +
                     ",结果码=" + std::to_string(response.status));
        // With three attempts, failures are followed by waits of 1 s and then 2 s; a third failure
        // leaves the loop with its error, which becomes "0".
        if (response.error.empty() || attempt >= kLoginAttempts) break;
        SdkLog::Info("login: transport failure, retry " + std::to_string(attempt) + " in " +
                     std::to_string(static_cast<int>(wait)) + " s");
        co_await engine::WaitForSecondsRealtime{wait};
        wait *= 2;
    }
    const std::string answer = LoginAnswer(response);
    // The root is looked up again because it may have been destroyed during the waits. In that
    // case a bound login has an empty direct callback, and the answer is dropped.
    if (!identifier.empty() && SDKGaming::instance)
        SDKGaming::instance->SDKCallBack(identifier + "|" + answer);
    else if (direct)
        direct(answer);
}

}  // namespace

std::string PlatformUtilDesktop::DeviceId() {
    // The override comes first, so the stored identifier is neither read nor changed while it is
    // set.
    if (!sessionDeviceId.empty()) return sessionDeviceId;
    // Its own file keeps the player's account when settings.json is damaged; the setting mirrors it.
    std::string id = engine::DeviceIdentity::Load(kDeviceIdKey, NewDeviceId);
    // Writes the setting only when it differs, which spares a store on each later login.
    if (engine::Settings::GetString(kDeviceIdKey) != id) engine::Settings::SetString(kDeviceIdKey, id);
    SecretMask::Remember(id);  // masked in every log line, like a token
    return id;
}

void PlatformUtilDesktop::SDKInit(TextCallback callback) {
    if (SDKGaming::instance) {
        // Bound before the task starts, so the identifier exists by the time an answer can arrive.
        SDKGaming::Run(Login(SDKGaming::instance->bindCallBack(std::move(callback), true), {}));
    } else {
        SDKGaming::Run(Login({}, std::move(callback)));
    }
}

}  // namespace sdk
