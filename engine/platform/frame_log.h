// Frame times as a player feels them: a histogram for the diagnostics panel, percentiles and the
// share of slow and frozen frames, and optionally one line per frame in a file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct SDL_RWops;

namespace engine {

/// Counts frame times (fixed buckets, no allocation per frame) and writes the optional log.
class FrameLog {
public:
    /// Frames over this many milliseconds miss a 60 Hz display.
    static constexpr double kSlowMs = 16;
    /// Frames over this many milliseconds look frozen.
    static constexpr double kFrozenMs = 700;
    /// Upper bounds (ms) of the coarse histogram's buckets; the last bucket takes the rest.
    static constexpr std::array<double, 6> kBucketMs{8, 16, 33, 50, 100, 700};

    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    /// Starts writing one line per frame to path ("frame ms pixels draw_calls"); false when it
    /// cannot be opened.
    bool Open(const std::string& path);
    /// Counts one frame and writes its line when a file is open.
    void Record(int64_t frame, double ms, double pixelsFilled, int drawCalls);

    struct Summary {
        int64_t frames = 0;
        double slowShare = 0, frozenShare = 0;  // of all frames
        double p50 = 0, p99 = 0;                // ms
    };
    Summary Summarize() const;
    /// One line: frames, slow and frozen shares, p50 and p99.
    std::string SummaryText() const;
    /// Frames per coarse bucket (see kBucketMs).
    const std::array<int64_t, kBucketMs.size() + 1>& histogram() const { return coarse_; }

private:
    // 0.1 ms steps up to kMaxMs; longer frames share the last step.
    static constexpr int kSteps = 20000;
    static constexpr double kStepMs = 0.1;
    std::array<int32_t, kSteps + 1> fine_{};
    std::array<int64_t, kBucketMs.size() + 1> coarse_{};
    int64_t frames_ = 0, slow_ = 0, frozen_ = 0;
    SDL_RWops* file_ = nullptr;
};

}  // namespace engine
