// The server request tasks. Every log line goes through SdkLog, so credentials in bodies, answers
// and query strings are masked.
#include "sdk/core/server/sdk_tool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unordered_map>

#include "engine/core/time.h"
#include "engine/net/url_encode.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/http_await.h"

namespace sdk {

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;

// The engine leaves the error empty for answered requests; a refused status still needs a text.
std::string ErrorText(const HttpResponse& r) {
    if (!r.error.empty()) return r.error;
    if (r.status != 200) return "HTTP status " + std::to_string(r.status);
    return {};
}

std::string Format(std::string_view pattern, const std::vector<std::string_view>& args) {
    std::string out;
    out.reserve(pattern.size() + 64);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && size_t(pattern[i + 1] - '0') < args.size()) {
            out += args[size_t(pattern[i + 1] - '0')];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Requests that pay or withdraw: a repeat with the same key is answered, not paid, again.
constexpr std::array<std::string_view, 6> kPayingPaths = {"/api/game/finished",
                                                          "/api/game/doubles",
                                                          "/api/game/achievement/finished",
                                                          "/api/game/daily_task/finished",
                                                          "/api/new_user_envelope",
                                                          "/api/game/withdraw/apply"};

bool Pays(std::string_view url) {
    return std::any_of(kPayingPaths.begin(), kPayingPaths.end(),
                       [url](std::string_view path) { return url.ends_with(path); });
}

// One key per user action: 32 random hexadecimal digits.
std::string NewIdempotencyKey() {
    static std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string key;
    for (int i = 0; i < 32; ++i) key += "0123456789abcdef"[digit(entropy)];
    return key;
}

// The key of a paying request: the one of the same request (url and body) whose answer was lost, so
// the server replays what it did, else a new one. Kept until an answer arrives.
std::unordered_map<std::string, std::string>& UnansweredKeys() {
    static std::unordered_map<std::string, std::string> keys;  // the main thread's only
    return keys;
}

std::string KeyFor(const std::string& kind) {
    auto [it, added] = UnansweredKeys().try_emplace(kind);
    if (added) it->second = NewIdempotencyKey();
    return it->second;
}

// The refusal text of a request still waiting out its backoff, empty when it may go (and then none).
std::string BackingOff(const std::string& kind) {
    const double wait = SDKTool::Backoff().Wait(kind, engine::Time::realtimeSinceStartup());
    if (wait <= 0) return {};
    return "backing off after failures, retry in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s";
}

void Record(const std::string& kind, const std::string& error) {
    if (error.empty())
        SDKTool::Backoff().Succeeded(kind);
    else
        SDKTool::Backoff().Failed(kind, engine::Time::realtimeSinceStartup());
}

}  // namespace

engine::net::RequestBackoff& SDKTool::Backoff() {
    static engine::net::RequestBackoff backoff(1, 60);
    return backoff;
}

engine::Task SDKTool::SendPostRequest(std::string url, std::string bodyStr, TextCallback success,
                                      TextCallback fail) {
    if (!FrameConst::loginInfo || !FrameConst::AdHeader) {
        if (fail) fail("login info is null");
        co_return;
    }
    const std::string kind = "POST " + url + " " + bodyStr;
    if (std::string wait = BackingOff(kind); !wait.empty()) {
        SdkLog::Info("<color=#00FF00>POST</color> " + url + " " + wait);
        if (fail) fail(wait);
        co_return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = bodyStr;
    request.headers = {{"Authorization", *FrameConst::AdHeader}, {"Content-Type", "application/json"}};
    const bool pays = Pays(url);
    if (pays) request.headers.emplace_back("Idempotency-Key", KeyFor(kind));
    request.timeoutSeconds = postTimeoutSeconds;
    const HttpResponse response = co_await HttpAwait(std::move(request));

    const std::string status = std::to_string(response.status);
    const std::string error = ErrorText(response);
    Record(kind, error);
    if (pays && response.error.empty()) UnansweredKeys().erase(kind);
    if (!error.empty()) {
        SdkLog::Info(
            Format("<color=#00FF00>POST</color> {0} ,参数={1}, 返回结果={2}, 服务器返回结果={3},结果码={4}",
                   {url, bodyStr, error, response.body, status}));
        // An answered request hands over its body (even an empty one); a failed transfer its error.
        if (fail) fail(response.error.empty() ? response.body : response.error);
        co_return;
    }
    SdkLog::Info(Format("<color=#00FF00>POST</color> {0} ,参数={1}, 返回结果={2},结果码={3}",
                        {url, bodyStr, response.body, status}));
    if (success) success(response.body);
}

std::string SDKTool::BuildGetUrl(const std::string& url, const std::optional<QueryData>& data) {
    if (!data) return url;
    return url + "?" + engine::net::BuildQuery(*data);
}

std::string SDKTool::RewriteNulls(std::string text) {
    constexpr std::string_view from = ":null", to = ":\"\"";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

engine::Task SDKTool::SendGetRequest(std::string url, std::optional<QueryData> data, TextCallback success,
                                     TextCallback fail) {
    if (!FrameConst::loginInfo) {
        SdkLog::Error("logininfo is null");
        if (fail) fail("logininfo is null");
        co_return;
    }
    const std::string fullUrl = BuildGetUrl(url, data);
    const std::string kind = "GET " + fullUrl;
    if (std::string wait = BackingOff(kind); !wait.empty()) {
        SdkLog::Info("<color=#00FF00>Get</color> " + fullUrl + " " + wait);
        if (fail) fail(wait);
        co_return;
    }
    HttpRequest request;
    request.method = "GET";
    request.url = fullUrl;
    // Without an authorization value (a login answer may lack it) the header is left out.
    if (FrameConst::AdHeader) request.headers.emplace_back("Authorization", *FrameConst::AdHeader);
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeoutSeconds = getTimeoutSeconds;
    const HttpResponse response = co_await HttpAwait(std::move(request));

    const std::string status = std::to_string(response.status);
    const std::string error = ErrorText(response);
    Record(kind, error);
    constexpr std::string_view format = "<color=#00FF00>Get</color> {0} ,返回结果={1},结果码={2}";
    if (!error.empty()) {
        SdkLog::Info(Format(format, {fullUrl, error, status}));
        if (fail) fail(error);
        co_return;
    }
    const std::string text = RewriteNulls(response.body);
    SdkLog::Info(Format(format, {fullUrl, text, status}));
    if (success) success(text);
}

}  // namespace sdk
