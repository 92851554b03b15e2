// The rich-text colour mark-up of log lines ("<color=#00FF00>...</color>") as a terminal shows it:
// terminal colours when the output is a terminal, plain text otherwise.
#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `text` with every <color=...> and </color> tag replaced by a terminal colour sequence
/// (24-bit foreground; the closing tag restores the enclosing colour) when `colours` is set, or
/// removed when it is not. Other text, malformed tags included, stays as it is.
std::string TerminalLogText(std::string_view text, bool colours);

}  // namespace engine
