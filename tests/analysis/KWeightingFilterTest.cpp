#include "engine/analysis/KWeightingFilter.h"
#include "engine/analysis/KWeighting.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

// The K-weighting filter gives the loudness energies of the four juce::dsp::IIR::Filter
// sections that the processors used to run (shelf then high-pass, left and right), to the bit:
// in double precision for Veltrix, in float for the relay, stereo and mono, at several rates,
// in runs of any length, and before any prepare. At a rate the weighting cannot be designed for
// it gives silence.

namespace
{
// The processors' former K-weighting: one framework filter per stage and channel, the energy
// of each sample added as left squared plus right squared.
template <typename Sample> struct FrameworkKWeighting
{
    juce::dsp::IIR::Filter<Sample> shelfLeft, shelfRight, highPassLeft, highPassRight;

    void prepare (double rate)
    {
        const auto coefficients = [] (const analysis::Biquad& q)
        {
            return new juce::dsp::IIR::Coefficients<Sample> (
                (Sample) q.b0, (Sample) q.b1, (Sample) q.b2, (Sample) 1, (Sample) q.a1, (Sample) q.a2);
        };

        shelfLeft.coefficients = shelfRight.coefficients = coefficients (analysis::kWeightingShelf (rate));
        highPassLeft.coefficients = highPassRight.coefficients = coefficients (analysis::kWeightingHighPass (rate));

        for (auto* filter : { &shelfLeft, &shelfRight, &highPassLeft, &highPassRight })
            filter->reset();
    }

    Sample addEnergy (const float* left, const float* right, int n, Sample sum)
    {
        for (int i = 0; i < n; ++i)
        {
            const Sample l = highPassLeft.processSample (shelfLeft.processSample ((Sample) left[i]));
            Sample energy = l * l;

            if (right != nullptr)
            {
                const Sample r = highPassRight.processSample (shelfRight.processSample ((Sample) right[i]));
                energy += r * r;
            }

            sum += energy;
        }

        return sum;
    }
};

// Noise that changes level every 10 ms, from full scale down to nearly nothing and digital
// silence, so that the filters' states also decay towards zero.
std::vector<float> programme (std::uint32_t seed, int length)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const float levels[] = { 1.0f, 0.25f, 1e-3f, 1e-6f, 0.0f, 0.5f };
    std::vector<float> x ((size_t) length);

    for (int i = 0; i < length; ++i)
        x[(size_t) i] = levels[(i / 480) % 6] * noise (random);

    return x;
}

// Feeds both the same two seconds in runs of random length and counts the runs after which the
// accumulated energies differ in any bit.
template <typename Sample> int runsThatDiffer (double rate, bool stereo, bool prepared)
{
    const int length = (int) (2 * rate);
    const auto left = programme (1, length);
    const auto right = programme (2, length);
    analysis::KWeightingFilter<Sample> filter;
    FrameworkKWeighting<Sample> reference;

    if (prepared)
    {
        filter.prepare (rate);
        reference.prepare (rate);
    }

    std::mt19937 random (3);
    std::uniform_int_distribution<int> runLength (1, 700);
    Sample ours = 0, theirs = 0;
    int differing = 0;

    for (int start = 0; start < length;)
    {
        const int n = std::min (runLength (random), length - start);
        const float* r = stereo ? right.data() + start : nullptr;
        ours = filter.addEnergy (left.data() + start, r, n, ours);
        theirs = reference.addEnergy (left.data() + start, r, n, theirs);
        differing += ours != theirs;
        start += n;
    }

    EXPECT_GT (ours, (Sample) 0);
    return differing;
}

template <typename Sample> void expectSameEnergies (const char* precision)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const bool stereo : { true, false })
        {
            const auto where =
                std::string (precision) + ", " + std::to_string ((int) rate) + " Hz, " + (stereo ? "stereo" : "mono");
            const juce::ScopedNoDenormals noDenormals;
            EXPECT_EQ (runsThatDiffer<Sample> (rate, stereo, true), 0) << where;
        }
    }

    EXPECT_EQ (runsThatDiffer<Sample> (48000.0, true, false), 0) << precision << ", before any prepare";
}
} // namespace

TEST (KWeightingFilter, DoublePrecisionGivesTheFrameworkFiltersEnergies)
{
    expectSameEnergies<double> ("double");
}

TEST (KWeightingFilter, SinglePrecisionGivesTheFrameworkFiltersEnergies)
{
    expectSameEnergies<float> ("float");
}

TEST (KWeightingFilter, RatesTheWeightingCannotBeDesignedForWeightEverythingToSilence)
{
    struct Case
    {
        double rate;
        bool designed;
    };

    // Twice the shelf's corner of 1681.97 Hz is the lowest rate the bilinear transform can map
    // it at. Below it the formulas give unstable sections (3000 Hz, 1 Hz, 1e-30 Hz) or stable
    // ones of a curve that has nothing to do with the weighting (1500 Hz).
    const Case cases[] = {
        { 48000.0, true },
        { 8000.0, true },
        { 3364.0, true },
        { 3363.9, false },
        { 3000.0, false },
        { 1500.0, false },
        { 1.0, false },
        { 1.0e-30, false },
        { 0.0, false },
        { -48000.0, false },
        { std::numeric_limits<double>::quiet_NaN(), false },
    };

    const auto loud = programme (4, 48000);

    for (const auto& c : cases)
    {
        EXPECT_EQ (analysis::canDesignKWeighting (c.rate), c.designed) << c.rate;

        analysis::KWeightingFilter<double> precise;
        analysis::KWeightingFilter<float> single;
        precise.prepare (c.rate);
        single.prepare (c.rate);
        const int n = (int) loud.size();

        for (const double energy : { precise.addEnergy (loud.data(), loud.data(), n, 0.0),
                                     (double) single.addEnergy (loud.data(), nullptr, n, 0.0f) })
        {
            EXPECT_TRUE (std::isfinite (energy)) << c.rate;
            EXPECT_EQ (energy > 0.0, c.designed) << c.rate;
            EXPECT_GE (energy, 0.0) << c.rate;
        }
    }
}
