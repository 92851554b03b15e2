// The withdrawal's server requests: the withdraw list, the bound accounts, binding an e-wallet or an
// e-mail address, and the apply step. They run on the SDK's persistent host object, so they finish
// even when the view that started them is gone. Requests that move money or bind an account carry
// an Idempotency-Key header, one key per player action.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "sdk/cashout/withdraw/withdraw_types.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

/// How a request that the player started ended.
enum class RequestEnd { accepted, refused, transport };

/// A fresh idempotency key (32 hex digits) for one player action.
std::string NewIdempotencyKey();

/// SDKTool::SendPostRequest with an Idempotency-Key header (none when the key is empty).
engine::Task CashoutPost(std::string url, std::string bodyStr, std::string idempotencyKey,
                         TextCallback success, TextCallback fail);

/// The withdraw list; LumoWithdrawUtils keeps the last one fetched.
class LumoWithdrawUtils {
public:
    static inline std::vector<HVData_WithdrawInfo> withdrawList;
    /// Shows the loading overlay around the request; fail gets the server's msg or the error text.
    static void GetWithDrawList(std::function<void(const std::vector<HVData_WithdrawInfo>&)> success,
                                TextCallback fail);
};

/// The bodies of the bind and apply requests, as the servers expect them.
std::string BindAccountBody(const std::string& payeeAccount, const std::string& payeeName,
                            const std::string& withdrawType);
std::string BindEmailBody(const std::string& address);
std::string ApplyBody(const LumoWithdrawInfo& info);

/// The bound accounts (overlay shown around it). Failures only log; then nothing is called.
void GetAccountInfo(std::function<void(std::vector<LumoAccountInfo>)> success);
/// Binds an e-wallet account; end gets the outcome and the answer's code (-1 for transport errors).
void BindAccount(const std::string& payeeAccount, const std::string& payeeName,
                 const std::string& withdrawType, const std::string& idempotencyKey,
                 std::function<void(RequestEnd, int code)> end);
/// Binds the e-mail address of the logged-in account.
void BindEmail(const std::string& address, const std::string& idempotencyKey,
               std::function<void(RequestEnd, int code)> end);

/// The apply step: waits 1 s, sends the order unless stillWanted() says no (the view was closed),
/// hides the overlay, shows the toast of the outcome and reports a success. finish(true) only when
/// the server accepted the order; finish is not called when nothing was sent. While one apply is
/// under way a second one sends nothing and finishes false.
void OnWithdraw(const LumoWithdrawInfo& info, std::string idempotencyKey, std::function<void(bool)> finish,
                std::function<bool()> stillWanted = {});
/// True while an apply step is waiting or in flight.
bool WithdrawInFlight();

}  // namespace sdk
