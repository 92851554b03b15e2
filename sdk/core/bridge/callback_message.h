// The text forms of native answers: "<identifier>|<payload>" messages, and payloads "1|data..." or "0".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// A message for SDKGaming.SDKCallBack taken apart.
struct CallbackMessage {
    std::string identifier;
    std::string payload;  // up to three pieces after the identifier, joined by "|"
};

/// Splits at every "|": the first piece is the identifier; the payload is the empty text for one
/// piece, else pieces two to four joined by "|" (pieces after the fourth are dropped).
CallbackMessage SplitCallbackMessage(std::string_view message);

/// The pieces of `text` between "|" separators (an empty text gives one empty piece).
std::vector<std::string_view> SplitPieces(std::string_view text);

/// What an answer payload says.
enum class AnswerKind { Success, Failure, Other };

/// A payload split into its status ("1" success, "0" failure, else other) and its data pieces.
struct BridgeAnswer {
    AnswerKind kind = AnswerKind::Other;
    std::vector<std::string_view> pieces;  // all pieces, status first; views into the payload
    /// Piece i, or the empty text when there is none.
    std::string_view Piece(size_t i) const { return i < pieces.size() ? pieces[i] : std::string_view{}; }
};

/// Reads a payload; the views stay valid as long as `payload` does.
BridgeAnswer ReadAnswer(std::string_view payload);

}  // namespace sdk
