#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench
{
// The console report, then the CPU time of each block benchmark over libebur128's on the same
// audio in the same run: the figures the analysis's speed is judged by.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text, counters after each line, as the library's default report on a pipe.
    RatioReporter() : benchmark::ConsoleReporter (OO_None) {}

    void ReportRuns (const std::vector<Run>& reports) override;
    void printRatios() const;

private:
    std::map<std::string, double> cpuSecondsPerIteration;
};
} // namespace bench
