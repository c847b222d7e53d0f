#include "engine/analysis/TruePeakOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

// The true-peak up-sampling gives the same bits as juce::dsp::Oversampling<float> built as the
// processor's true-peak meter used to build it (2 channels, two half-band equiripple stages,
// maximum quality), on full-scale noise, at every block size, across resets, in both vector
// widths.

namespace
{
using Lanes = analysis::HalfBandUpsampler::Lanes;

struct BlockPattern
{
    const char* name;
    int maxBlock;
    std::vector<int> sizes;  // 0 stands for a random size from 1 to maxBlock
    int blocks;
};

const BlockPattern kPatterns[] = {
    { "blocks of 1", 4096, { 1 }, 40000 },
    { "blocks of 7", 4096, { 7 }, 8000 },
    { "blocks of 512", 4096, { 512 }, 300 },
    { "blocks of 4096", 4096, { 4096 }, 40 },
    { "random sizes up to 4096", 4096, { 0 }, 80 },
    { "random sizes up to 512", 512, { 0 }, 400 },
    { "sizes around the vector groups", 512, { 31, 32, 33, 63, 64, 65, 3, 5, 511, 512 }, 300 },
};

std::unique_ptr<juce::dsp::Oversampling<float>> makeReference (int maxBlock)
{
    using Oversampling = juce::dsp::Oversampling<float>;
    auto reference = std::make_unique<Oversampling> (2, 2, Oversampling::filterHalfBandFIREquiripple, true, false);
    reference->initProcessing ((size_t) maxBlock);
    return reference;
}

// Runs the pattern through both and returns the number of up-sampled values whose bits differ;
// both are reset halfway.
std::int64_t differingValues (const BlockPattern& pattern, Lanes lanes, std::int64_t& compared)
{
    auto reference = makeReference (pattern.maxBlock);
    analysis::TruePeakOversampler oversampler (pattern.maxBlock, lanes);

    std::mt19937 random (99);
    std::uniform_real_distribution<float> fullScale (-1.0f, 1.0f);
    std::uniform_int_distribution<int> randomSize (1, pattern.maxBlock);
    juce::AudioBuffer<float> input (2, pattern.maxBlock);
    std::int64_t differing = 0;

    for (int b = 0; b < pattern.blocks; ++b)
    {
        if (b == pattern.blocks / 2)
        {
            reference->reset();
            oversampler.reset();
        }

        const int patternSize = pattern.sizes[(size_t) b % pattern.sizes.size()];
        const int n = patternSize > 0 ? patternSize : randomSize (random);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                input.setSample (ch, i, fullScale (random));

        const juce::dsp::AudioBlock<const float> block (input.getArrayOfReadPointers(), 2, (size_t) n);
        const auto expected = reference->processSamplesUp (block);
        oversampler.processUp (input.getReadPointer (0), input.getReadPointer (1), n);

        EXPECT_EQ (oversampler.upsampledLength(), (int) expected.getNumSamples());

        for (int ch = 0; ch < 2; ++ch)
        {
            const float* ours = oversampler.upsampled (ch);
            const float* theirs = expected.getChannelPointer ((size_t) ch);

            for (int i = 0; i < 4 * n; ++i)
                differing += std::memcmp (ours + i, theirs + i, sizeof (float)) != 0;
        }

        compared += 8 * n;
    }

    return differing;
}
} // namespace

TEST (TruePeakOversampler, SameBitsAsTheFrameworksOversampler)
{
    std::int64_t compared = 0;

    for (const auto lanes : { Lanes::fastest, Lanes::four })
    {
        const auto* width = lanes == Lanes::four ? "four lanes" : "widest lanes";

        for (const auto& pattern : kPatterns)
        {
            // The audio thread runs with denormals flushed; the result must not depend on it.
            const juce::ScopedNoDenormals noDenormals;
            EXPECT_EQ (differingValues (pattern, lanes, compared), 0) << pattern.name << ", " << width;
        }

        EXPECT_EQ (differingValues (kPatterns[4], lanes, compared), 0) << "denormals kept, " << width;
    }

    std::cout << "[ compared ] " << compared << " up-sampled values\n";
}
