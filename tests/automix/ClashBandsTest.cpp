/*
 * Checks the steps that lead from a track's spectrum to its clash penalty. bandEdges turns a
 * sample rate into five bin edges, bandLevels sums the power between neighbouring edges and takes
 * out the track's gain, and clashPenalties compares those levels across tracks, band by band. The
 * penalty cases use hand-written levels, so they do not depend on the first two steps.
 */
#include "automix/ClashBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Spectrum = float[relay::kSpectrumBins];
using Edges = std::array<int, automix::kClashBands + 1>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bin k of a 4096-point transform lies at k x rate / 4096 Hz; the edges are the bins of 20,
// 120, 500, 2500 and 16000 Hz, truncated, within 1..2047.
TEST (ClashBands, BandEdges)
{
    struct Case
    {
        double sampleRate;
        Edges edges;
    };

    // Each edge is f x 4096 / rate: at 48 kHz, 120 Hz gives 10.24, hence 10. A band runs from its
    // edge up to but not including the next one, so equal edges make it empty. The tiny rates
    // require limiting the quotient before it becomes an int, since converting an out-of-range
    // double is undefined.
    const Case cases[] = {
        { 96000.0, { 1, 5, 21, 106, 682 } }, // e0 = 0 raised to 1
        { 48000.0, { 1, 10, 42, 213, 1365 } },
        { 44100.0, { 1, 11, 46, 232, 1486 } },
        { 22050.0, { 3, 22, 92, 464, 2047 } }, // 16 kHz lies above the last bin
        { 0.0, { 1, 10, 42, 213, 1365 } },     // not above 0: 48 kHz
        { -44100.0, { 1, 10, 42, 213, 1365 } },
        { kNaN, { 1, 10, 42, 213, 1365 } },
        { kInf, { 1, 1, 1, 1, 1 } },
        { 100.0, { 819, 2047, 2047, 2047, 2047 } },
        { 1.0, { 2047, 2047, 2047, 2047, 2047 } },      // e0 would be 81920
        { 1.0e-300, { 2047, 2047, 2047, 2047, 2047 } }, // e0 would be far beyond any int
        { std::numeric_limits<double>::denorm_min(), { 2047, 2047, 2047, 2047, 2047 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (automix::bandEdges (c.sampleRate), c.edges) << "sample rate " << c.sampleRate;
}

TEST (ClashBands, LevelsArePowerSumsAtUnityGain)
{
    static Spectrum spectrum{};
    spectrum[10] = 1.0f; // band 1 at 48 kHz (bins 10..41)
    spectrum[41] = 1.0f;
    spectrum[213] = 0.1f;  // band 3 (213..1364)
    // If this bin leaked into band 3, that band would read about +14 dB instead of -20.
    spectrum[1365] = 5.0f; // past the last band

    const auto expectLevels = [&] (float gainDb, automix::BandLevels expected)
    {
        // The gain is subtracted because the spectrum was measured after it: 3.01 dB at a gain of
        // +6 becomes -2.99 at unity.
        const auto levels = automix::bandLevels (spectrum, 48000.0, gainDb);

        for (size_t b = 0; b < levels.size(); ++b)
            EXPECT_NEAR (levels[b], expected[b], 1.0e-4f) << "band " << b << " at gain " << gainDb;
    };

    const float twoBins = (float) (10.0 * std::log10 (2.0));
    expectLevels (0.0f, { -90.0f, twoBins, -90.0f, -20.0f });
    expectLevels (6.0f, { -90.0f, twoBins - 6.0f, -90.0f, -26.0f }); // the floor stays the floor
    expectLevels (-12.0f, { -90.0f, twoBins + 12.0f, -90.0f, -8.0f });
}

TEST (ClashBands, QuietAndEmptyBandsSitOnTheFloor)
{
    static Spectrum spectrum{};
    spectrum[20] = 1.0e-7f;  // power 1e-14: silent
    spectrum[100] = 1.0e-5f; // power 1e-10: -100 dB, below the floor, so not moved by the gain

    // A gain of 12 would turn -90 into -102 and -100 into -112 if it were applied to bands this
    // quiet.
    const auto levels = automix::bandLevels (spectrum, 48000.0, 12.0f);
    EXPECT_EQ (levels[1], -90.0f);
    EXPECT_NEAR (levels[2], -100.0f, 1.0e-3f);

    static Spectrum full{};
    // Every bin is loud, so only empty bin ranges can explain a result at the floor.
    std::fill (std::begin (full), std::end (full), 1.0f);

    for (double rate : { 1.0, 1.0e-300, kInf })
        for (float level : automix::bandLevels (full, rate, 0.0f))
            EXPECT_EQ (level, -90.0f) << "collapsed bands at rate " << rate;
}

TEST (ClashBands, Penalties)
{
    constexpr float F = -90.0f;

    struct Case
    {
        const char* what;
        std::vector<automix::BandLevels> levels;
        std::vector<float> penalties;
    };

    // In each band the loudest track goes free, and any other above the floor and at most 6 dB
    // below it gets -1.5. The sum stops at -4: three bands would make -4.5. In the last case track
    // 0 leads band 0, track 1 leads band 1, and track 2 is close in both, hence -3; alone in band
    // 2, it pays nothing there.
    const Case cases[] = {
        { "one track never clashes", { { 0, 0, 0, 0 } }, { 0 } },
        { "equal loudest: the first wins", { { 0, F, F, F }, { 0, F, F, F } }, { 0, -1.5f } },
        { "6 dB below the loudest clashes", { { -6, F, F, F }, { 0, F, F, F } }, { -1.5f, 0 } },
        { "6.5 dB below does not", { { -6.5f, F, F, F }, { 0, F, F, F } }, { 0, 0 } },
        { "floor levels take no part", { { F, F, F, F }, { F, F, F, F } }, { 0, 0 } },
        { "a track on the floor is not penalised", { { -85, F, F, F }, { F, F, F, F } }, { 0, 0 } },
        { "two bands", { { 0, 0, F, F }, { -1, -1, F, F } }, { 0, -3.0f } },
        { "three bands stop at -4", { { 0, 0, 0, F }, { -1, -1, -1, F } }, { 0, -4.0f } },
        { "four bands stop at -4", { { 0, 0, 0, 0 }, { -1, -1, -1, -1 } }, { 0, -4.0f } },
        { "each band has its own loudest",
          { { 0, -3, F, F }, { -3, 0, F, F }, { -2, -2, -20, F } },
          { -1.5f, -1.5f, -3.0f } },
    };

    // Exact comparison works because -1.5, -3 and -4 have exact float values.
    for (const auto& c : cases)
        EXPECT_EQ (automix::clashPenalties (c.levels), c.penalties) << c.what;

    EXPECT_TRUE (automix::clashPenalties ({}).empty());
}
} // namespace
