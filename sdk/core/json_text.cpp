/*
 * Turns outside text into JSON values and values back into compact text. ParseJsonText first scans
 * the raw text with NestingDepth, then lets the library parse it, so text nested too deep never
 * reaches the parser.
 */
#include "sdk/core/json_text.h"

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

// Deepest bracket nesting outside strings; stops counting once past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escape consumes the next character too, so \" doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // For [[1],{}] the depth goes 1, 2, 1, 2, 1, 0 and the deepest stays 2.
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth);
        return false;
    }
    // The false argument turns parse exceptions into a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = text.empty() ? "empty JSON text" : "malformed JSON";
        return false;
    }
    // Assigned only here, so a failure leaves out as it was.
    out = std::move(parsed);
    return true;
}

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sdk
