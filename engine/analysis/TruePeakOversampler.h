#pragma once

#include "HalfBandUpsampler.h"

#include <array>
#include <memory>
#include <vector>

namespace analysis
{
// The 4x up-sampling of the true-peak meter, two channels: the two half-band equiripple stages
// that juce::dsp::Oversampling<float> builds at maximum quality (stage 1 with a transition width
// of 0.05 and -90 dB, stage 2 with 0.1 and -80 dB), with the framework's own coefficients, run
// through HalfBandUpsampler. Its output is the framework's up-sampling path to the bit.
class TruePeakOversampler
{
public:
    static constexpr int kChannels = 2;
    static constexpr int kFactor = 4;

    // Designs the filters and sizes every buffer for blocks of up to maxBlock samples: for
    // prepareToPlay. Starts reset.
    explicit TruePeakOversampler (int maxBlock, HalfBandUpsampler::Lanes lanes = HalfBandUpsampler::Lanes::fastest);

    void reset() noexcept;

    // Up-samples n <= maxBlock samples of each channel into kFactor x n. Audio thread.
    void processUp (const float* left, const float* right, int n) noexcept;

    // The last processUp's output of a channel, upsampledLength() samples.
    const float* upsampled (int channel) const noexcept { return output[(size_t) channel].data(); }
    int upsampledLength() const noexcept { return length; }

private:
    struct Channel
    {
        std::unique_ptr<HalfBandUpsampler> first, second;
    };

    int maxBlock;
    std::array<Channel, kChannels> channels;
    std::vector<float> between;  // one channel's stage-1 output
    std::array<std::vector<float>, kChannels> output;
    int length = 0;
};
} // namespace analysis
