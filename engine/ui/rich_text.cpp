/*
 * Splits marked-up text into styled spans in one left-to-right pass. ParseRichText finds candidate
 * tags, ParseTag decides whether each is known, and the text before an accepted tag is emitted in
 * the style that held up to it. Bold is a nesting count and colour a stack, so closing an inner
 * tag restores the outer style. StripRichText runs the same parser and joins the pieces, so both
 * agree on what counts as mark-up.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <cstring>

namespace engine::ui {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    uint32_t rgb;
};
// Names are kept in lower case because the lookup in ParseRichColor lower-cases only its input.
constexpr Named kNames[] = {
    {"red", 0xFF0000},   {"green", 0x008000},  {"blue", 0x0000FF},   {"white", 0xFFFFFF},
    {"black", 0x000000}, {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"grey", 0x808080},  {"gray", 0x808080},   {"orange", 0xFFA500}, {"purple", 0x800080},
    {"lime", 0x00FF00},  {"brown", 0xA52A2A},  {"silver", 0xC0C0C0}, {"navy", 0x000080},
    {"teal", 0x008080},  {"maroon", 0x800000}, {"olive", 0x808000},
};

enum class TagKind { BoldOn, BoldOff, ItalicOn, ItalicOff, ColorOn, ColorOff, SizeOn, SizeOff };

struct Tag {
    TagKind kind;
    Color color;
};

// Ignores case by lower-casing s alone, so word must be passed in lower case.
bool Is(std::string_view s, const char* word) {
    size_t n = std::strlen(word);
    if (s.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
}

// Reads the text between '<' and '>'; false for anything that is not a known tag (kept as text).
bool ParseTag(std::string_view tag, Tag& out) {
    static constexpr std::pair<const char*, TagKind> kPlain[] = {
        {"b", TagKind::BoldOn},     {"/b", TagKind::BoldOff},      {"i", TagKind::ItalicOn},
        {"/i", TagKind::ItalicOff}, {"/color", TagKind::ColorOff}, {"/size", TagKind::SizeOff},
    };
    for (auto& [word, kind] : kPlain)
        if (Is(tag, word)) {
            out.kind = kind;
            return true;
        }
    size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    // Splits at the first '=', then drops one matching pair of quotes: color="red" gives the key
    // color and the value red.
    std::string_view key = tag.substr(0, eq), value = tag.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (Is(key, "color")) {
        out.kind = TagKind::ColorOn;
        return ParseRichColor(value, out.color);
    }
    if (Is(key, "size")) {
        // Accepted so the mark-up never shows; a label keeps one font size.
        if (value.empty()) return false;
        for (char ch : value)
            if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.') return false;
        out.kind = TagKind::SizeOn;
        return true;
    }
    return false;
}
}  // namespace

bool ParseRichColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        int d[8];
        // At most 8 digits are stored, which keeps d in bounds; longer input falls through to the
        // length checks and is rejected there.
        for (size_t i = 0; i < h.size() && i < 8; ++i)
            if ((d[i] = Hex(h[i])) < 0) return false;
        if (h.size() == 3 || h.size() == 4) {
            // Multiplying by 17 repeats a hex digit: #F80 gives 15 * 17 = 255, 8 * 17 = 136 and 0,
            // the same as #FF8800. A fourth digit sets alpha, which is otherwise 1.
            out = {d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f,
                   h.size() == 4 ? d[3] * 17 / 255.0f : 1.0f};
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            // Joins two digits into one channel: 80 gives 8 * 16 + 0 = 128, about 0.502 after the
            // division.
            auto byte = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.0f; };
            out = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
            return true;
        }
        return false;
    }
    for (const Named& n : kNames) {
        size_t len = std::strlen(n.name);
        if (v.size() != len) continue;
        bool same = true;
        for (size_t i = 0; i < len && same; ++i)
            same = std::tolower(static_cast<unsigned char>(v[i])) == n.name[i];
        if (same) {
            out = Color::Hex(n.rgb);
            return true;
        }
    }
    return false;
}

void ParseRichText(std::string_view text, bool richText, std::vector<StyledSpan>& out) {
    out.clear();
    // Keeps its capacity between calls on a thread. It must be cleared on entry, since a text with
    // an unclosed colour tag leaves entries behind.
    thread_local std::vector<Color> colors;
    colors.clear();
    int bold = 0;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        bool hasColor = !colors.empty();
        Color c = hasColor ? colors.back() : Color{};
        // Extends the last span when the style is unchanged, for instance after an ignored italic
        // tag. Colours are compared only when both spans have one.
        if (!out.empty() && out.back().hasColor == hasColor && (!hasColor || out.back().color == c) &&
            out.back().bold == (bold > 0)) {
            out.back().text.append(piece);
            return;
        }
        out.push_back({std::string(piece), hasColor, c, bold > 0});
    };
    if (!richText) {
        append(text);
        return;
    }
    size_t i = 0, plain = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        Tag tag;
        // A '<' stays literal when no '>' follows, another '<' comes first, the tag is too long or
        // ParseTag refuses it. In "a < b <b>c" the first '<' meets the second before any '>', so
        // only <b> is taken as a tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close) ||
            close - i > 64 || !ParseTag(text.substr(i + 1, close - i - 1), tag)) {
            ++i;
            continue;
        }
        // Must run before the switch: this text still belongs to the style in force before the
        // tag.
        append(text.substr(plain, i - plain));
        switch (tag.kind) {
            case TagKind::BoldOn:
                ++bold;
                break;
            case TagKind::BoldOff:
                // A stray closing tag must not drive the count below zero, or the next <b> would
                // have no effect.
                bold = std::max(0, bold - 1);
                break;
            case TagKind::ColorOn:
                colors.push_back(tag.color);
                break;
            case TagKind::ColorOff:
                if (!colors.empty()) colors.pop_back();
                break;
            default:
                break;  // italic and size: accepted, not drawn
        }
        plain = i = close + 1;
    }
    append(text.substr(plain));
}

std::string StripRichText(std::string_view text) {
    std::vector<StyledSpan> spans;
    ParseRichText(text, true, spans);
    std::string out;
    for (auto& s : spans) out += s.text;
    return out;
}

}  // namespace engine::ui
