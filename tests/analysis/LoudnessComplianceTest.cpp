#include "AnalysisSignals.h"

#include "engine/CalyxaAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// The minimum requirements of EBU Tech 3341 (loudness, true peak) and Tech 3342 (loudness
// range), with the test signals made here: stereo 1 kHz sines whose level is the peak of each
// channel in dBFS, and sines at fractions of the sample rate phased so their peaks fall between
// the samples. Momentary and short-term values are read at the end of each signal.
//
// The cases that ask for the largest momentary value of short bursts are not here: this meter
// updates its momentary loudness on a fixed 100 ms grid and cannot catch a burst's best window.

using testsignals::Segment;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

struct LoudnessCase
{
    const char* name;
    std::vector<Segment> segments;
    float integrated;
    std::optional<float> momentaryAndShortTerm;
};

void runThrough (CalyxaAudioProcessor& p, const std::vector<Segment>& segments)
{
    p.prepareToPlay (kRate, kBlock);
    auto source = testsignals::steppedSine (1000.0, kRate, segments);
    testsignals::feed (p, source, testsignals::samplesIn (segments, kRate), kBlock);
}
} // namespace

TEST (EbuTech3341, LoudnessCases1To5)
{
    const LoudnessCase cases[] = {
        { "case 1: -23 dBFS for 20 s", { { 20.0, -23.0 } }, -23.0f, -23.0f },
        { "case 2: -33 dBFS for 20 s", { { 20.0, -33.0 } }, -33.0f, -33.0f },
        { "case 3: -36, -23, -36 dBFS", { { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 } }, -23.0f, {} },
        { "case 4: -72, -36, -23, -36, -72 dBFS",
          { { 10.0, -72.0 }, { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 }, { 10.0, -72.0 } },
          -23.0f,
          {} },
        { "case 5: -26, -20, -26 dBFS", { { 20.0, -26.0 }, { 20.1, -20.0 }, { 20.0, -26.0 } }, -23.0f, {} },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        runThrough (p, c.segments);
        const float integrated = p.integratedLufs.load();
        std::cout << "[ measured ] " << c.name << ": I " << integrated << " LUFS (expected " << c.integrated << ")";
        EXPECT_NEAR (integrated, c.integrated, 0.1f) << c.name;

        if (c.momentaryAndShortTerm)
        {
            std::cout << ", M " << p.momentaryLufs.load() << ", S " << p.shortTermLufs.load();
            EXPECT_NEAR (p.momentaryLufs.load(), *c.momentaryAndShortTerm, 0.1f) << c.name;
            EXPECT_NEAR (p.shortTermLufs.load(), *c.momentaryAndShortTerm, 0.1f) << c.name;
        }

        std::cout << "\n";
    }
}

TEST (EbuTech3341, TruePeakCases15To19)
{
    struct Case
    {
        const char* name;
        double frequencyOverRate;
        double phaseDegrees;
        double truePeakDb;
    };

    // The first sample of each sine lies at the given phase, so no sample meets a crest. A sine
    // that starts at full height has a real overshoot at its start (the band-limited step
    // rings), so the reading is reset once the sine is steady, as a user would reset it.
    const Case cases[] = {
        { "case 15: fs/4, 0 degrees", 0.25, 0.0, -6.0 },
        { "case 16: fs/4, 45 degrees", 0.25, 45.0, -6.0 },
        { "case 17: fs/6, 60 degrees", 1.0 / 6.0, 60.0, -6.0 },
        { "case 18: fs/8, 67.5 degrees", 0.125, 67.5, -6.0 },
        { "case 19: fs/4, 45 degrees, samples at 0 dBFS", 0.25, 45.0, 3.0103 },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        p.prepareToPlay (kRate, kBlock);
        const double amplitude = testsignals::dbToGain (c.truePeakDb);
        auto tone = testsignals::sine (amplitude, c.frequencyOverRate * kRate, kRate, c.phaseDegrees * M_PI / 180.0);
        testsignals::feed (p, tone, (std::int64_t) (0.5 * kRate), kBlock);
        p.resetLoudnessRequested = true;
        testsignals::feed (p, tone, (std::int64_t) (2 * kRate), kBlock);

        const float measured = p.truePeakMaxDb.load();
        std::cout << "[ measured ] " << c.name << ": " << measured << " dBTP (expected " << c.truePeakDb << ")\n";
        EXPECT_LE (measured, c.truePeakDb + 0.2) << c.name;
        EXPECT_GE (measured, c.truePeakDb - 0.4) << c.name;
    }
}

TEST (EbuTech3342, LoudnessRangeCases1To4)
{
    struct Case
    {
        const char* name;
        std::vector<Segment> segments;
        float range;
    };

    const Case cases[] = {
        { "case 1: -20 then -30 dBFS", { { 20.0, -20.0 }, { 20.0, -30.0 } }, 10.0f },
        { "case 2: -20 then -15 dBFS", { { 20.0, -20.0 }, { 20.0, -15.0 } }, 5.0f },
        { "case 3: -40 then -20 dBFS", { { 20.0, -40.0 }, { 20.0, -20.0 } }, 20.0f },
        { "case 4: -50, -35, -20, -35, -50 dBFS",
          { { 20.0, -50.0 }, { 20.0, -35.0 }, { 20.0, -20.0 }, { 20.0, -35.0 }, { 20.0, -50.0 } },
          15.0f },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        runThrough (p, c.segments);
        const float measured = p.loudnessRange.load();
        std::cout << "[ measured ] " << c.name << ": " << measured << " LU (expected " << c.range << ")\n";
        EXPECT_NEAR (measured, c.range, 1.0f) << c.name;
    }
}
