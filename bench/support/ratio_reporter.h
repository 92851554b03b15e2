// Console output of a benchmark run plus, at the end, the ratio of two of its benchmarks' times
// against the goal set for it, and whether the goal was met.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// One goal: the numerator's time at most `atMost` times the denominator's.
struct RatioGoal {
    std::string numerator, denominator;
    double atMost = 1;
};

/// Pass to benchmark::RunSpecifiedBenchmarks; compares CPU times, with repetitions their means.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    /// Prints "ratio <numerator> / <denominator> = r (goal: at most <goal>): met" (or MISSED), or
    /// says which of the two did not run (filtered out or failed) and that the goal was not checked.
    RatioReporter(std::string numerator, std::string denominator, double goal);
    /// The same for each goal, in order.
    explicit RatioReporter(std::vector<RatioGoal> goals);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<RatioGoal> goals_;
    std::map<std::string, double> times_, means_;  // CPU seconds per iteration
};

/// The whole main of a benchmark program that needs no set-up: runs what the command line picks and
/// reports each goal; 1 on an unknown argument.
int RunWithGoals(int argc, char** argv, std::vector<RatioGoal> goals);

}  // namespace bench
