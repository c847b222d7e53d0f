/*
 * Turns blocks of two-channel audio into four times as many samples by running each channel
 * through two half-band stages in series, each of which doubles the count. The constructor designs
 * the filters and sizes every buffer, so processUp only fills memory that already exists. Each
 * channel has its own pair of stages, while the buffer between them is shared, which works because
 * the channels run one after the other.
 */
#include "TruePeakOversampler.h"

#include <juce_dsp/juce_dsp.h>

namespace analysis
{
namespace
{
    // What juce::dsp::Oversampling asks of FilterDesign for its up-sampling filters at maximum
    // quality: stage n has a transition width of 0.1 (halved for the first stage) and a
    // stop band of -90 + 10 n dB.
    struct StageDesign
    {
        float transitionWidth, stopBandDb;
    };

    constexpr StageDesign kFirstStage { 0.10f * 0.5f, -90.0f };
    constexpr StageDesign kSecondStage { 0.10f, -90.0f + 10.0f };

    std::unique_ptr<HalfBandUpsampler>
    makeStage (const StageDesign& design, int maxInput, HalfBandUpsampler::Lanes lanes)
    {
        const auto filter = juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (
            design.transitionWidth, design.stopBandDb);
        const auto& taps = filter->coefficients;
        return std::make_unique<HalfBandUpsampler> (taps.begin(), taps.size(), maxInput, lanes);
    }
} // namespace

TruePeakOversampler::TruePeakOversampler (int maxBlockToUse, HalfBandUpsampler::Lanes lanes)
    : maxBlock (juce::jmax (1, maxBlockToUse))
{
    for (auto& channel : channels)
    {
        channel.first = makeStage (kFirstStage, maxBlock, lanes);
        // This stage is fed the first one's output, so its largest input is 2 * maxBlock.
        channel.second = makeStage (kSecondStage, 2 * maxBlock, lanes);
    }

    between.assign ((size_t) (2 * maxBlock), 0.0f);

    for (auto& samples : output)
        samples.assign ((size_t) (kFactor * maxBlock), 0.0f);
}

void TruePeakOversampler::reset() noexcept
{
    for (auto& channel : channels)
    {
        channel.first->reset();
        channel.second->reset();
    }

    length = 0;
}

void TruePeakOversampler::processUp (const float* left, const float* right, int n) noexcept
{
    // Samples beyond maxBlock are dropped, as the buffers hold no more; a negative n becomes 0 and
    // leaves upsampledLength() at 0.
    n = juce::jlimit (0, maxBlock, n);
    const float* const inputs[kChannels] = { left, right };

    for (size_t ch = 0; ch < (size_t) kChannels; ++ch)
    {
        channels[ch].first->process (inputs[ch], n, between.data());
        channels[ch].second->process (between.data(), 2 * n, output[ch].data());
    }

    length = kFactor * n;
}
} // namespace analysis
