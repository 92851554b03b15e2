/*
 * Checks text on its way from markup to placed glyphs: tags parsed into styled spans, lines broken
 * and fitted by LayoutText, and the Text component that draws the result. Several layout tests
 * first measure a text in a box of 1e6 units, where nothing wraps, and then lay it out in a box
 * that is a share of that width, so their limits follow the real font. Each LayoutText call
 * replaces the shared out member, so a width or line height needed later is copied first. Tests
 * that look at rendered glyphs step the app, because rendering happens during a frame.
 */
#include <SDL_ttf.h>

#include "engine/ui/font.h"
#include "engine/ui/layout.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Expected result for one markup string. The span count includes pieces without colour:
// "a<color=red>b</color>c" makes 3.
struct ColorCase {
    const char* markup;
    const char* plain;
    int spans;
    Color first;  // colour of the first coloured span
};

TEST(RichText, ColourTagsParse) {
    const ColorCase cases[] = {
        {"<color=#00FF00>SDK版本</color>: 1.0", "SDK版本: 1.0", 2, {0, 1, 0, 1}},
        {"<color=#FF000080>half</color>", "half", 1, {1, 0, 0, 128 / 255.0f}},
        {"a<color=red>b</color>c", "abc", 3, {1, 0, 0, 1}},
        {"<color=\"#0000FF\">q</color>", "q", 1, {0, 0, 1, 1}},
        {"<color=#FFF>w</color>", "w", 1, {1, 1, 1, 1}},
        // Nested tags restore the outer colour.
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>", "rgr", 3, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<StyledSpan> spans;
        ParseRichText(c.markup, true, spans);
        EXPECT_EQ(StripRichText(c.markup), c.plain) << c.markup;
        ASSERT_EQ(int(spans.size()), c.spans) << c.markup;
        // Only the first coloured span is compared. In the nested case that is the outer red; the
        // count of 3 shows that the inner green and the red after it are spans of their own.
        for (auto& s : spans)
            if (s.hasColor) {
                // The tolerance is finer than one step of an 8-bit channel (1/255, about 0.004),
                // so a colour that is off by one level fails.
                EXPECT_NEAR(s.color.r, c.first.r, 1e-3f) << c.markup;
                EXPECT_NEAR(s.color.g, c.first.g, 1e-3f) << c.markup;
                EXPECT_NEAR(s.color.b, c.first.b, 1e-3f) << c.markup;
                EXPECT_NEAR(s.color.a, c.first.a, 1e-3f) << c.markup;
                break;
            }
    }
}

TEST(RichText, MalformedTagsStayAsText) {
    // Refused for different reasons: no tag at all, digits that are not hex, an unknown tag name,
    // and tags that never reach their closing bracket.
    const char* kept[] = {"a < b > c", "<color=#GG0000>x</color>", "<colour=#FF0000>x", "<b", "x</size"};
    for (const char* k : kept) {
        std::string plain = StripRichText(k);
        // One remaining '<' is enough; the test does not ask for the string to come through
        // unchanged.
        EXPECT_NE(plain.find('<'), std::string::npos) << k;
    }
    EXPECT_EQ(StripRichText("<b>bold</b> <i>it</i> <size=40>big</size>"), "bold it big");
    std::vector<StyledSpan> spans;
    // With rich text off the markup is ordinary text and comes back whole as a single span.
    ParseRichText("<color=#FF0000>x</color>", false, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<color=#FF0000>x</color>");
    ParseRichText("n<b>b</b>", true, spans);
    // The vector still held the span of the call before, so a count of 2 also shows that parsing
    // replaces its content.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans[1].bold);
}

class TextLayout : public UiTest {
protected:
    // Everything but the size stays at its default. The tests below count on the defaults wrapping
    // at the box width and dropping lines past the box height.
    TextSettings Settings(int size) {
        TextSettings s;
        s.fontSize = size;
        return s;
    }
    TextLayoutResult out;
};

TEST_F(TextLayout, FontsOfTheFallbackChainExist) {
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "NotoSerifThai-Bold", "DroidSansFallbackFull"})
        EXPECT_GE(Fonts::Face(name), 0) << name;
    const auto& chain = Fonts::Chain("DejaVuSans", true);
    ASSERT_GE(chain.size(), 3u);
    // The second argument asks for bold: the chain starts with the bold face although the plain
    // name was passed.
    EXPECT_EQ(chain[0], Fonts::Face("DejaVuSans-Bold"));
}

TEST_F(TextLayout, WrapsAtWordsAndBreaksLongWords) {
    TextSettings s = Settings(30);
    LayoutText("one two three four five six seven", s, {1e6f, 1e6f}, out);
    ASSERT_EQ(out.lines.size(), 1u);
    float full = out.width;
    for (float share : {0.3f, 0.55f, 0.8f}) {
        LayoutText("one two three four five six seven", s, {full * share, 1e6f}, out);
        EXPECT_GE(out.lines.size(), 2u);
        // Lines rarely fill up to the edge, so more are allowed than the plain division gives: a
        // share of 0.3 allows size_t(3.33) + 2 = 5 lines, a share of 0.8 allows size_t(1.25) + 2 =
        // 3.
        EXPECT_LE(out.lines.size(), size_t(1 / share) + 2);
        for (auto& l : out.lines) EXPECT_LE(l.width, full * share + 0.5f);
    }
    // Just too narrow for both words: the second goes down, the trailing blank does not count.
    LayoutText("wide word", s, {1e6f, 1e6f}, out);
    float two = out.width;
    LayoutText("wide word", s, {two - 1, 1e6f}, out);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.runs[size_t(out.lines[0].firstRun)].text, "wide");
    LayoutText("wide word", s, {two + 1, 1e6f}, out);
    EXPECT_EQ(out.lines.size(), 1u);
    LayoutText("one\ntwo\n\nthree", s, {1e6f, 1e6f}, out);
    // The empty line between the two newlines counts as a line of its own.
    EXPECT_EQ(out.lines.size(), 4u);
    // A word wider than the box is cut between characters.
    LayoutText("abcdefghijklmnopqrstuvwxyz", s, {100, 1e6f}, out);
    EXPECT_GE(out.lines.size(), 4u);
    for (auto& l : out.lines) EXPECT_LE(l.width, 100.5f);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    LayoutText("one two three four five six seven", s, {100, 1e6f}, out);
    EXPECT_EQ(out.lines.size(), 1u);
}

TEST_F(TextLayout, ChineseBreaksBetweenCharactersAndPicksTheCjkFace) {
    TextSettings s = Settings(40);
    LayoutText("中文中文中文中文中文", s, {1e6f, 1e6f}, out);
    ASSERT_EQ(out.lines.size(), 1u);
    FaceId cjk = Fonts::Face("DroidSansFallbackFull");
    ASSERT_EQ(out.runs.size(), 1u);
    EXPECT_EQ(out.runs[0].face, cjk);
    float w = out.width;
    LayoutText("中文中文中文中文中文", s, {w * 0.5f, 1e6f}, out);
    // Ten characters in half their width make two lines of five. The text has no blanks, so this
    // works only if a line may end between two characters.
    EXPECT_EQ(out.lines.size(), 2u);
    // Mixed text: one run per face, the blank stays with the run before it.
    LayoutText("Score 中文 ภาษาไทย", s, {1e6f, 1e6f}, out);
    ASSERT_EQ(out.runs.size(), 3u);
    EXPECT_EQ(out.runs[0].face, Fonts::Face("DejaVuSans"));
    EXPECT_EQ(out.runs[1].face, cjk);
    EXPECT_EQ(out.runs[2].face, Fonts::Face("NotoSerifThai-Bold"));
    EXPECT_EQ(out.runs[2].text, "ภาษาไทย");
    EXPECT_GT(out.runs[1].x, out.runs[0].x);
}

// The text of each line, runs joined.
std::vector<std::string> LineTexts(const TextLayoutResult& out) {
    std::vector<std::string> lines;
    for (const TextLine& l : out.lines) {
        std::string t;
        // Runs of all lines lie in one list; a line refers to its share by the first index and a
        // count.
        for (int k = l.firstRun; k < l.firstRun + l.runCount; ++k) t += out.runs[size_t(k)].text;
        lines.push_back(t);
    }
    return lines;
}

// Lays out each text in boxes a little wider than its widest word, then takes the lines apart
// again word by word. A break at a wrong place leaves a rest that matches no word.
TEST_F(TextLayout, LinesBreakBetweenWordsOfEveryScript) {
    struct Case {
        const char* language;
        const char* text;
        std::vector<std::string> words;  // every line is a run of whole words
    };
    const Case cases[] = {
        // Thai writes no blanks between words: the dictionary finds them.
        {"th", "ข้อกำหนดการใช้งาน", {"ข้อ", "กำหนดการ", "ใช้", "งาน"}},
        {"th", "นโยบายความเป็นส่วนตัว", {"นโยบาย", "ความ", "เป็น", "ส่วน", "ตัว"}},
        // Closing punctuation stays with the character before it.
        {"zh", "隐私政策。服务条款。", {"隐", "私", "政", "策。", "服", "务", "条", "款。"}},
        {"ja", "利用規約、プライバシー", {"利", "用", "規", "約、", "プ", "ラ", "イ", "バ", "シ", "ー"}},
        {"ru", "Политика конфиденциальности", {"Политика ", "конфиденциальности"}},
    };
    TextSettings s = Settings(40);
    for (const Case& c : cases) {
        // The language is not part of the settings: it stays in force for every later layout until
        // the reset at the end of the test.
        SetLineBreakLanguage(c.language);
        float widest = 0;
        for (const std::string& w : c.words) {
            LayoutText(w, s, {1e6f, 1e6f}, out);
            // The widest word is the narrowest box in which no word has to be cut.
            widest = std::max(widest, out.width);
        }
        LayoutText(c.text, s, {1e6f, 1e6f}, out);
        const float full = out.width;
        // Boxes from just the widest word up: several lines, no word cut.
        for (float room : {1.02f, 1.3f, 1.9f}) {
            LayoutText(c.text, s, {widest * room, 1e6f}, out);
            EXPECT_FALSE(out.brokeWord) << c.text << " at " << room;
            // A wide box can hold the whole text, for instance when it has just two words, so
            // several lines are demanded only where the text cannot fit in one.
            if (widest * room < full) {
                EXPECT_GE(out.lines.size(), 2u) << c.text << " at " << room;
            }
            std::string joined;
            // Runs on from line to line, so words must appear in their order, with none skipped or
            // repeated.
            size_t word = 0;
            for (const std::string& line : LineTexts(out)) {
                // Each line must be a concatenation of whole words (trailing blanks are not drawn).
                std::string rest = line;
                while (!rest.empty() && word < c.words.size()) {
                    std::string w = c.words[word];
                    // rfind with position 0 is a starts-with test.
                    if (rest.rfind(w, 0) == 0) {
                        rest.erase(0, w.size());
                    } else if (w.back() == ' ' && rest == w.substr(0, w.size() - 1)) {
                        rest.clear();
                    } else {
                        break;
                    }
                    ++word;
                }
                EXPECT_TRUE(rest.empty()) << c.text << ": line \"" << line << "\" ends inside a word";
            }
            // Every word was used up, so no text was lost at a break.
            EXPECT_EQ(word, c.words.size()) << c.text;
        }
    }
    // Undo the language of the last case, which would otherwise carry over into later tests.
    SetLineBreakLanguage("");
}

// A word cut to fit a narrow box is cut between whole characters as the reader sees them: never
// inside an emoji sequence, a flag, a keycap or a Thai character with its marks.
TEST_F(TextLayout, LongWordsAreCutBetweenWholeCharacters) {
    struct Case {
        const char* what;
        const char* cluster;  // the word is this character repeated
    };
    const Case cases[] = {
        {"skin tone", "\U0001F44D\U0001F3FD"},
        {"family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"flag", "\U0001F1F9\U0001F1ED"},
        {"keycap", "1\uFE0F\u20E3"},
        {"Thai with mai tho and sara am", "\u0E19\u0E49\u0E33"},
        {"Latin with two combining marks", "e\u0301\u0323"},
    };
    TextSettings s = Settings(40);
    for (const Case& c : cases) {
        std::string cluster = c.cluster, word;
        for (int i = 0; i < 8; ++i) word += cluster;
        LayoutText(cluster, s, {1e6f, 1e6f}, out);
        // The room for the word is given in widths of this one character. At 0.5 and 0.8 not even
        // one fits, yet each line must still take a whole one.
        float one = out.width;
        // Below one character's width every character is a word too wide for its line.
        for (float room : {0.5f, 0.8f, 1.2f, 2.5f}) {
            LayoutText(word, s, {one * room, 1e6f}, out);
            std::string joined;
            for (const std::string& line : LineTexts(out)) {
                EXPECT_FALSE(line.empty()) << c.what;
                std::string rest = line;
                while (rest.rfind(cluster, 0) == 0) rest.erase(0, cluster.size());
                // Whole clusters were stripped from the front; whatever remains is a piece of one
                // that was cut.
                EXPECT_TRUE(rest.empty()) << c.what << " at " << room << ": a line holds part of a character";
                joined += line;
            }
            // The lines joined give the word back, so cutting neither drops nor repeats a
            // character.
            EXPECT_EQ(joined, word) << c.what;
        }
    }
}

TEST_F(TextLayout, BestFitShrinksRatherThanCutAWord) {
    TextSettings s = Settings(60);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 60;
    const char* word = "Конфиденциальность";
    TextSettings fixed = Settings(60);
    LayoutText(word, fixed, {1e6f, 1e6f}, out);
    float wide = out.width;
    // Two lines of room: at the largest size the word would only fit cut in two.
    LayoutText(word, fixed, {wide * 0.6f, 1e6f}, out);
    ASSERT_TRUE(out.brokeWord);
    // Height is no limit here, so the cut word alone makes the layout count as not fitting.
    EXPECT_FALSE(out.fits);
    float lineHeight = out.lineHeight;
    LayoutText(word, s, {wide * 0.6f, lineHeight * 2.5f}, out);
    EXPECT_FALSE(out.brokeWord);
    EXPECT_TRUE(out.fits);
    EXPECT_EQ(out.lines.size(), 1u);
    // Width grows roughly with the font size, so a line in 0.6 of the width needs a size near 0.6
    // * 60 = 36.
    EXPECT_LT(out.fontSize, 60);
    EXPECT_LE(out.width, wide * 0.6f + 0.5f);
}

TEST_F(TextLayout, TruncationKeepsWhatFitsButAlwaysTheFirstLine) {
    TextSettings s = Settings(20);
    LayoutText("a\nb\nc\nd", s, {500, 1e6f}, out);
    float line = out.lineHeight;
    LayoutText("a\nb\nc\nd", s, {500, line * 2.2f}, out);
    // A height of 2.2 lines holds two whole ones. The third is dropped rather than drawn in part,
    // and fits reports the loss.
    EXPECT_EQ(out.lines.size(), 2u);
    EXPECT_FALSE(out.fits);
    LayoutText("a\nb\nc\nd", s, {500, 2}, out);
    // A height of 2 is less than one line, but the first line is kept so that the label does not
    // vanish.
    EXPECT_EQ(out.lines.size(), 1u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    LayoutText("a\nb\nc\nd", s, {500, 2}, out);
    EXPECT_EQ(out.lines.size(), 4u);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Settings(14);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    const char* text = "Collect three stars to win";
    LayoutText(text, s, {400, 60}, out);
    int fit = out.fontSize;
    EXPECT_GT(fit, 10);
    EXPECT_LT(fit, 80);
    EXPECT_TRUE(out.fits);
    // One size up would not fit.
    TextSettings bigger = s;
    // Lay out at exactly one size above the result, without a new search. With vertical overflow
    // all lines are kept, and fits must still say that the block is larger than the box.
    bigger.bestFit = false;
    bigger.verticalOverflow = VerticalWrapMode::Overflow;
    bigger.fontSize = fit + 1;
    LayoutText(text, bigger, {400, 60}, out);
    EXPECT_FALSE(out.fits);
    // A roomy box reaches the maximum; a tiny one stays at the minimum.
    LayoutText("Hi", s, {2000, 2000}, out);
    EXPECT_EQ(out.fontSize, 80);
    LayoutText(text, s, {10, 5}, out);
    // No size fits a box of 10 by 5, so the search ends at minSize and not below it.
    EXPECT_EQ(out.fontSize, 10);
}

TEST_F(TextLayout, TextComponentReportsPreferredSizesAndLines) {
    Canvas* c = MakeCanvas("Canvas");
    auto* t = MakeRect("label", c->transform(), {}, {300, 200})->AddComponent<Text>();
    t->fontSize = 30;
    t->SetText("alpha beta gamma delta epsilon");
    float pw = LayoutUtility::GetPreferredWidth(t->rectTransform());
    EXPECT_GT(pw, 300);  // unwrapped it is wider than the box
    EXPECT_GE(t->lineCount(), 2);
    // The preferred width is measured without wrapping, but the preferred height belongs to the
    // text wrapped at the current rect width, so it agrees with the layout.
    float ph = LayoutUtility::GetPreferredHeight(t->rectTransform());
    EXPECT_NEAR(ph, t->layout().height, 0.5f);
    t->SetText("");
    // Empty text has no lines at all, unlike the empty line between two newlines.
    EXPECT_EQ(t->lineCount(), 0);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(t->rectTransform()), 0);
}

TEST_F(TextLayout, SteadyFramesDoNotRenderTextAgain) {
    Canvas* c = MakeCanvas("Canvas");
    auto* t = MakeRect("label", c->transform(), {}, {600, 200})->AddComponent<Text>();
    t->fontSize = 40;
    t->SetText("Level 7");
    app->Step();
    // renderCount goes up when the glyphs are rendered anew, not with every frame that draws them.
    EXPECT_EQ(t->renderCount(), 1);
    app->Step(5);
    EXPECT_EQ(t->renderCount(), 1);
    t->color = {1, 0, 0, 0.5f};  // colour is in the vertices only
    app->Step();
    EXPECT_EQ(t->renderCount(), 1);
    t->SetText("Level 8");
    app->Step();
    EXPECT_EQ(t->renderCount(), 2);
    // The size is a plain field with no setter to report the change, so the next frame has to
    // notice it by itself.
    t->fontSize = 44;
    app->Step();
    EXPECT_EQ(t->renderCount(), 3);
    t->gameObject()->SetActive(false);
    t->SetText("hidden");
    app->Step();
    EXPECT_EQ(t->renderCount(), 3);  // nothing is rendered while not drawn
}

// One label is moved through all nine anchors, and the bounds of its mesh are compared with the
// edges of its 800 by 600 rect.
TEST_F(TextLayout, AlignmentPlacesTheBlockInTheRect) {
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2}};
    Canvas* c = MakeCanvas("Canvas");
    auto* t = MakeRect("label", c->transform(), {}, {800, 600})->AddComponent<Text>();
    t->fontSize = 50;
    t->SetText("Mm");
    for (const auto& k : cases) {
        t->alignment = k.anchor;
        app->Step();  // renders the glyphs
        UiMesh m;
        t->BuildMesh(m);
        ASSERT_FALSE(m.empty());
        // The bounds start inside out, so the first vertex sets all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vertex& v : m.vertices) {
            x0 = std::min(x0, v.pos.x);
            x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y);
        }
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The rect reaches from -400 to 400. A block 100 wide has its centre at -350 when aligned
        // left, 0 when centred and 350 when aligned right.
        const float wantX[3] = {-400 + (x1 - x0) / 2, 0, 400 - (x1 - x0) / 2};
        EXPECT_NEAR(cx, wantX[k.col], 4) << int(k.anchor);
        // The glyph box sits at the rect's top, middle or bottom (within the font's padding).
        const float edge[3] = {y1, cy, y0}, want[3] = {300, 0, -300};
        // The upper row compares the top edge with 300, the middle row the centre with 0, the
        // lower row the bottom edge with -300.
        EXPECT_NEAR(edge[k.row], want[k.row], 20) << int(k.anchor);
    }
}

}  // namespace
}  // namespace uitest
