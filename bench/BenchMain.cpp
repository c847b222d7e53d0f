#include "tests/support/PrivateSharedMemory.h"

#include <benchmark/benchmark.h>

// Like the tests, the benchmarks run in a private /dev/shm: the processors they construct open
// the relay block of the current user, which must not be the real one.
int main (int argc, char** argv)
{
    testsupport::isolateSharedMemoryOrExit();
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
