#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"
#include "engine/analysis/BlockLoudness.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// Veltrix against libebur128 on programme-like material: integrated loudness, loudness range
// and true peak over a minute of each of several programmes, at 44.1 and 48 kHz.
//
// The two meters differ by design in two places. For the range, libebur128 takes a short-term
// value once a second, Veltrix every 100 ms and ranks them by 0.1 LU bins; so the range is
// also compared with one worked out here from libebur128's own short-term values read every
// 100 ms. For the true peak, libebur128's interpolator is much shorter than the oversampler's
// half-band filters; both are compared with a brute-force band-limited interpolation.

namespace
{
constexpr int kBlock = 512;
constexpr double kProgrammeSeconds = 60.0;
constexpr int kShortTermBlocks = 30;

struct Ebur128Deleter
{
    void operator() (ebur128_state* s) const { ebur128_destroy (&s); }
};

using Ebur128 = std::unique_ptr<ebur128_state, Ebur128Deleter>;

double powerMean (const std::vector<double>& lufs)
{
    double sum = 0.0;

    for (double v : lufs)
        sum += std::pow (10.0, (v + 0.691) / 10.0);

    return 10.0 * std::log10 (sum / (double) lufs.size()) - 0.691;
}

// Loudness range of exact short-term values: absolute gate -70, relative gate 20 LU below
// their power mean, then the 10th and 95th percentiles ranked as Veltrix ranks them.
double rangeOf (std::vector<double> shortTerm)
{
    shortTerm.erase (std::remove_if (shortTerm.begin(), shortTerm.end(), [] (double v) { return v < -70.0; }),
                     shortTerm.end());

    if (shortTerm.empty())
        return 0.0;

    const double gate = powerMean (shortTerm) - 20.0;
    shortTerm.erase (std::remove_if (shortTerm.begin(), shortTerm.end(), [gate] (double v) { return v < gate; }),
                     shortTerm.end());

    if (shortTerm.size() < 2)
        return 0.0;

    std::sort (shortTerm.begin(), shortTerm.end());
    const auto lo = (std::size_t) (0.1 * (double) shortTerm.size());
    const auto hi = (std::size_t) (0.95 * (double) shortTerm.size());
    return shortTerm[hi - 1] - shortTerm[lo];
}

// The largest magnitude of the band-limited signal through the samples, found by evaluating
// a long Blackman-windowed sinc at 1/16-sample steps around every sample that comes within
// 6 dB of the largest one.
double referenceTruePeakDb (const std::vector<float>& x)
{
    constexpr int kHalfTaps = 256;
    constexpr int kSteps = 16;
    float largestSample = 0.0f;

    for (float v : x)
        largestSample = std::max (largestSample, std::abs (v));

    const auto interpolate = [&x] (std::int64_t i, double fraction)
    {
        double sum = 0.0;

        for (int k = -kHalfTaps + 1; k <= kHalfTaps; ++k)
        {
            const auto j = i + k;

            if (j < 0 || j >= (std::int64_t) x.size())
                continue;

            const double t = fraction - k;
            const double sinc = t == 0.0 ? 1.0 : std::sin (M_PI * t) / (M_PI * t);
            const double phase = M_PI * t / kHalfTaps;
            const double w = 0.42 + 0.5 * std::cos (phase) + 0.08 * std::cos (2.0 * phase);
            sum += x[(size_t) j] * sinc * w;
        }

        return std::abs (sum);
    };

    double peak = largestSample;

    for (std::int64_t i = 0; i < (std::int64_t) x.size(); ++i)
        if (std::abs (x[(size_t) i]) >= 0.5f * largestSample)
            for (int s = -kSteps + 1; s < kSteps; ++s)
                peak = std::max (peak, interpolate (i, (double) s / kSteps));

    return testsignals::gainToDb (peak);
}

struct Readings
{
    double integrated, range, truePeakDb;
};

struct Comparison
{
    Readings veltrix, library;
    double libraryRangeAt100ms;
    double referenceTruePeakDb;
};

Comparison measure (std::uint32_t seed, double rate)
{
    CalyxaAudioProcessor p;
    p.prepareToPlay (rate, kBlock);
    Ebur128 meter (ebur128_init (2, (unsigned long) rate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK));

    const int blockLength = analysis::samplesPer100ms (rate);
    int intoBlock = 0, blocksDone = 0;
    std::vector<double> libraryShortTerm;
    std::vector<float> left, right;
    auto programme = testsignals::programme (seed, rate);

    // Hands libebur128 the same audio, split at 100 ms boundaries so its short-term loudness
    // can be read on Veltrix's grid.
    testsignals::Source both = [&] (float* l, float* r, int n)
    {
        programme (l, r, n);
        left.insert (left.end(), l, l + n);
        right.insert (right.end(), r, r + n);

        for (int done = 0; done < n;)
        {
            const int piece = std::min (n - done, blockLength - intoBlock);
            std::vector<float> interleaved ((size_t) (2 * piece));

            for (int i = 0; i < piece; ++i)
            {
                interleaved[(size_t) (2 * i)] = l[done + i];
                interleaved[(size_t) (2 * i + 1)] = r[done + i];
            }

            ebur128_add_frames_float (meter.get(), interleaved.data(), (size_t) piece);
            done += piece;
            intoBlock += piece;

            if (intoBlock == blockLength)
            {
                intoBlock = 0;
                double shortTerm = 0.0;

                if (++blocksDone >= kShortTermBlocks
                    && ebur128_loudness_shortterm (meter.get(), &shortTerm) == EBUR128_SUCCESS)
                    libraryShortTerm.push_back (shortTerm);
            }
        }
    };

    testsignals::feed (p, both, (std::int64_t) (kProgrammeSeconds * rate), kBlock);

    Comparison c {};
    c.veltrix = { p.integratedLufs.load(), p.loudnessRange.load(), p.truePeakMaxDb.load() };
    ebur128_loudness_global (meter.get(), &c.library.integrated);
    ebur128_loudness_range (meter.get(), &c.library.range);
    double peakLeft = 0.0, peakRight = 0.0;
    ebur128_true_peak (meter.get(), 0, &peakLeft);
    ebur128_true_peak (meter.get(), 1, &peakRight);
    c.library.truePeakDb = testsignals::gainToDb (std::max (peakLeft, peakRight));
    c.libraryRangeAt100ms = rangeOf (libraryShortTerm);
    c.referenceTruePeakDb = std::max (referenceTruePeakDb (left), referenceTruePeakDb (right));
    return c;
}

void noteLargest (double& largest, double a, double b)
{
    largest = std::max (largest, std::abs (a - b));
}
} // namespace

TEST (Ebur128CrossCheck, ProgrammeMaterialAgrees)
{
    for (const double rate : { 44100.0, 48000.0 })
    {
        double dI = 0.0, dRange = 0.0, dRangeAt100ms = 0.0, dPeak = 0.0, dPeakVeltrixRef = 0.0, dPeakLibraryRef = 0.0;

        for (std::uint32_t seed = 1; seed <= 4; ++seed)
        {
            const auto c = measure (seed, rate);
            const auto where = std::to_string ((int) rate) + " Hz, programme " + std::to_string (seed);
            std::cout << "[ measured ] " << where << " (Veltrix / libebur128): I " << c.veltrix.integrated << " / "
                      << c.library.integrated << "; LRA " << c.veltrix.range << " / " << c.library.range
                      << " (at 100 ms: " << c.libraryRangeAt100ms << "); TP " << c.veltrix.truePeakDb << " / "
                      << c.library.truePeakDb << " (reference " << c.referenceTruePeakDb << ")\n";

            EXPECT_NEAR (c.veltrix.integrated, c.library.integrated, 0.1) << where;
            EXPECT_NEAR (c.veltrix.range, c.libraryRangeAt100ms, 0.1) << where;
            EXPECT_NEAR (c.veltrix.range, c.library.range, 1.0) << where;

            // The tolerance EBU Tech 3341 gives a true-peak meter.
            EXPECT_LE (c.veltrix.truePeakDb, c.referenceTruePeakDb + 0.2) << where;
            EXPECT_GE (c.veltrix.truePeakDb, c.referenceTruePeakDb - 0.4) << where;

            noteLargest (dI, c.veltrix.integrated, c.library.integrated);
            noteLargest (dRange, c.veltrix.range, c.library.range);
            noteLargest (dRangeAt100ms, c.veltrix.range, c.libraryRangeAt100ms);
            noteLargest (dPeak, c.veltrix.truePeakDb, c.library.truePeakDb);
            noteLargest (dPeakVeltrixRef, c.veltrix.truePeakDb, c.referenceTruePeakDb);
            noteLargest (dPeakLibraryRef, c.library.truePeakDb, c.referenceTruePeakDb);
        }

        std::cout << "[ largest  ] " << rate << " Hz: |dI| " << dI << " LU; |dLRA| " << dRange << " LU ("
                  << dRangeAt100ms << " LU at 100 ms); |dTP| " << dPeak << " dB (Veltrix to reference "
                  << dPeakVeltrixRef << " dB, libebur128 to reference " << dPeakLibraryRef << " dB)\n";
    }
}
