#pragma once

namespace analysis
{
// The K-weighting of one or two channels, shelf then high-pass, with the loudness energy of the
// weighted samples. Each stage is a second-order section computed exactly as
// juce::dsp::IIR::Filter computes one (transposed direct form II, the same operations in the
// same order), so the output is that filter's to the bit; the two channels of a stereo input
// run side by side in one vector. Sample is double for Veltrix and float for the relay. Until
// the first prepare both stages pass the signal through, as the framework's default filter does.
//
// The same bits need every product and sum rounded on its own: this file is compiled with
// -ffp-contract=off (see engine/analysis/CMakeLists.txt).
template <typename Sample> class KWeightingFilter
{
public:
    // The coefficients for a sample rate, rounded to Sample; clears the state. At a rate the
    // weighting cannot be designed for (canDesignKWeighting) both stages output silence, so the
    // loudness reads as no value, as it does for silence, rather than growing without bound.
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // Weights n samples of each channel and returns `sum` plus, sample after sample, each
    // sample's energy: left squared, plus right squared when `right` is not null. A mono input
    // leaves the right channel's state alone. Audio thread.
    Sample addEnergy (const float* left, const float* right, int n, Sample sum) noexcept;

private:
    struct Section
    {
        Sample b0, b1, b2, a1, a2;
    };

    // One state per section and channel: s1 and s2 of the left, then of the right channel.
    struct State
    {
        Sample s1[2] {}, s2[2] {};
    };

    Section shelf { 1, 0, 0, 0, 0 };
    Section highPass { 1, 0, 0, 0, 0 };
    State shelfState, highPassState;
};

extern template class KWeightingFilter<float>;
extern template class KWeightingFilter<double>;
} // namespace analysis
