/*
 * Runs samples through the shelf and then the high-pass and adds the squared results to the
 * caller's sum. prepare rounds the double-precision designs into section coefficients and ends in
 * reset, so new coefficients start from cleared state. addEnergy keeps the filter state in locals
 * while it loops and stores it back at the end, so a signal can be fed in consecutive pieces of
 * any length. Its scalar path for mono and its two-lane path for stereo share the one step
 * template, which keeps their arithmetic in the same order.
 */
#include "KWeightingFilter.h"

#include "KWeighting.h"

namespace analysis
{
namespace
{
    // Two lanes, left and right: SSE2 on x86-64, NEON on ARM.
    typedef double Double2 __attribute__ ((vector_size (16)));
    typedef float Float2 __attribute__ ((vector_size (8)));

    template <typename Sample> struct TwoLanes;

    template <> struct TwoLanes<double>
    {
        using Type = Double2;
    };

    template <> struct TwoLanes<float>
    {
        using Type = Float2;
    };

    // A section's coefficients, each in both lanes.
    template <typename Lanes> struct LaneCoefficients
    {
        Lanes b0, b1, b2, a1, a2;
    };

    template <typename Lanes, typename Section> LaneCoefficients<Lanes> inBothLanes (const Section& s) noexcept
    {
        return {
            Lanes { s.b0, s.b0 }, Lanes { s.b1, s.b1 }, Lanes { s.b2, s.b2 }, Lanes { s.a1, s.a1 }, Lanes { s.a2, s.a2 }
        };
    }

    // One sample through a section, in juce::dsp::IIR::Filter::processSample's order.
    template <typename Coefficients, typename Value>
    inline Value step (const Coefficients& c, Value x, Value& s1, Value& s2) noexcept
    {
        const Value out = (c.b0 * x) + s1;
        // Adds the s2 left by the previous sample, so this must run before s2 is overwritten.
        s1 = (c.b1 * x) - (c.a1 * out) + s2;
        s2 = (c.b2 * x) - (c.a2 * out);
        return out;
    }
} // namespace

template <typename Sample> void KWeightingFilter<Sample>::prepare (double sampleRate) noexcept
{
    const auto round = [] (const Biquad& q) {
        return Section { (Sample) q.b0, (Sample) q.b1, (Sample) q.b2, (Sample) q.a1, (Sample) q.a2 };
    };

    const bool designed = canDesignKWeighting (sampleRate);
    // A value-initialised Section has every coefficient zero, b0 included, unlike the pass-through
    // defaults of the members; with the state cleared below, finite input then gives zero output.
    shelf = designed ? round (kWeightingShelf (sampleRate)) : Section {};
    highPass = designed ? round (kWeightingHighPass (sampleRate)) : Section {};
    reset();
}

template <typename Sample> void KWeightingFilter<Sample>::reset() noexcept
{
    shelfState = {};
    highPassState = {};
}

template <typename Sample>
Sample KWeightingFilter<Sample>::addEnergy (const float* left, const float* right, int n, Sample sum) noexcept
{
    if (right == nullptr)
    {
        Sample s1 = shelfState.s1[0], s2 = shelfState.s2[0];
        Sample t1 = highPassState.s1[0], t2 = highPassState.s2[0];

        for (int i = 0; i < n; ++i)
        {
            const Sample y = step (highPass, step (shelf, (Sample) left[i], s1, s2), t1, t2);
            sum += y * y;
        }

        shelfState.s1[0] = s1;
        shelfState.s2[0] = s2;
        highPassState.s1[0] = t1;
        highPassState.s2[0] = t2;
        return sum;
    }

    using Lanes = typename TwoLanes<Sample>::Type;
    const auto first = inBothLanes<Lanes> (shelf);
    const auto second = inBothLanes<Lanes> (highPass);
    Lanes s1 { shelfState.s1[0], shelfState.s1[1] }, s2 { shelfState.s2[0], shelfState.s2[1] };
    Lanes t1 { highPassState.s1[0], highPassState.s1[1] }, t2 { highPassState.s2[0], highPassState.s2[1] };

    for (int i = 0; i < n; ++i)
    {
        const Lanes x { (Sample) left[i], (Sample) right[i] };
        const Lanes y = step (second, step (first, x, s1, s2), t1, t2);
        const Lanes squares = y * y;
        // Left and right are added to each other first and then to the sum; adding them to the sum
        // one at a time could round differently.
        sum += squares[0] + squares[1];
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        shelfState.s1[ch] = s1[ch];
        shelfState.s2[ch] = s2[ch];
        highPassState.s1[ch] = t1[ch];
        highPassState.s2[ch] = t2[ch];
    }

    return sum;
}

template class KWeightingFilter<float>;
template class KWeightingFilter<double>;
} // namespace analysis
