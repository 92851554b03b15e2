// libFuzzer target for the readers of outside data: native bridge messages and their answers,
// the server envelope, the records read from answers, and the credential masking of log text.
// Built with clang (-fsanitize=fuzzer,address); any crash, sanitizer report or broken invariant
// below is a finding.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/bridge/callback_message.h"
#include "sdk/core/coins/coin_records.h"
#include "sdk/core/json_record.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/login_info.h"
#include "sdk/core/server/server_envelope.h"

namespace {

constexpr std::string_view kSecret = "fuzz-secret-value";

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

size_t Bars(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += c == '|';
    return n;
}

void ReadRecords(std::string_view text) {
    sdk::LoginInfo login;
    sdk::ParseLoginInfo(text, login);
    sdk::QuorraCoinModel coin;
    sdk::ParseJsonRecord(text, coin);
    sdk::QuorraCreditsModel credits;
    sdk::ParseJsonRecord(text, credits);
    std::vector<sdk::QuorraCoinConfig> list;
    sdk::ParseJsonRecord(text, list);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sdk::SecretMask::Remember(kSecret);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A message for SDKGaming.SDKCallBack, then the payload as its callers read it.
    const sdk::CallbackMessage message = sdk::SplitCallbackMessage(text);
    Check(Bars(message.payload) <= 2);
    Check(message.identifier.size() + message.payload.size() <= size);
    const sdk::BridgeAnswer answer = sdk::ReadAnswer(message.payload);
    Check(!answer.pieces.empty());
    if (answer.kind == sdk::AnswerKind::Success) ReadRecords(answer.Piece(1));

    // The whole input as a server answer.
    sdk::ServerEnvelope envelope;
    if (sdk::ParseEnvelope(text, envelope)) {
        for (const char* member : {"userCoin", "configList", "coinConfig", "loginInfo", "authorization"})
            if (const nlohmann::json* part = envelope.DataMember(member)) ReadRecords(sdk::DumpJson(*part));
    }
    ReadRecords(text);

    // Masking never lets a learned credential through, whatever surrounds it.
    const std::string withSecret = std::string(text) + std::string(kSecret) + std::string(text);
    Check(sdk::SecretMask::Mask(withSecret).find(kSecret) == std::string::npos);
    sdk::SecretMask::Mask(text);
    return 0;
}
