/*
 * Makes a bounded, single-line excerpt of a message by escaping control characters and noting how
 * many bytes were cut.
 */
#include "engine/core/log_text.h"

#include <cstdio>

namespace engine {

// maxBytes limits the input consumed, not the result, which escapes and the closing note can make
// longer. With a limit of 2, "a" plus a two-byte character keeps 1 byte and reports 2 more.
std::string LogExcerpt(std::string_view text, size_t maxBytes) {
    size_t keep = text.size() <= maxBytes ? text.size() : maxBytes;
    // Never end inside a UTF-8 sequence: back off over continuation bytes.
    if (keep < text.size())
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    std::string out;
    out.reserve(keep + 32);
    for (size_t i = 0; i < keep; ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += text[i];
        }
    }
    if (keep < text.size()) out += "...[" + std::to_string(text.size() - keep) + " more bytes]";
    return out;
}

}  // namespace engine
