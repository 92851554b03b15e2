/*
 * Feeds handmade benchmark runs to RatioReporter and compares the text it prints, so no real
 * timing is involved. MakeRun builds the runs, and Verdict passes them through a reporter with one
 * goal and returns its last line. The first test goes through a table of such verdicts; the second
 * sets two goals and checks the lines and their order in the full output.
 */
#include "bench/support/ratio_reporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using BenchRun = benchmark::BenchmarkReporter::Run;

/// One run of `name` whose work takes `perIteration` in `unit` (a mean when aggregate is "mean"); the
/// wall clock shows `waited` more, the time the process had no core.
BenchRun MakeRun(const std::string& name, double perIteration,
                 benchmark::TimeUnit unit = benchmark::kMicrosecond, std::string aggregate = "",
                 bool failed = false, double waited = 0) {
    BenchRun r;
    r.run_name.function_name = name;
    r.time_unit = unit;
    r.error_occurred = failed;
    if (aggregate.empty()) {
        r.iterations = 100;
        // The library keeps accumulated seconds over all iterations, so 140 microseconds becomes
        // 140 / 1e6 * 100 = 0.014 s, which divides back to 140 per iteration.
        r.real_accumulated_time = perIteration / benchmark::GetTimeUnitMultiplier(unit) * 100;
    } else {
        // An aggregate already holds a per-iteration figure, so it is stored with one iteration
        // and no factor of 100.
        r.run_type = BenchRun::RT_Aggregate;
        r.aggregate_name = std::move(aggregate);
        r.iterations = 1;
        r.real_accumulated_time = perIteration / benchmark::GetTimeUnitMultiplier(unit);
    }
    // The CPU time is copied before the wait is added, so only the wall clock grows. With 140 of
    // work and 60 waited, it gains 60 / 140 * 0.014 = 0.006 s and shows 200 per iteration. The
    // work must not be 0, as it is the divisor.
    r.cpu_accumulated_time = r.real_accumulated_time;
    r.real_accumulated_time += waited / perIteration * r.cpu_accumulated_time;
    return r;
}

/// The last line the reporter printed after its runs.
std::string Verdict(const std::vector<std::vector<BenchRun>>& families) {
    std::ostringstream out, err;
    bench::RatioReporter reporter("BM_Top", "BM_Bottom", 1.5);
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&err);
    // Each inner list arrives as one ReportRuns call, the way the library hands over a benchmark
    // with its repetitions and aggregates.
    for (const std::vector<BenchRun>& runs : families) reporter.ReportRuns(runs);
    reporter.Finalize();
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // When only one line was printed, rfind gives npos, and adding 1 wraps to 0, so the whole text
    // is returned.
    return text.substr(text.rfind('\n') + 1);
}

TEST(RatioReporter, ComparesThePairAndSaysWhetherTheGoalIsMet) {
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    struct Case {
        const char* what;
        std::vector<std::vector<BenchRun>> families;
        const char* verdict;
    };
    // The figures are picked so that a wrong reading changes the verdict. In the repetitions case
    // the means give 130 / 100 = 1.3, while the plain runs would give 200 / 50 = 4; in the waiting
    // case wall time would give 2.0 instead of 1.4. A side that is absent or failed must yield
    // "not checked", not a ratio.
    const Case cases[] = {
        {"under the goal",
         {{MakeRun("BM_Top", 140)}, {MakeRun("BM_Bottom", 100)}},
         "ratio BM_Top / BM_Bottom = 1.400 (goal: at most 1.5): met"},
        {"over the goal",
         {{MakeRun("BM_Top", 170)}, {MakeRun("BM_Bottom", 100)}},
         "ratio BM_Top / BM_Bottom = 1.700 (goal: at most 1.5): MISSED"},
        {"units differ",
         {{MakeRun("BM_Top", 0.12, kMillisecond)}, {MakeRun("BM_Bottom", 100, kMicrosecond)}},
         "ratio BM_Top / BM_Bottom = 1.200 (goal: at most 1.5): met"},
        {"repetitions: the means, not the last repetition",
         {{MakeRun("BM_Top", 200), MakeRun("BM_Top", 130, kMicrosecond, "mean"),
           MakeRun("BM_Top", 5, kMicrosecond, "stddev")},
          {MakeRun("BM_Bottom", 50), MakeRun("BM_Bottom", 100, kMicrosecond, "mean")}},
         "ratio BM_Top / BM_Bottom = 1.300 (goal: at most 1.5): met"},
        {"the wall clock counts waiting for a core",
         {{MakeRun("BM_Top", 140, kMicrosecond, "", false, 60)}, {MakeRun("BM_Bottom", 100)}},
         "ratio BM_Top / BM_Bottom = 1.400 (goal: at most 1.5): met"},
        {"numerator filtered out",
         {{MakeRun("BM_Bottom", 100)}},
         "ratio BM_Top / BM_Bottom not checked (goal: at most 1.5): BM_Top did not run"},
        {"denominator failed",
         {{MakeRun("BM_Top", 140)}, {MakeRun("BM_Bottom", 1, kMicrosecond, "", true)}},
         "ratio BM_Top / BM_Bottom not checked (goal: at most 1.5): BM_Bottom did not run"},
        {"another benchmark's run",
         {{MakeRun("BM_Top", 140)}, {MakeRun("BM_Other", 100)}},
         "ratio BM_Top / BM_Bottom not checked (goal: at most 1.5): BM_Bottom did not run"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verdict(c.families), c.verdict) << c.what;
}

TEST(RatioReporter, ChecksEveryGoalInOrder) {
    std::ostringstream out, err;
    // BM_Dab is the numerator of the first goal and the denominator of the second, so one run has
    // to serve both: 20 / 100 = 0.2 and 30 / 20 = 1.5.
    bench::RatioReporter reporter({{"BM_Dab", "BM_Full", 0.1}, {"BM_Drag", "BM_Dab", 2}});
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&err);
    reporter.ReportRuns({MakeRun("BM_Dab", 20)});
    reporter.ReportRuns({MakeRun("BM_Full", 100)});
    reporter.ReportRuns({MakeRun("BM_Drag", 30)});
    reporter.Finalize();
    const std::string text = out.str();
    const size_t first = text.find("ratio BM_Dab / BM_Full = 0.200 (goal: at most 0.1): MISSED\n");
    const size_t second = text.find("ratio BM_Drag / BM_Dab = 1.500 (goal: at most 2): met\n");
    // Both lines must be found before their positions are compared: npos is the largest size_t, so
    // a missing second line would otherwise pass as coming later.
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

}  // namespace
