/*
 * Splits bridge messages at '|' into an identifier, a payload and answer pieces.
 */
#include "sdk/core/bridge/callback_message.h"

namespace sdk {

// The pieces are views into text, which must outlive them. There is at least one, even for empty
// text, so pieces[0] is valid; "a||b" gives "a", "" and "b".
std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

CallbackMessage SplitCallbackMessage(std::string_view message) {
    const std::vector<std::string_view> pieces = SplitPieces(message);
    CallbackMessage out;
    out.identifier = std::string(pieces[0]);
    // Only three pieces after the identifier are kept: "id|a|b|c|d" gives the payload "a|b|c".
    const size_t last = pieces.size() < 4 ? pieces.size() : 4;
    for (size_t i = 1; i < last; ++i) {
        if (i > 1) out.payload += '|';
        out.payload += pieces[i];
    }
    return out;
}

BridgeAnswer ReadAnswer(std::string_view payload) {
    BridgeAnswer answer;
    answer.pieces = SplitPieces(payload);
    // The whole first piece must match; "10" leaves kind at its default.
    if (answer.pieces[0] == "1")
        answer.kind = AnswerKind::Success;
    else if (answer.pieces[0] == "0")
        answer.kind = AnswerKind::Failure;
    return answer;
}

}  // namespace sdk
