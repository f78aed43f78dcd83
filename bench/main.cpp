// Times every row and prints the speed table. Google Benchmark's options apply.
#include "rows.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace tarvesk::bench {

namespace {

// Whatever else the machine does can only add time. So each operation runs in many short bursts, shuffled
// among those of the others, and its best burst counts.
constexpr const char* DEFAULT_OPTIONS[] = {
    "--benchmark_repetitions=40",
    "--benchmark_min_time=0.01",
    "--benchmark_enable_random_interleaving=true",
};

// The vector is built on first use. Rows objects in several files add to it before main starts, in
// an order that the language leaves open, so a plain global might not exist yet when the first of
// them arrives.
std::vector<Row>& all_rows()
{
    static std::vector<Row> rows;
    return rows;
}

class TableReporter final : public benchmark::BenchmarkReporter {
public:
    // Prints no heading about the machine; true tells the library to go on with the runs.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Passes over the means and medians that the library adds for repetitions, and runs
            // that never got to iterate.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double time = run.GetAdjustedRealTime();
            // The first burst of a name enters its time, and later ones find that entry and can
            // only lower it: 12.0, 11.5 and 11.9 leave 11.5. The key is the name as registered,
            // without the suffixes that the library appends for options, so that print can find it
            // by the Timing's name.
            double& best = best_times.try_emplace(run.run_name.function_name, time).first->second;
            best = std::min(best, time);
        }
    }

    // The table has to wait until all runs are over, since interleaving spreads the bursts of a
    // row over the whole session.
    void Finalize() override
    {
        std::printf(
            "%-34s %9s   %-26s %9s %7s %7s\n", "operation", "us", "yardstick", "us", "ratio", "target");
        for (const Row& row : all_rows())
            print(row);
    }

private:
    void print(const Row& row) const
    {
        const auto ours = best_times.find(row.ours.name);
        const auto yardstick = best_times.find(row.yardstick.name);
        // Happens when a filter on the command line leaves out one of the two, as a ratio needs
        // both.
        if (ours == best_times.end() || yardstick == best_times.end()) {
            std::printf("%-34s not measured\n", row.ours.name.c_str());
            return;
        }
        const double ratio = ours->second / yardstick->second;
        // The verdict uses the unrounded ratio: with a target of 1.0, a ratio of 1.004 prints as
        // 1.00 and still counts as missed.
        std::printf("%-34s %9.1f   %-26s %9.1f %7.2f %7.2f  %s\n", ours->first.c_str(), ours->second,
            yardstick->first.c_str(), yardstick->second, ratio, row.target,
            ratio <= row.target ? "met" : "MISSED");
    }

    std::map<std::string, double> best_times;
};

void register_timings()
{
    std::set<std::string> names;
    for (const Row& row : all_rows()) {
        for (const Timing* timing : { &row.ours, &row.yardstick }) {
            // Rows share timings by name, and insert reports true only for the first of each.
            if (names.insert(timing->name).second)
                benchmark::RegisterBenchmark(timing->name.c_str(), timing->run)
                    ->Unit(benchmark::kMicrosecond);
        }
    }
}

}

Rows::Rows(std::initializer_list<Row> rows)
{
    all_rows().insert(all_rows().end(), rows);
}

}

int main(int count, char** arguments)
{
    using namespace tarvesk::bench;

    // The caller's options come last, and so prevail.
    std::vector<std::string> texts(arguments, arguments + count);
    // They go in after the program's name, which must stay first.
    texts.insert(texts.begin() + 1, std::begin(DEFAULT_OPTIONS), std::end(DEFAULT_OPTIONS));
    // These pointers lead into the strings of `texts`, which must not change or move from here on.
    std::vector<char*> options(texts.size());
    std::transform(
        texts.begin(), texts.end(), options.begin(), [](std::string& text) { return text.data(); });
    int option_count = static_cast<int>(options.size());
    benchmark::Initialize(&option_count, options.data());
    // Initialize has taken out the options that it knows and lowered the count, so what is left
    // besides the program's name is a mistake of the caller's.
    if (benchmark::ReportUnrecognizedArguments(option_count, options.data()))
        return 1;

    register_timings();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
