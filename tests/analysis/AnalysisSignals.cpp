/*
 * Builds repeatable test signals as callables and pushes them through a processor block by block.
 * A source with a position keeps it behind a shared_ptr, so it carries on from one block to the
 * next, and copies of it share that position; a fresh run needs a newly made source. feed runs a
 * source and processBlock in turn on one reused buffer, whose channel count follows the layout set
 * by setMainChannels.
 */
#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"

#include <cmath>
#include <random>

namespace testsignals
{
namespace
{
    constexpr double kTwoPi = 6.283185307179586476925286766559;

    // Six channels, for example, become six discrete ones with no speaker roles, not 5.1.
    juce::AudioChannelSet channelSetOf (int channels)
    {
        if (channels == 1)
            return juce::AudioChannelSet::mono();

        if (channels == 2)
            return juce::AudioChannelSet::stereo();

        return juce::AudioChannelSet::discreteChannels (channels);
    }
} // namespace

double dbToGain (double db) { return std::pow (10.0, db / 20.0); }
double gainToDb (double gain) { return 20.0 * std::log10 (gain); }

Source steppedSine (double frequency, double sampleRate, std::vector<Segment> segments)
{
    struct State
    {
        std::vector<Segment> segments;
        std::size_t segment = 0;
        std::int64_t leftInSegment = 0;
        // Runs on across segments, so a level step does not break the phase.
        std::int64_t sampleIndex = 0;
    };

    auto state = std::make_shared<State>();
    state->segments = std::move (segments);
    state->leftInSegment = state->segments.empty() ? 0 : std::llround (state->segments[0].seconds * sampleRate);

    return [state, frequency, sampleRate] (float* left, float* right, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // A loop, not a single step, because a segment can round to 0 samples: 0.00001 s at
            // 48000 Hz is 0.48. The last segment holds its level once its samples run out.
            while (state->leftInSegment == 0 && state->segment + 1 < state->segments.size())
                state->leftInSegment = std::llround (state->segments[++state->segment].seconds * sampleRate);

            const double gain = dbToGain (state->segments[state->segment].levelDb);
            const double phase = kTwoPi * frequency * (double) state->sampleIndex++ / sampleRate;
            left[i] = right[i] = (float) (gain * std::sin (phase));

            if (state->leftInSegment > 0)
                --state->leftInSegment;
        }
    };
}

// Rounds per segment, as steppedSine does, so both agree: three segments of 0.6 samples count 3,
// where rounding their sum of 1.8 would give 2.
std::int64_t samplesIn (const std::vector<Segment>& segments, double sampleRate)
{
    std::int64_t total = 0;

    for (const auto& s : segments)
        total += std::llround (s.seconds * sampleRate);

    return total;
}

Source sine (double amplitude, double frequency, double sampleRate, double phase)
{
    auto index = std::make_shared<std::int64_t> (0);

    return [=] (float* left, float* right, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const double t = (double) (*index)++ / sampleRate;
            left[i] = right[i] = (float) (amplitude * std::sin (kTwoPi * frequency * t + phase));
        }
    };
}

Source silence()
{
    return [] (float* left, float* right, int n)
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
    };
}

Source programme (std::uint32_t seed, double sampleRate)
{
    struct State
    {
        // One generator serves every draw, so adding or reordering draws changes the whole signal
        // for a given seed. Draws are made per sample, which keeps the result independent of block
        // size.
        std::mt19937 random;
        std::normal_distribution<double> noise { 0.0, 1.0 };
        std::uniform_real_distribution<double> unit { 0.0, 1.0 };
        double pinkLeft = 0.0, pinkRight = 0.0;
        double gainDb = -20.0, targetDb = -20.0;
        double width = 0.3;
        std::int64_t sectionLeft = 0;
        double tonePhase[3] {};
        double toneFrequency[3] { 110.0, 220.0, 330.0 };
        double burst = 0.0;
        double burstNoise = 0.0;
    };

    auto s = std::make_shared<State>();
    s->random.seed (seed);
    // Each programme has its own dynamics: section levels spread over 10 to 28 dB.
    const double spreadDb = 10.0 + 6.0 * (double) (seed % 4);

    return [s, sampleRate, spreadDb] (float* left, float* right, int n)
    {
        const double smoothing = std::exp (-1.0 / (0.15 * sampleRate));  // 150 ms level glide
        const double pinkPole = std::exp (-kTwoPi * 800.0 / sampleRate);
        const double burstDecay = std::exp (-1.0 / (0.08 * sampleRate));
        const double burstPole = std::exp (-kTwoPi * 5000.0 / sampleRate);

        for (int i = 0; i < n; ++i)
        {
            if (s->sectionLeft-- <= 0)
            {
                // A new section: a new level, image and chord, lasting 2 to 8 seconds.
                s->sectionLeft = (std::int64_t) ((2.0 + 6.0 * s->unit (s->random)) * sampleRate);
                // Seed 1 gives a spread of 16 dB, so its sections lie between -28 and -12 dB.
                s->targetDb = -12.0 - spreadDb * s->unit (s->random);
                s->width = s->unit (s->random);

                // 80 to 5120 Hz, with equal odds for each of the six octaves.
                for (auto& f : s->toneFrequency)
                    f = 80.0 * std::pow (2.0, 6.0 * s->unit (s->random));
            }

            if (s->unit (s->random) < 4.0 / sampleRate)
                s->burst = 1.0;  // about four hits a second

            // A jump in level would click; going from -20 to -12 dB, the gain is at about -14.9 dB
            // after 150 ms.
            s->gainDb = s->targetDb + (s->gainDb - s->targetDb) * smoothing;
            s->burst *= burstDecay;

            const double common = s->noise (s->random);
            // Width 0 leaves the shared noise alone in both channels, which is mono; width 1 makes
            // them independent.
            const double nl = (1.0 - s->width) * common + s->width * s->noise (s->random);
            const double nr = (1.0 - s->width) * common + s->width * s->noise (s->random);
            s->pinkLeft = nl + (s->pinkLeft - nl) * pinkPole;
            s->pinkRight = nr + (s->pinkRight - nr) * pinkPole;

            double tones = 0.0;

            for (int t = 0; t < 3; ++t)
            {
                // Wrapping keeps the phase small and precise, and summing it lets the frequency
                // change without a jump in the wave.
                s->tonePhase[t] = std::fmod (s->tonePhase[t] + kTwoPi * s->toneFrequency[t] / sampleRate, kTwoPi);
                tones += std::sin (s->tonePhase[t]) / 3.0;
            }

            // Hits are noise falling off above 5 kHz, as percussion does.
            const double white = s->noise (s->random);
            s->burstNoise = white + (s->burstNoise - white) * burstPole;
            const double hit = s->burst * s->burstNoise;
            const double gain = dbToGain (s->gainDb);
            left[i] = (float) (gain * (0.6 * tones + 0.8 * s->pinkLeft + 0.9 * hit));
            right[i] = (float) (gain * (0.5 * tones + 0.8 * s->pinkRight + 0.7 * hit));
        }
    };
}

void feed (CalyxaAudioProcessor& processor,
           Source& source,
           std::int64_t numSamples,
           int blockSize,
           const std::function<void()>& afterBlock)
{
    const int channels = juce::jmax (1, processor.getMainBusNumInputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    // With a mono bus the source's right channel lands here and is dropped.
    std::vector<float> right ((size_t) blockSize);
    juce::MidiBuffer midi;

    for (std::int64_t done = 0; done < numSamples;)
    {
        // 1000 samples in blocks of 512 run as 512 and 488. blockSize must be above 0, or done
        // would not advance.
        const int n = (int) std::min<std::int64_t> (blockSize, numSamples - done);
        buffer.setSize (channels, n, false, false, true);
        // processBlock works in place, so channels from the third on could otherwise still hold
        // its last output.
        buffer.clear();
        source (buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : right.data(), n);
        processor.processBlock (buffer, midi);
        done += n;

        if (afterBlock)
            afterBlock();
    }
}

// Edits a copy of the current layout, so buses other than the two main ones keep theirs.
void setMainChannels (CalyxaAudioProcessor& processor, int channels)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = channelSetOf (channels);
    layout.outputBuses.getReference (0) = channelSetOf (channels);
    processor.setBusesLayout (layout);
}
} // namespace testsignals
