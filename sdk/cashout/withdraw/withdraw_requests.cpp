/*
 * Builds the cash-out requests, sends them and turns the answers into callbacks, toasts and log
 * lines. The two reading requests go through SDKTool, while binds and the apply step go through
 * CashoutPost, which adds the idempotency key. HTTP success alone proves nothing: each answer body
 * is then parsed by Envelope, and its code decides between accepted and refused. The apply step is
 * a coroutine guarded by a process-wide flag, so orders from different views also exclude each
 * other.
 */
#include "sdk/cashout/withdraw/withdraw_requests.h"

#include <nlohmann/json.hpp>
#include <random>

#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/http_await.h"
#include "sdk/core/server/server_envelope.h"
#include "sdk/ui/feature_report.h"
#include "sdk/ui/lumo_sdk_common.h"
#include "sdk/ui/lumo_toast_view.h"

namespace sdk {

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResponse;

constexpr const char* kListFail = "<color=#FF0000>查询提现列表失败</color> 返回结果=";
constexpr const char* kAccountFail = "<color=#FF0000>获取账号信息失败</color> 返回结果=";
constexpr const char* kBindFail = "<color=#FF0000>绑定提现信息失败</color> 返回结果=";
constexpr const char* kEmailFail = "<color=#FF0000>发送邮箱失败</color> 返回结果=";
constexpr const char* kApplyFail = "<color=#FF0000>提现失败</color> 返回结果=";
constexpr double kApplyDelaySeconds = 1.0;

// Set and cleared only by InFlightMark, read by OnWithdraw and WithdrawInFlight. It is a plain
// bool, so all of them have to run on the same thread.
bool applyInFlight = false;

// Clears the in-flight mark however the apply task ends (also when its host dies mid-wait).
struct InFlightMark {
    InFlightMark() { applyInFlight = true; }
    ~InFlightMark() { applyInFlight = false; }
    // A copy would clear the flag when destroyed, while the original task is still running.
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;
};

// Parses an answer; an unreadable one counts as a refusal with code -1.
ServerEnvelope Envelope(const std::string& text) {
    ServerEnvelope envelope;
    std::string error;
    if (!ParseEnvelope(text, envelope, &error)) {
        envelope.code = -1;
        envelope.msg = "unreadable answer: " + error;
    }
    return envelope;
}

// The end of a bind request, logged with the prefix on failure.
void EndBind(const char* prefix, const std::string& text, bool transport,
             const std::function<void(RequestEnd, int)>& end) {
    // Here text is an error message or the body of a non-200 answer, so it is not parsed. An
    // unreadable answer also ends with code -1 but as refused, so callers must look at RequestEnd
    // to tell the two apart.
    if (transport) {
        SdkLog::Info(prefix + text);
        if (end) end(RequestEnd::transport, -1);
        return;
    }
    const ServerEnvelope envelope = Envelope(text);
    if (!envelope.ok()) SdkLog::Info(prefix + envelope.msg);
    if (end) end(envelope.ok() ? RequestEnd::accepted : RequestEnd::refused, envelope.code);
}

void ReportWithdrawSuccess(const LumoWithdrawInfo& info) {
    ReportFeatureEvent(SDKReportEvent::WithdrawSuccess,
                       {{"page_name", LumoWithdrawTypeName(info.type)},
                        {"amount", foundation::DoubleExtensions::ToCurrencyString(info.amount, true)},
                        {"withdraw_id", std::to_string(info.id)},
                        {"withdraw_type", info.withdrawType}});
}

// The parameters are taken by value because the coroutine suspends and goes on after OnWithdraw
// has returned; references to the caller's objects could dangle by then.
engine::Task ApplyTask(LumoWithdrawInfo info, std::string key, std::function<void(bool)> finish,
                       std::function<bool()> stillWanted) {
    InFlightMark mark;
    co_await engine::WaitForSeconds{kApplyDelaySeconds};
    // Asked after the wait and right before sending, the last moment at which closing the view can
    // still stop the order. An empty stillWanted means the order is sent.
    if (stillWanted && !stillWanted()) {
        LumoSDKCommon::HideLoading();
        SdkLog::Info("提现已取消: the view closed before the order left");
        co_return;
    }
    // The lambdas below write to these locals by reference. That works because this frame stays
    // suspended in co_await until CashoutPost has called one of them and ended.
    bool answered = false, transport = false;
    std::string text;
    co_await CashoutPost(
        FrameConst::ServerHost() + "/api/game/withdraw/apply", ApplyBody(info), key,
        [&](const std::string& t) {
            answered = true;
            text = t;
        },
        [&](const std::string& t) {
            transport = true;
            text = t;
        });
    LumoSDKCommon::HideLoading();
    // Covers a missing login and any HTTP status other than 200 as well as a broken connection.
    // The order's fate on the server may be unknown here, yet finish gets false.
    if (transport || !answered) {
        SdkLog::Info(kApplyFail + text);
        if (finish) finish(false);
        LumoToastView::ShowNetworkError();
        co_return;
    }
    const ServerEnvelope envelope = Envelope(text);
    if (envelope.ok()) {
        if (finish) finish(true);
        LumoToastView::ShowWithdrawSuccess();
        ReportWithdrawSuccess(info);
        co_return;
    }
    SdkLog::Info(kApplyFail + envelope.msg);
    // Codes without a case of their own share the general failure toast, including the -1 that
    // Envelope sets for an unreadable answer.
    switch (envelope.code) {
        case 103:
        case 105:
        case 106:
            LumoToastView::ShowWithdrawLimit();
            break;
        case 104:
            LumoToastView::ShowWithdrawTotalLimit();
            break;
        default:
            LumoToastView::ShowWithdrawFailed();
            break;
    }
    if (finish) finish(false);
}

}  // namespace

// Each of the two 64-bit draws gives 16 digits, lowest four bits first: a draw ending in hex a5
// starts with "5a". The generator is seeded once and then shared by later calls, so keys continue
// one sequence.
std::string NewIdempotencyKey() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int part = 0; part < 2; ++part) {
        uint64_t bits = generator();
        for (int i = 0; i < 16; ++i, bits >>= 4) key += kHex[bits & 15];
    }
    return key;
}

// Calls exactly one of success and fail, once, if it is set. success means HTTP 200 only; the
// caller still has to check the envelope in the body.
engine::Task CashoutPost(std::string url, std::string bodyStr, std::string idempotencyKey,
                         TextCallback success, TextCallback fail) {
    // Checked before AdHeader is dereferenced for the Authorization header; nothing is sent in
    // this case.
    if (!FrameConst::loginInfo || !FrameConst::AdHeader) {
        if (fail) fail("login info is null");
        co_return;
    }
    HttpRequest request;
    request.method = "POST";
    // url and bodyStr are copied, not moved, because the log lines after the answer still use
    // them.
    request.url = url;
    request.body = bodyStr;
    request.headers = {{"Authorization", *FrameConst::AdHeader}, {"Content-Type", "application/json"}};
    if (!idempotencyKey.empty()) request.headers.emplace_back("Idempotency-Key", idempotencyKey);
    request.timeoutSeconds = SDKTool::postTimeoutSeconds;
    const HttpResponse response = co_await HttpAwait(std::move(request));
    const std::string status = std::to_string(response.status);
    // fail gets the connection error if there is one, otherwise the raw body. For status 500 with
    // body "busy", the log says "HTTP status 500" and fail gets "busy".
    if (!response.error.empty() || response.status != 200) {
        const std::string error = response.error.empty() ? "HTTP status " + status : response.error;
        SdkLog::Info("<color=#00FF00>POST</color> " + url + " ,参数=" + bodyStr + ", 返回结果=" + error +
                     ", 服务器返回结果=" + response.body + ",结果码=" + status);
        if (fail) fail(response.error.empty() ? response.body : response.error);
        co_return;
    }
    SdkLog::Info("<color=#00FF00>POST</color> " + url + " ,参数=" + bodyStr + ", 返回结果=" + response.body +
                 ",结果码=" + status);
    if (success) success(response.body);
}

void LumoWithdrawUtils::GetWithDrawList(std::function<void(const std::vector<HVData_WithdrawInfo>&)> success,
                                        TextCallback fail) {
    LumoSDKCommon::ShowLoading();
    SDKGaming::Run(SDKTool::SendGetRequest(
        FrameConst::ServerHost() + "/api/game/withdraw/list", std::nullopt,
        [success, fail](const std::string& text) {
            LumoSDKCommon::HideLoading();
            const ServerEnvelope envelope = Envelope(text);
            std::optional<std::vector<HVData_WithdrawInfo>> list;
            // An accepted answer whose data is absent or not an array leaves list null and is
            // handled as a failure; an empty array is a success.
            if (envelope.ok()) list = ReadWithdrawList(envelope.data.get());
            if (!list) {
                const std::string msg = envelope.ok() ? "data is not a list" : envelope.msg;
                SdkLog::Info(kListFail + msg);
                if (fail) fail(msg);
                return;
            }
            // Replaced only by a readable answer, so a failed request keeps the previous list.
            // success receives a reference to this shared list, and a caller that needs it beyond
            // the next fetch must copy it.
            withdrawList = *list;
            if (success) success(withdrawList);
        },
        [fail](const std::string& error) {
            LumoSDKCommon::HideLoading();
            SdkLog::Info(kListFail + error);
            if (fail) fail(error);
        }));
}

std::string BindAccountBody(const std::string& payeeAccount, const std::string& payeeName,
                            const std::string& withdrawType) {
    const nlohmann::json body = {{"exts", {{"payeeAccount", payeeAccount}, {"payeeName", payeeName}}},
                                 {"withdrawType", withdrawType}};
    return body.dump();
}

std::string BindEmailBody(const std::string& address) {
    // dump() supplies the quotes and the escaping of the address, so a quote character typed by
    // the player cannot break the JSON: x becomes {"data": {"email": "x"}}.
    return "{\"data\": {\"email\": " + nlohmann::json(address).dump() + "}}";
}

// The JSON library sorts object keys, so the order holds however the members are listed. Amount 50
// with id 7 for OVO gives {"amount":50.0,"businessCode":"invitation","id":7,"withdrawType":"OVO"}.
std::string ApplyBody(const LumoWithdrawInfo& info) {
    // Members in this order: amount, businessCode, id, withdrawType.
    const nlohmann::json body = {{"amount", info.amount},
                                 {"businessCode", LumoWithdrawTypeName(info.type)},
                                 {"id", info.id},
                                 {"withdrawType", info.withdrawType}};
    return body.dump();
}

void GetAccountInfo(std::function<void(std::vector<LumoAccountInfo>)> success) {
    LumoSDKCommon::ShowLoading();
    SDKGaming::Run(SDKTool::SendPostRequest(
        FrameConst::PayServerHost() + "/api/withdraw_account", "",
        [success](const std::string& text) {
            LumoSDKCommon::HideLoading();
            const ServerEnvelope envelope = Envelope(text);
            std::optional<std::vector<LumoAccountInfo>> list;
            if (envelope.ok()) list = ReadAccountList(envelope.data.get());
            if (!list) {
                SdkLog::Info(kAccountFail +
                             (envelope.ok() ? std::string("data is not a list") : envelope.msg));
                return;
            }
            if (success) success(std::move(*list));
        },
        [](const std::string& error) {
            LumoSDKCommon::HideLoading();
            SdkLog::Info(kAccountFail + error);
        }));
}

// Sends the number exactly as given; the leading zero for DANA has to be added beforehand with
// BindAccountNumber. The arguments are built into an owned body before the task starts, so the
// references need not outlive the call.
void BindAccount(const std::string& payeeAccount, const std::string& payeeName,
                 const std::string& withdrawType, const std::string& idempotencyKey,
                 std::function<void(RequestEnd, int)> end) {
    SDKGaming::Run(CashoutPost(
        FrameConst::PayServerHost() + "/api/withdraw_account/bind",
        BindAccountBody(payeeAccount, payeeName, withdrawType), idempotencyKey,
        [end](const std::string& text) { EndBind(kBindFail, text, false, end); },
        [end](const std::string& error) { EndBind(kBindFail, error, true, end); }));
}

void BindEmail(const std::string& address, const std::string& idempotencyKey,
               std::function<void(RequestEnd, int)> end) {
    SDKGaming::Run(CashoutPost(
        FrameConst::AccountServerHost() + "/api/account/bindEmail", BindEmailBody(address), idempotencyKey,
        [end](const std::string& text) { EndBind(kEmailFail, text, false, end); },
        [end](const std::string& error) { EndBind(kEmailFail, error, true, end); }));
}

void OnWithdraw(const LumoWithdrawInfo& info, std::string idempotencyKey, std::function<void(bool)> finish,
                std::function<bool()> stillWanted) {
    // The refusal is immediate: finish(false) runs before OnWithdraw returns, and no toast is
    // shown.
    if (applyInFlight) {
        SdkLog::Warning("提现进行中: a second order while one is under way sends nothing");
        if (finish) finish(false);
        return;
    }
    SDKGaming::Run(ApplyTask(info, std::move(idempotencyKey), std::move(finish), std::move(stillWanted)));
}

bool WithdrawInFlight() {
    return applyInFlight;
}

}  // namespace sdk
