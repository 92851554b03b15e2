#include "bench/support/ratio_reporter.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <ostream>
#include <utility>

namespace bench {

RatioReporter::RatioReporter(std::string numerator, std::string denominator, double goal)
    : RatioReporter(std::vector<RatioGoal>{{std::move(numerator), std::move(denominator), goal}}) {}

// Colours only on a terminal: the library's colour flag does not reach a reporter made by hand,
// and escape codes would end up in logs, before each verdict line.
RatioReporter::RatioReporter(std::vector<RatioGoal> goals)
    : ConsoleReporter(OO_Tabular), goals_(std::move(goals)) {}

bool RatioReporter::ReportContext(const Context& context) {
    if (&GetOutputStream() == &std::cout && isatty(STDOUT_FILENO))
        output_options_ = OutputOptions(output_options_ | OO_Color);
    return ConsoleReporter::ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        // A failed run's time measures the failure, not the work.
        if (r.error_occurred) continue;
        const std::string& name = r.run_name.function_name;
        // CPU time: on a shared machine the wall clock also counts the time the process waited for
        // a core. In seconds: the two benchmarks of a goal may show different units.
        const double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (r.run_type == Run::RT_Aggregate) {
            if (r.aggregate_name == "mean") means_[name] = seconds;
        } else if (r.iterations > 0) {
            times_[name] = seconds;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : means_) times_[name] = t;
    std::ostream& out = GetOutputStream();
    char line[512];
    for (const RatioGoal& g : goals_) {
        const auto top = times_.find(g.numerator), bottom = times_.find(g.denominator);
        const char* absent = top == times_.end()                               ? g.numerator.c_str()
                             : bottom == times_.end() || !(bottom->second > 0) ? g.denominator.c_str()
                                                                               : nullptr;
        if (absent) {
            std::snprintf(line, sizeof line, "ratio %s / %s not checked (goal: at most %g): %s did not run\n",
                          g.numerator.c_str(), g.denominator.c_str(), g.atMost, absent);
        } else {
            const double ratio = top->second / bottom->second;
            std::snprintf(line, sizeof line, "ratio %s / %s = %.3f (goal: at most %g): %s\n",
                          g.numerator.c_str(), g.denominator.c_str(), ratio, g.atMost,
                          ratio <= g.atMost ? "met" : "MISSED");
        }
        out << line;
    }
    out.flush();
}

int RunWithGoals(int argc, char** argv, std::vector<RatioGoal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
