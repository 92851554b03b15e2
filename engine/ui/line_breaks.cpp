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
    icu::BreakIterator* it = Iterator();
    UErrorCode status = U_ZERO_ERROR;
    // UTF-8 text: the iterator's positions are byte offsets.
    UText* text = it ? utext_openUTF8(nullptr, s.data(), int64_t(s.size()), &status) : nullptr;
    if (!it || U_FAILURE(status) || !text) {
        if (text) utext_close(text);
        BlankBreaks(s, out);
        return;
    }
    it->setText(text, status);
    if (U_SUCCESS(status)) {
        for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
            if (p > 0 && size_t(p) <= s.size()) out[size_t(p)] = 1;
    } else {
        BlankBreaks(s, out);
    }
    // The iterator keeps a pointer into s: point it at static text before s goes.
    UErrorCode ignore = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &ignore);
    if (U_SUCCESS(ignore)) it->setText(empty, ignore);
    utext_close(empty);
    utext_close(text);
}

}  // namespace engine::ui
