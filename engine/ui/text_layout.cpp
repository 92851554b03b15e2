// Line breaking: text is cut into words at the language's break chances (line_breaks.h) and at new
// lines; words fill lines greedily. A word wider than the line is cut between characters as readers
// see them (never inside a letter with its marks, an emoji sequence or a flag) and the layout then
// counts as not fitting, so best fit shrinks instead.
// Widths come from the fonts, per run of one face and style.
#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/ui/line_breaks.h"

namespace engine::ui {
namespace {

struct Glyph {
    char32_t cp;
    uint32_t byte;  // offset in its span's text
    uint8_t len;
    uint16_t span;
    FaceId face;
    bool breakBefore;  // a line may start at this glyph
    bool charStart;    // a character as readers see it starts here (a word may be cut before it)
};

char32_t Decode(std::string_view s, size_t i, int& len) {
    auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    char32_t c = u(i);
    len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + size_t(len) > s.size()) {
        len = 1;
        return 0xFFFD;
    }
    if (len == 1) return c < 0x80 ? c : 0xFFFD;
    c &= (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (u(i + size_t(k)) & 0x3F);
    return c;
}

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x200B && c <= 0x200D) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1AB0 && c <= 0x1AFF);
}

// Characters any face draws alike: they stay with the run around them.
bool IsNeutral(char32_t c) {
    return c == ' ' || c == '\t' || (c >= 0x21 && c <= 0x40) || c == 0xA0;
}

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

FaceId PickFace(const std::vector<FaceId>& chain, char32_t c, FaceId previous) {
    if (previous >= 0 && (IsCombining(c) || (IsNeutral(c) && Fonts::HasGlyph(previous, c)))) return previous;
    for (FaceId f : chain)
        if (Fonts::HasGlyph(f, c)) return f;
    return chain.empty() ? -1 : chain[0];
}

// Measures and lays out one text at a font size.
class Layouter {
public:
    Layouter(const std::vector<StyledSpan>& spans, const TextSettings& s) : spans_(spans), s_(s) {
        const auto& chain = Fonts::Chain(s.primaryFace, s.bold);
        primary_ = chain.empty() ? -1 : chain[0];
        // Break chances come from the whole text: colour tags do not end words.
        thread_local std::string plain;
        thread_local std::vector<uint8_t> breaks;
        thread_local std::vector<uint8_t> starts;
        thread_local std::vector<size_t> spanStart;
        plain.clear();
        spanStart.clear();
        for (const StyledSpan& sp : spans) {
            spanStart.push_back(plain.size());
            plain += sp.text;
        }
        FindLineBreaks(plain, breaks);
        // Without ICU's character rules only combining marks keep to the character before them.
        if (!FindCharacterStarts(plain, starts)) starts.assign(plain.size() + 1, 1);
        for (size_t si = 0; si < spans.size(); ++si) {
            const auto& ch = Fonts::Chain(s.primaryFace, s.bold || spans[si].bold);
            std::string_view t = spans[si].text;
            FaceId prev = -1;
            for (size_t i = 0; i < t.size();) {
                int len = 1;
                char32_t c = Decode(t, i, len);
                if (c != '\r') {
                    FaceId f = c == '\n' ? prev : PickFace(ch, c, prev);
                    size_t at = spanStart[si] + i;
                    glyphs_.push_back({c, uint32_t(i), uint8_t(len), uint16_t(si), f, breaks[at] != 0,
                                       starts[at] != 0 && !IsCombining(c)});
                    prev = f;
                }
                i += size_t(len);
            }
        }
    }

    void Run(int size, Vec2 box, bool wrap, TextLayoutResult& out) {
        size_ = size;
        out.Clear();
        out.fontSize = size_;
        TTF_Font* pf = Fonts::At(primary_, size_);
        float skip = pf ? float(TTF_FontLineSkip(pf)) : float(size_);
        out.ascent = pf ? float(TTF_FontAscent(pf)) : float(size_) * 0.8f;
        out.lineHeight = skip * s_.lineSpacing;
        float maxW = wrap ? std::max(1.0f, box.x) : 1e30f;

        size_t lineStart = 0;
        float lineW = 0;
        size_t i = 0;
        while (i < glyphs_.size()) {
            if (glyphs_[i].cp == '\n') {
                EmitLine(lineStart, i, out);
                lineStart = i + 1;
                lineW = 0;
                i = i + 1;
                continue;
            }
            size_t end = WordEnd(i);
            size_t ink = end;  // word without its trailing blanks
            while (ink > i && IsBlank(glyphs_[ink - 1].cp)) --ink;
            // The candidate line is measured whole, as it will be drawn (kerning, rounding); an
            // unwrapped line never breaks, so it is not measured again for every word.
            if (wrap && lineW > 0 && Width(lineStart, ink) > maxW) {
                EmitLine(lineStart, i, out);
                lineStart = i;
                lineW = 0;
            }
            float wInk = Width(i, ink);
            if (lineW == 0 && wInk > maxW) {
                // A word longer than the line: cut it between characters.
                out.brokeWord = true;
                size_t k = i;
                while (k < ink) {
                    // At least one whole character a line; more while the next one fits whole.
                    size_t cut = CharEnd(k, ink);
                    while (cut < ink && Width(k, CharEnd(cut, ink)) <= maxW) cut = CharEnd(cut, ink);
                    if (cut >= ink) break;
                    EmitLine(k, cut, out);
                    k = cut;
                }
                lineStart = k;
                lineW = Width(k, end);
                i = end;
                continue;
            }
            lineW += ink == end ? wInk : Width(i, end);
            i = end;
        }
        if (lineStart < glyphs_.size() || glyphs_.empty() || glyphs_.back().cp == '\n')
            EmitLine(lineStart, glyphs_.size(), out);
        if (glyphs_.empty()) out.lines.clear();
        int n = int(out.lines.size());
        for (int k = 0; k < n; ++k) out.lines[size_t(k)].baseline = out.ascent + float(k) * out.lineHeight;
        out.height = n > 0 ? float(n - 1) * out.lineHeight + skip : 0;
        out.width = 0;
        for (auto& l : out.lines) out.width = std::max(out.width, l.width);
        out.fits = out.height <= box.y + 0.5f && (wrap || out.width <= box.x + 0.5f) && !out.brokeWord;
    }

private:
    // End of the word starting at i (its trailing blanks included): the next break chance or new line.
    size_t WordEnd(size_t i) const {
        size_t n = glyphs_.size(), e = i + 1;
        while (e < n && !glyphs_[e].breakBefore && glyphs_[e].cp != '\n') ++e;
        return e;
    }

    // End of the character (as readers see it) that starts at glyph i, at most end.
    size_t CharEnd(size_t i, size_t end) const {
        size_t e = i + 1;
        while (e < end && !glyphs_[e].charStart) ++e;
        return e;
    }

    // Width of glyphs [a, b), measured per piece of one face and span.
    float Width(size_t a, size_t b) {
        float w = 0;
        ForEachPiece(a, b, [&](size_t p, size_t q) { w += Measure(p, q); });
        return w;
    }

    template <class F>
    void ForEachPiece(size_t a, size_t b, F f) {
        size_t p = a;
        while (p < b) {
            size_t q = p + 1;
            while (q < b && glyphs_[q].face == glyphs_[p].face && glyphs_[q].span == glyphs_[p].span) ++q;
            f(p, q);
            p = q;
        }
    }

    std::string_view Text(size_t p, size_t q) const {
        const Glyph& first = glyphs_[p];
        const Glyph& last = glyphs_[q - 1];
        return std::string_view(spans_[first.span].text)
            .substr(first.byte, last.byte + last.len - first.byte);
    }

    float Measure(size_t p, size_t q) {
        TTF_Font* f = Fonts::At(glyphs_[p].face, size_);
        if (!f) return 0;
        scratch_.assign(Text(p, q));
        Fonts::SetScriptFor(f, scratch_);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, scratch_.c_str(), &w, &h);
        return float(w);
    }

    void EmitLine(size_t a, size_t b, TextLayoutResult& out) {
        size_t ink = b;
        while (ink > a && (IsBlank(glyphs_[ink - 1].cp) || glyphs_[ink - 1].cp == '\n')) --ink;
        TextLine line;
        line.firstRun = int(out.runs.size());
        float x = 0;
        ForEachPiece(a, ink, [&](size_t p, size_t q) {
            const StyledSpan& sp = spans_[glyphs_[p].span];
            TextRun r;
            r.text.assign(Text(p, q));
            r.face = glyphs_[p].face;
            r.bold = s_.bold || sp.bold;
            r.hasColor = sp.hasColor;
            r.color = sp.color;
            r.x = x;
            r.width = Measure(p, q);
            x += r.width;
            out.runs.push_back(std::move(r));
        });
        line.runCount = int(out.runs.size()) - line.firstRun;
        line.width = x;
        out.lines.push_back(line);
    }

    const std::vector<StyledSpan>& spans_;
    const TextSettings& s_;
    int size_ = 0;
    FaceId primary_ = -1;
    std::vector<Glyph> glyphs_;
    std::string scratch_;
};

void Truncate(TextLayoutResult& out, float boxHeight, float skip) {
    if (out.lines.size() <= 1) return;
    size_t keep = 1;
    while (keep < out.lines.size() && float(keep) * out.lineHeight + skip <= boxHeight + 0.5f) ++keep;
    if (keep >= out.lines.size()) return;
    out.runs.resize(size_t(out.lines[keep].firstRun));
    out.lines.resize(keep);
    out.height = float(keep - 1) * out.lineHeight + skip;
    out.width = 0;
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.fits = false;
}
}  // namespace

void TextLayoutResult::Clear() {
    runs.clear();
    lines.clear();
    fontSize = 0;
    lineHeight = ascent = width = height = 0;
    fits = true;
    brokeWord = false;
}

void LayoutText(std::string_view text, const TextSettings& s, Vec2 box, TextLayoutResult& out) {
    thread_local std::vector<StyledSpan> spans;
    ParseRichText(text, s.richText, spans);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    int size = std::max(1, s.fontSize);
    Layouter layouter(spans, s);
    if (s.bestFit) {
        // The largest size in [min, max] that fits; the smallest when none does.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            layouter.Run(mid, box, wrap, out);
            if (out.fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    layouter.Run(size, box, wrap, out);
    if (s.verticalOverflow == VerticalWrapMode::Truncate && !out.lines.empty()) {
        float skip = out.height - float(out.lines.size() - 1) * out.lineHeight;
        Truncate(out, box.y, skip);
    }
}

Vec2 MeasureText(std::string_view text, const TextSettings& settings, float wrapWidth) {
    thread_local TextLayoutResult scratch;
    TextSettings s = settings;
    s.bestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    LayoutText(text, s, {1e30f, 1e30f}, scratch);
    float width = scratch.width;
    s.horizontalOverflow = settings.horizontalOverflow;
    LayoutText(text, s, {wrapWidth, 1e30f}, scratch);
    return {width, scratch.height};
}

}  // namespace engine::ui
