#include "engine/ui/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

std::mutex gMutex;
std::string gLocale;
std::atomic<uint64_t> gVersion{1};

// One iterator per thread (ICU iterators are not shareable), rebuilt when the language changes.
struct ThreadIterator {
    std::unique_ptr<icu::BreakIterator> it;
    uint64_t version = 0;
    bool failed = false;
};

icu::BreakIterator* Iterator() {
    thread_local ThreadIterator t;
    uint64_t v = gVersion.load();
    if (t.version != v) {
        std::string name = LineBreakLanguage();
        UErrorCode status = U_ZERO_ERROR;
        t.it.reset(icu::BreakIterator::createLineInstance(
            name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str()), status));
        t.failed = U_FAILURE(status) || !t.it;
        if (t.failed) {
            t.it.reset();
            Log::Error(std::string("Text: no line break rules (") + u_errorName(status) +
                       "); lines break at blanks only");
        }
        t.version = v;
    }
    return t.it.get();
}

// Fallback without ICU data: a chance after every run of blanks and after a new line.
void BlankBreaks(std::string_view s, std::vector<uint8_t>& out) {
    for (size_t i = 1; i < s.size(); ++i) {
        char p = s[i - 1];
        if ((p == ' ' || p == '\t' || p == '\n') && s[i] != ' ' && s[i] != '\t') out[i] = 1;
    }
}
// Runs the iterator over s and marks each boundary it reports; false when it cannot.
bool MarkBoundaries(icu::BreakIterator* it, std::string_view s, std::vector<uint8_t>& out) {
    UErrorCode status = U_ZERO_ERROR;
    // UTF-8 text: the iterator's positions are byte offsets.
    UText* text = it ? utext_openUTF8(nullptr, s.data(), int64_t(s.size()), &status) : nullptr;
    if (!it || U_FAILURE(status) || !text) {
        if (text) utext_close(text);
        return false;
    }
    it->setText(text, status);
    bool ok = U_SUCCESS(status);
    if (ok)
        for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
            if (p > 0 && size_t(p) <= s.size()) out[size_t(p)] = 1;
    // The iterator keeps a pointer into s: point it at static text before s goes.
    UErrorCode ignore = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &ignore);
    if (U_SUCCESS(ignore)) it->setText(empty, ignore);
    utext_close(empty);
    utext_close(text);
    return ok;
}

// Character boundaries follow the same rules in every language: one iterator per thread.
icu::BreakIterator* CharacterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> it;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        UErrorCode status = U_ZERO_ERROR;
        it.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
    }
    return it.get();
}
}  // namespace

void SetLineBreakLanguage(std::string_view locale) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (locale == gLocale) return;
    gLocale.assign(locale);
    ++gVersion;
}

std::string LineBreakLanguage() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gLocale;
}

void FindLineBreaks(std::string_view s, std::vector<uint8_t>& out) {
    out.assign(s.size() + 1, 0);
    out[s.size()] = 1;
    if (s.empty()) return;
    if (!MarkBoundaries(Iterator(), s, out)) {
        out.assign(s.size() + 1, 0);
        out[s.size()] = 1;
        BlankBreaks(s, out);
    }
}

bool FindCharacterStarts(std::string_view s, std::vector<uint8_t>& out) {
    thread_local std::vector<uint8_t> marks;
    marks.assign(s.size() + 1, 0);
    marks[0] = 1;
    marks[s.size()] = 1;
    if (!MarkBoundaries(CharacterIterator(), s, marks)) return false;
    out.swap(marks);
    return true;
}

}  // namespace engine::ui
