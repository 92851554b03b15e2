/*
 * Copies text byte by byte into a form that stays on one log line, replacing control characters
 * with visible escapes.
 */
#include "sandbox/log_text.h"

#include <cstdio>

namespace sandbox {

std::string EscapeForLog(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        // The backslash is doubled so that a literal \n in the input stays distinguishable from an
        // escaped line break.
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace sandbox
