/*
 * Runs a plug-in on generated audio in blocks of changing size and checks that its main output
 * equals its input bit for bit. One running sample index spans the blocks, so the signal continues
 * across their borders; it is also the result, the number of samples processed.
 */
#include "Passthrough.h"

#include "AudioThread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace hosttest
{
namespace
{
    // Noise plus values a careless copy or gain stage would change: signed zero, denormals,
    // full scale and beyond.
    float noiseSample (std::mt19937& rng, long index)
    {
        static constexpr float kSpecial[] = { -0.0f, 1.0e-40f, -1.0e-42f, 1.0f, -1.0f, 7.5f };

        // Every 97th index takes the next special value in turn: index 194 gives kSpecial[2],
        // -1.0e-42f.
        if (index % 97 == 0)
            return kSpecial[(index / 97) % 6];

        return std::uniform_real_distribution<float> (-1.0f, 1.0f) (rng);
    }
} // namespace

long long expectBitIdenticalPassthrough (juce::AudioPluginInstance& plugin,
                                         double sampleRate,
                                         int maxBlock,
                                         double seconds,
                                         double sineHz,
                                         float sineAmplitude)
{
    // processBlock works in place, so the buffer needs room for the larger of the two channel
    // counts.
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    const int checked = plugin.getMainBusNumOutputChannels();
    const int blockSizes[] = { 512, 1, 17, 256, 333, 500, 64, 511 };
    const auto tone = sine (sineHz, sineAmplitude, sampleRate);
    // The fixed seed repeats the same noise on every run.
    std::mt19937 rng (1234);
    juce::AudioBuffer<float> buffer (channels, maxBlock), expected (channels, maxBlock);
    juce::MidiBuffer midi;
    long long sampleIndex = 0;

    for (int block = 0; sampleIndex < (long long) (seconds * sampleRate); ++block)
    {
        // A size above maxBlock is cut to it: with 256, the 512 becomes 256.
        const int n = juce::jmin (maxBlock, blockSizes[block % std::size (blockSizes)]);
        buffer.setSize (channels, n, false, false, true);
        expected.setSize (channels, n, false, false, true);

        for (int i = 0; i < n; ++i, ++sampleIndex)
            for (int ch = 0; ch < channels; ++ch)
                expected.setSample (
                    ch, i, sineHz > 0.0 ? tone (ch, sampleIndex) : noiseSample (rng, (long) sampleIndex * channels + ch));

        buffer.makeCopyOf (expected, true);
        plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < checked; ++ch)
        {
            const auto bytes = sizeof (float) * (size_t) n;

            // Bytes are compared because == would take -0.0f and 0.0f as equal.
            if (std::memcmp (buffer.getReadPointer (ch), expected.getReadPointer (ch), bytes) != 0)
            {
                ADD_FAILURE() << plugin.getName() << ": block " << block << ", channel " << ch;
                // Stops at the first mismatch; the count already includes the failing block.
                return sampleIndex;
            }
        }
    }

    return sampleIndex;
}
} // namespace hosttest
