#include "RatioReporter.h"
#include "tests/support/PrivateSharedMemory.h"

#include <benchmark/benchmark.h>

// Like the tests, the benchmarks run against a private /dev/shm: a processor made here must
// never beat the heart of a real user's relay block.
int main (int argc, char** argv)
{
    testsupport::isolateSharedMemoryOrExit();
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
