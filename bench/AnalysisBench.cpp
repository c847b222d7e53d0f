#include "engine/CalyxaAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

// The whole analysis of the main processor (spectrum, stereo field, meters, loudness and true
// peak) against libebur128 measuring momentary, short-term, integrated loudness, loudness range
// and true peak, both fed the same 48 kHz stereo noise in blocks of 512 samples. The counter
// audio_s_per_cpu_s is how many seconds of audio each gets through per second of CPU time; the
// label names the engine that ran the processor's FFT.

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kNoiseBlocks = 64;  // a little under 0.7 s of audio, played round and round

// Planar and interleaved copies of the same noise at about -15 dBFS RMS.
struct Noise
{
    juce::AudioBuffer<float> planar { 2, kNoiseBlocks * kBlock };
    std::vector<float> interleaved = std::vector<float> (2 * kNoiseBlocks * kBlock);

    Noise()
    {
        std::mt19937 random (2024);
        std::normal_distribution<float> gaussian (0.0f, 0.18f);

        for (int i = 0; i < planar.getNumSamples(); ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                const float x = gaussian (random);
                planar.setSample (ch, i, x);
                interleaved[(size_t) (2 * i + ch)] = x;
            }
        }
    }
};

Noise& noise()
{
    static Noise n;
    return n;
}

void countAudioSeconds (benchmark::State& state)
{
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter ((double) state.iterations() * kBlock / kRate, benchmark::Counter::kIsRate);
}

void veltrixAnalysis (benchmark::State& state)
{
    auto processor = std::make_unique<CalyxaAudioProcessor>();
    processor->prepareToPlay (kRate, kBlock);
    auto& source = noise().planar;
    juce::MidiBuffer midi;
    int block = 0;

    for (auto _ : state)
    {
        float* const channels[2] = { source.getWritePointer (0, block * kBlock),
                                     source.getWritePointer (1, block * kBlock) };
        juce::AudioBuffer<float> view (channels, 2, kBlock);
        processor->processBlock (view, midi);
        block = (block + 1) % kNoiseBlocks;
    }

    benchmark::DoNotOptimize (processor->integratedLufs.load());
    countAudioSeconds (state);
    state.SetLabel (std::string ("FFT: ") + analysis::RealFft::engineName());
}

void libebur128Loudness (benchmark::State& state)
{
    constexpr int kModes = EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK;
    ebur128_state* meter = ebur128_init (2, (unsigned long) kRate, kModes);
    const float* source = noise().interleaved.data();
    int block = 0;

    for (auto _ : state)
    {
        ebur128_add_frames_float (meter, source + 2 * block * kBlock, (size_t) kBlock);
        block = (block + 1) % kNoiseBlocks;
    }

    double integrated = 0.0;
    ebur128_loudness_global (meter, &integrated);
    benchmark::DoNotOptimize (integrated);
    ebur128_destroy (&meter);
    countAudioSeconds (state);
}
} // namespace

BENCHMARK (veltrixAnalysis)->MinTime (2.0);
BENCHMARK (libebur128Loudness)->MinTime (2.0);
