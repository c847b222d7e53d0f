/*
 * Prints the usual console results and remembers the CPU time per iteration by benchmark function
 * name; printRatios then divides by the reference's time, so it must follow the runs.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace bench
{
namespace
{
    // Each of these processes one 512-sample stereo block per iteration, as libebur128's does.
    constexpr const char* kReference = "libebur128Loudness";
    constexpr const char* kComparedWithReference[] = { "veltrixAnalysis", "relayProcessBlock" };
} // namespace

void RatioReporter::ReportRuns (const std::vector<Run>& reports)
{
    benchmark::ConsoleReporter::ReportRuns (reports);

    // Aggregates such as means are left out, and a later run of the same function replaces the
    // earlier one.
    for (const auto& run : reports)
        if (run.run_type == Run::RT_Iteration && ! run.error_occurred && run.iterations > 0)
            cpuSecondsPerIteration[run.run_name.function_name] = run.cpu_accumulated_time / (double) run.iterations;
}

void RatioReporter::printRatios() const
{
    const auto reference = cpuSecondsPerIteration.find (kReference);

    // With the reference filtered out or failed there is nothing to divide by, so no ratio is
    // printed.
    if (reference == cpuSecondsPerIteration.end())
        return;

    for (const auto* name : kComparedWithReference)
        if (const auto it = cpuSecondsPerIteration.find (name); it != cpuSecondsPerIteration.end())
            std::printf ("CPU time per block, %s / %s: %.3f\n", name, kReference, it->second / reference->second);
}
} // namespace bench
