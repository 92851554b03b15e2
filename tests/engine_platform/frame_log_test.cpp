/*
 * Tests the frame-time log, both as figures summarised in memory and as a text file with one line
 * per recorded frame. Record feeds both, and it works without an open file, as the summary tests
 * show.
 */
#include "engine/platform/frame_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::FrameLog;

TEST(FrameLog, SummaryCountsSlowAndFrozenFramesAndPercentiles) {
    FrameLog log;
    // 90 smooth frames, 8 slow ones, 2 frozen ones.
    for (int i = 0; i < 90; ++i) log.Record(i, 10.0, 0, 0);
    for (int i = 0; i < 8; ++i) log.Record(90 + i, 40.0, 0, 0);
    log.Record(98, 800.0, 0, 0);
    log.Record(99, 1200.0, 0, 0);
    FrameLog::Summary s = log.Summarize();
    EXPECT_EQ(s.frames, 100);
    // Frozen frames count as slow too: (8 + 2) / 100.
    EXPECT_DOUBLE_EQ(s.slowShare, 0.10);
    EXPECT_DOUBLE_EQ(s.frozenShare, 0.02);
    EXPECT_NEAR(s.p50, 10.0, 0.1);
    // In sorted order the 99th of 100 values is 800; the 1200 above it is the maximum.
    EXPECT_NEAR(s.p99, 800.0, 0.1);
    // Exactly 16 ms is on time; the coarse buckets split at their upper bounds.
    log.Record(100, 16.0, 0, 0);
    // Multiplying by the new frame count gives back the number of slow frames, still 10.
    EXPECT_EQ(log.Summarize().slowShare * 101, 10);
    // The 90 frames of 10 ms plus the one of exactly 16 ms, since a bucket includes its upper
    // bound.
    EXPECT_EQ(log.histogram()[1], 91);  // 8..16 ms
    EXPECT_EQ(log.histogram()[2], 0);
    EXPECT_EQ(log.histogram()[3], 8);  // 33..50 ms
    EXPECT_EQ(log.histogram()[6], 2);  // over 700 ms
}

TEST(FrameLog, EmptyLogSummarisesToZeros) {
    FrameLog log;
    FrameLog::Summary s = log.Summarize();
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.p50, 0);
    EXPECT_NE(log.SummaryText().find("frames 0"), std::string::npos);
}

TEST(FrameLog, FileHasAHeaderAndOneLinePerFrame) {
    std::string path = (std::filesystem::temp_directory_path() / "br-frame-log-test.txt").string();
    {
        // The inner scope ends the log's life, and so closes its file, before the file is read
        // back.
        FrameLog log;
        ASSERT_TRUE(log.Open(path));
        log.Record(0, 12.5, 1000, 7);
        log.Record(1, 20.25, 2500, 9);
    }
    std::ifstream in(path);
    std::string header, a, b, extra;
    std::getline(in, header);
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(header, "frame ms pixels draw_calls");
    EXPECT_EQ(a, "0 12.500 1000 7");
    EXPECT_EQ(b, "1 20.250 2500 9");
    // Nothing may follow the two recorded frames.
    EXPECT_FALSE(std::getline(in, extra));
    std::remove(path.c_str());
    EXPECT_FALSE(FrameLog().Open("/nonexistent-dir/x/frames.txt"));
}

}  // namespace
