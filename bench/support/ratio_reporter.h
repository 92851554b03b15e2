// Console output of a benchmark run plus, at the end, the ratio of two of its benchmarks' times
// against the goal set for it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// Pass to benchmark::RunSpecifiedBenchmarks; with repetitions the means are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    /// Prints "ratio <numerator> / <denominator> = r (goal: at most <goal>)" when both ran.
    RatioReporter(std::string numerator, std::string denominator, double goal);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string numerator_, denominator_;
    double goal_;
    std::map<std::string, double> times_, means_;
};

}  // namespace bench
