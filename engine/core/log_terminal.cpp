/*
 * Turns rich-text colour tags into terminal escape sequences, or strips them when colours are off.
 * TerminalLogText scans the text once and keeps a stack of open colours, so that a closing tag can
 * return to the enclosing one; ParseColour decides whether a tag counts as valid. Escape bytes
 * already in the input pass through unchanged, so Log::Write runs LogExcerpt over a message first.
 */
#include "engine/core/log_terminal.h"

#include <array>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

struct Named {
    std::string_view name;
    unsigned rgb;
};

// The colour names rich text accepts.
constexpr std::array<Named, 16> kNames = {{{"aqua", 0x00FFFF},
                                           {"black", 0x000000},
                                           {"blue", 0x0000FF},
                                           {"brown", 0xA52A2A},
                                           {"cyan", 0x00FFFF},
                                           {"darkblue", 0x0000A0},
                                           {"fuchsia", 0xFF00FF},
                                           {"green", 0x008000},
                                           {"grey", 0x808080},
                                           {"lightblue", 0xADD8E6},
                                           {"lime", 0x00FF00},
                                           {"magenta", 0xFF00FF},
                                           {"orange", 0xFFA500},
                                           {"red", 0xFF0000},
                                           {"white", 0xFFFFFF},
                                           {"yellow", 0xFFFF00}}};

// Returns 0 to 15, or -1 for any other character, which callers use to reject the tag.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour of a tag's value ("#RRGGBB", "#RRGGBBAA" or a name); false when it is none.
bool ParseColour(std::string_view value, unsigned& rgb) {
    // Size 7 is "#" with six digits and size 9 adds two for alpha. Alpha must be valid hex but is
    // then dropped, so "#FFA50080" gives 0xFFA500.
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        rgb = 0;
        for (size_t i = 1; i < 7; ++i) {
            const int d = HexDigit(value[i]);
            if (d < 0) return false;
            rgb = rgb << 4 | unsigned(d);
        }
        for (size_t i = 7; i < value.size(); ++i)
            if (HexDigit(value[i]) < 0) return false;
        return true;
    }
    // The match is exact and case-sensitive: "red" is found, "Red" is not.
    for (const Named& n : kNames)
        if (n.name == value) {
            rgb = n.rgb;
            return true;
        }
    return false;
}

void AppendColour(std::string& out, unsigned rgb) {
    // The longest sequence has 19 characters plus the terminator, so 32 bytes are enough. For
    // example, 0xFFA500 is written with the components 255;165;0.
    char code[32];
    std::snprintf(code, sizeof code, "\x1b[38;2;%u;%u;%um", rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    out += code;
}

}  // namespace

std::string TerminalLogText(std::string_view text, bool colours) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    std::string out;
    out.reserve(text.size());
    std::vector<unsigned> open;  // colours of the enclosing tags
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // With no open colour, a closing tag falls through and is copied as ordinary text.
            if (text.compare(i, kClose.size(), kClose) == 0 && !open.empty()) {
                open.pop_back();
                if (colours) {
                    // In "<color=red>a<color=lime>b</color>c</color>", the first closing tag
                    // switches back to red for "c", and the second empties the stack and restores
                    // the terminal's default foreground.
                    if (open.empty())
                        out += "\x1b[39m";
                    else
                        AppendColour(out, open.back());
                }
                i += kClose.size();
                continue;
            }
            if (text.compare(i, kOpen.size(), kOpen) == 0) {
                const size_t end = text.find('>', i + kOpen.size());
                unsigned rgb = 0;
                // If ">" is missing or the value is no colour, only the "<" is copied below and
                // scanning resumes right after it.
                if (end != std::string_view::npos &&
                    ParseColour(text.substr(i + kOpen.size(), end - i - kOpen.size()), rgb)) {
                    open.push_back(rgb);
                    if (colours) AppendColour(out, rgb);
                    i = end + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    if (colours && !open.empty()) out += "\x1b[39m";  // an unclosed tag never colours the next line
    return out;
}

}  // namespace engine
