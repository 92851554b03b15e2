#include "bench/support/ratio_reporter.h"

#include <cstdio>
#include <utility>

namespace bench {

RatioReporter::RatioReporter(std::string numerator, std::string denominator, double goal)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)), goal_(goal) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        const std::string& name = r.run_name.function_name;
        if (r.aggregate_name == "mean")
            means_[name] = r.GetAdjustedRealTime();
        else if (r.aggregate_name.empty() && r.iterations > 0)
            times_[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : means_) times_[name] = t;
    const auto top = times_.find(numerator_), bottom = times_.find(denominator_);
    if (top != times_.end() && bottom != times_.end() && bottom->second > 0)
        std::printf("ratio %s / %s = %.2f (goal: at most %g)\n", numerator_.c_str(), denominator_.c_str(),
                    top->second / bottom->second, goal_);
}

}  // namespace bench
