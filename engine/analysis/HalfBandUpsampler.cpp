#include "HalfBandUpsampler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#define VELTRIX_AVX_LANES 1
#else
#define VELTRIX_AVX_LANES 0
#endif

// The helpers that take and return eight-lane vectors are always inlined into the code of one
// width, never called across a boundary whose ABI the warning is about.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace analysis
{
namespace
{
    // Lane types: SSE2 or NEON registers, and AVX registers (or pairs of the narrower ones).
    typedef float Float4 __attribute__ ((vector_size (16)));
    typedef float Float8 __attribute__ ((vector_size (32)));

    // Vectors of even outputs summed at once: enough independent sums to keep the adder busy,
    // few enough to stay in registers.
    constexpr int kSumsInFlight = 8;

    // History is moved back at most once per this many input samples when blocks are small.
    constexpr int kMinRoom = 4096;

    using Filter = HalfBandUpsampler::Filter;

    template <typename Vec> constexpr int kLanesOf = (int) (sizeof (Vec) / sizeof (float));

    template <typename Vec> __attribute__ ((always_inline)) inline Vec load (const float* p) noexcept
    {
        Vec v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    }

    template <typename Vec> __attribute__ ((always_inline)) inline void store (float* p, Vec v) noexcept
    {
        std::memcpy (p, &v, sizeof (v));
    }

    template <typename Vec> __attribute__ ((always_inline)) inline Vec broadcast (float x) noexcept
    {
        Vec v;

        for (int lane = 0; lane < kLanesOf<Vec>; ++lane)
            v[lane] = x;

        return v;
    }

    // Lays out even and odd outputs in pairs: the first half of the lanes, then the second.
    __attribute__ ((always_inline)) inline void storePairs (float* out, Float4 even, Float4 odd) noexcept
    {
        store (out, __builtin_shufflevector (even, odd, 0, 4, 1, 5));
        store (out + 4, __builtin_shufflevector (even, odd, 2, 6, 3, 7));
    }

    __attribute__ ((always_inline)) inline void storePairs (float* out, Float8 even, Float8 odd) noexcept
    {
        store (out, __builtin_shufflevector (even, odd, 0, 8, 1, 9, 2, 10, 3, 11));
        store (out + 8, __builtin_shufflevector (even, odd, 4, 12, 5, 13, 6, 14, 7, 15));
    }

    // The outputs of Vectors x lanes input samples from `newest` on, one input sample per lane.
    template <typename Vec, int Vectors>
    __attribute__ ((always_inline)) inline void outputs (const Filter& f, const float* newest, float* out) noexcept
    {
        constexpr int lanes = kLanesOf<Vec>;
        Vec sums[Vectors] {};

        for (int m = 0; m < f.numPairs; ++m)
        {
            const Vec tap = broadcast<Vec> (f.pairTaps[m]);

            for (int v = 0; v < Vectors; ++v)
            {
                const float* at = newest + v * lanes;
                sums[v] = sums[v] + (load<Vec> (at - (f.span - m)) + load<Vec> (at - m)) * tap;
            }
        }

        const Vec middle = broadcast<Vec> (f.middleTap);

        for (int v = 0; v < Vectors; ++v)
            storePairs (out + 2 * v * lanes, sums[v], load<Vec> (newest + v * lanes - f.middleDelay) * middle);
    }

    __attribute__ ((always_inline)) inline void outputPair (const Filter& f, const float* newest, float* out) noexcept
    {
        float sum = 0.0f;

        for (int m = 0; m < f.numPairs; ++m)
            sum = sum + (newest[m - f.span] + newest[-m]) * f.pairTaps[m];

        out[0] = sum;
        out[1] = newest[-f.middleDelay] * f.middleTap;
    }

    template <typename Vec>
    __attribute__ ((always_inline)) inline void
    outputsOfBlock (const Filter& f, const float* newest, int n, float* out) noexcept
    {
        constexpr int lanes = kLanesOf<Vec>;
        int i = 0;

        for (; i + kSumsInFlight * lanes <= n; i += kSumsInFlight * lanes)
            outputs<Vec, kSumsInFlight> (f, newest + i, out + 2 * i);

        for (; i + lanes <= n; i += lanes)
            outputs<Vec, 1> (f, newest + i, out + 2 * i);

        for (; i < n; ++i)
            outputPair (f, newest + i, out + 2 * i);
    }

    void outputsOfBlockIn4Lanes (const Filter& f, const float* newest, int n, float* out) noexcept
    {
        outputsOfBlock<Float4> (f, newest, n, out);
    }

#if VELTRIX_AVX_LANES
    // AVX without FMA: the same single roundings as SSE2, twice the lanes.
    __attribute__ ((target ("avx"))) void
    outputsOfBlockIn8Lanes (const Filter& f, const float* newest, int n, float* out) noexcept
    {
        outputsOfBlock<Float8> (f, newest, n, out);
    }

    bool processorHasAvx() noexcept
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx");
    }
#endif
} // namespace

HalfBandUpsampler::HalfBandUpsampler (const float* taps, int numTaps, int maxInputToUse, Lanes lanes)
    : maxInput (std::max (1, maxInputToUse))
{
    // The framework's stage: a delay line of numTaps slots in which only the even slots ever
    // hold samples, slot numTaps - 1 - 2j the input of j samples ago. Even output: the taps
    // 0, 2, ... below the middle, each with slots k and numTaps - 1 - k, that is the samples of
    // span - k/2 and k/2 ago (span = numTaps / 2). Odd output: the middle tap with slot
    // span + 1, the sample of (span - 1) / 2 ago.
    const int span = numTaps / 2;

    for (int k = 0; k < span; k += 2)
        pairTaps.push_back (taps[k]);

    filter = { pairTaps.data(), (int) pairTaps.size(), taps[span], span, (span - 1) / 2 };

#if VELTRIX_AVX_LANES
    eightLanes = lanes == Lanes::fastest && processorHasAvx();
#else
    (void) lanes;
#endif

    history.assign ((size_t) (span + std::max (maxInput, kMinRoom)), 0.0f);
    reset();
}

void HalfBandUpsampler::reset() noexcept
{
    std::fill (history.begin(), history.end(), 0.0f);
    writePos = filter.span;
}

void HalfBandUpsampler::makeRoom (int n) noexcept
{
    if (writePos + n <= (int) history.size())
        return;

    const int span = filter.span;
    std::memmove (history.data(), history.data() + writePos - span, (size_t) span * sizeof (float));
    writePos = span;
}

void HalfBandUpsampler::process (const float* input, int n, float* output) noexcept
{
    n = std::min (n, maxInput);
    makeRoom (n);
    float* const newest = history.data() + writePos;

    for (int i = 0; i < n; ++i)
        newest[i] = 2.0f * input[i];

#if VELTRIX_AVX_LANES
    if (eightLanes)
        outputsOfBlockIn8Lanes (filter, newest, n, output);
    else
#endif
        outputsOfBlockIn4Lanes (filter, newest, n, output);

    writePos += n;
}
} // namespace analysis
