/*
 * Turns each frame time into counters and two histograms, then derives shares and percentiles from
 * them on demand. Record does constant work however long the session lasts, because no single time
 * is kept; Summarize walks the fine histogram, so percentiles are exact only to its step width.
 * The file is independent of the counting: without one, Record still counts.
 */
#include "engine/platform/frame_log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {

FrameLog::~FrameLog() {
    if (file_) SDL_RWclose(file_);
}

bool FrameLog::Open(const std::string& path) {
    if (file_) SDL_RWclose(file_);
    file_ = SDL_RWFromFile(path.c_str(), "w");
    if (!file_) {
        Log::Error("frame log: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    const char header[] = "frame ms pixels draw_calls\n";
    SDL_RWwrite(file_, header, 1, sizeof(header) - 1);
    return true;
}

void FrameLog::Record(int64_t frame, double ms, double pixelsFilled, int drawCalls) {
    ++frames_;
    if (ms > kSlowMs) ++slow_;
    if (ms > kFrozenMs) ++frozen_;
    // 16.74 ms lands in step 167; 2000 ms and more land in step kSteps, the extra last element.
    int step = ms <= 0 ? 0 : int(std::min<double>(kSteps, std::floor(ms / kStepMs)));
    ++fine_[size_t(step)];
    // Bounds are inclusive: exactly 16 ms stays in the second bucket, 16.1 ms goes to the third.
    size_t bucket = 0;
    while (bucket < kBucketMs.size() && ms > kBucketMs[bucket]) ++bucket;
    ++coarse_[bucket];
    if (file_) {
        char line[96];
        int n = std::snprintf(line, sizeof line, "%lld %.3f %.0f %d\n", static_cast<long long>(frame), ms,
                              pixelsFilled, drawCalls);
        // snprintf returns the length it wanted, which can exceed the buffer, so the write is
        // capped at what was stored.
        if (n > 0) SDL_RWwrite(file_, line, 1, size_t(std::min<int>(n, int(sizeof line) - 1)));
    }
}

FrameLog::Summary FrameLog::Summarize() const {
    Summary s;
    s.frames = frames_;
    if (frames_ == 0) return s;
    s.slowShare = double(slow_) / double(frames_);
    s.frozenShare = double(frozen_) / double(frames_);
    // The smallest time with at least the share q of frames at or below it (middle of its step).
    auto percentile = [&](double q) {
        // With 150 frames, q = 0.99 needs ceil(148.5) = 149 frames; at least one is needed, so an
        // empty step 0 is never the answer.
        int64_t need = std::max<int64_t>(1, int64_t(std::ceil(q * double(frames_)))), seen = 0;
        for (int i = 0; i <= kSteps; ++i) {
            seen += fine_[size_t(i)];
            if (seen >= need) return (i + 0.5) * kStepMs;
        }
        return kSteps * kStepMs;
    };
    s.p50 = percentile(0.5);
    s.p99 = percentile(0.99);
    return s;
}

std::string FrameLog::SummaryText() const {
    Summary s = Summarize();
    char text[200];
    std::snprintf(
        text, sizeof text,
        "frames %lld, slow (> %.0f ms) %.1f %%, frozen (> %.0f ms) %.1f %%, p50 %.1f ms, p99 %.1f ms",
        static_cast<long long>(s.frames), kSlowMs, s.slowShare * 100, kFrozenMs, s.frozenShare * 100, s.p50,
        s.p99);
    return text;
}

}  // namespace engine
