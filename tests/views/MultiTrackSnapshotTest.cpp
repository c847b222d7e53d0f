// The overlay fed as the editor feeds it: Veltrix Relay instances analyse sines and band-limited
// noise and publish into a block of the test's own, a Veltrix instance analyses their mix and
// reads the group back, and every track is added with its theme colour. Written to
// <build>/overlay-<relays>-<labels>-<theme>.png in both label styles under each of the four
// themes, for a person to look at.
#include "OverlayTestSupport.h"
#include "PaintRecorder.h"
#include "ViewRender.h"

#include "editor/views/MultiTrackOverlay.h"
#include "editor/views/SpectrumScale.h"
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SteadyClock.h"
#include "kit/Themes.h"
#include "relay/CalyxaRelayProcessor.h"
#include "tests/analysis/AnalysisSignals.h"
#include "tests/support/TestBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kGroup = 2;            // shown to the user as relay 3
constexpr float kThreshold = -12.0f; // the editor's default CLASH setting
const juce::Colour kClashColumn{ 0x14f5793a };

// White noise through a chain of filters, the same on both channels.
testsignals::Source noise (std::uint32_t seed, float gain, std::vector<juce::IIRCoefficients> stages)
{
    struct State
    {
        std::mt19937 random;
        std::normal_distribution<float> white{ 0.0f, 1.0f };
        std::vector<juce::IIRFilter> filters;
    };
    auto s = std::make_shared<State>();
    s->random.seed (seed);
    for (const auto& c : stages)
    {
        s->filters.emplace_back();
        s->filters.back().setCoefficients (c);
    }

    return [s, gain] (float* left, float* right, int n)
    {
        for (int i = 0; i < n; ++i)
            left[i] = gain * s->white (s->random);
        for (auto& f : s->filters)
            f.processSamples (left, n);
        std::copy (left, left + n, right);
    };
}

testsignals::Source bandNoise (std::uint32_t seed, float gain, double loHz, double hiHz)
{
    using C = juce::IIRCoefficients;
    return noise (seed,
                  gain,
                  { C::makeHighPass (kRate, loHz),
                    C::makeHighPass (kRate, loHz),
                    C::makeLowPass (kRate, hiHz),
                    C::makeLowPass (kRate, hiHz) });
}

// Several sources summed.
testsignals::Source mix (std::vector<testsignals::Source> parts)
{
    auto scratch = std::make_shared<std::vector<float>> (2 * kBlock);
    return [parts, scratch] (float* left, float* right, int n) mutable
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        for (auto& part : parts)
        {
            part (scratch->data(), scratch->data() + kBlock, n);
            for (int i = 0; i < n; ++i)
            {
                left[i] += (*scratch)[(size_t) i];
                right[i] += (*scratch)[(size_t) kBlock + (size_t) i];
            }
        }
    };
}

struct TrackSpec
{
    const char* name;
    testsignals::Source source;
};

// Relays on tracks and one Veltrix on their mix, meeting in a block of the test's own.
class Session
{
public:
    explicit Session (std::vector<TrackSpec> specs)
    {
        hub = block.make<CalyxaAudioProcessor>();
        hub->prepareToPlay (kRate, kBlock);
        hub->pushAutoMixState(); // heartbeat and the smoothing the relays use

        for (auto& spec : specs)
        {
            auto relay = block.make<CalyxaRelayProcessor>();
            relay->relayNumber = kGroup + 1;
            relay->setTrackName (spec.name);
            relay->prepareToPlay (kRate, kBlock);
            relays.push_back (std::move (relay));
            sources.push_back (spec.source);
        }
    }

    // Plays `seconds` of every track through its relay and their sum through Veltrix.
    void play (double seconds)
    {
        juce::AudioBuffer<float> track (2, kBlock);
        juce::AudioBuffer<float> master (juce::jmax (2, hub->getMainBusNumInputChannels()), kBlock);
        juce::MidiBuffer midi;

        for (int done = 0; done < (int) (seconds * kRate); done += kBlock)
        {
            master.clear();
            for (size_t r = 0; r < relays.size(); ++r)
            {
                sources[r](track.getWritePointer (0), track.getWritePointer (1), kBlock);
                master.addFrom (0, 0, track, 0, 0, kBlock);
                master.addFrom (1, 0, track, 1, 0, kBlock);
                relays[r]->processBlock (track, midi);
            }
            hub->processBlock (master, midi);
        }
    }

    // The editor's reload of the multi-track page with the main curve on.
    void load (MultiTrackOverlay& overlay, int themeRow) const
    {
        keepRelaysFresh();
        const auto& colours = vorn::themes::themeForIndex (themeRow).colours;
        overlay.tracks.clear();
        overlay.relayTrackCount = 0;
        overlay.relayGroup = kGroup + 1;

        float spectrum[CalyxaAudioProcessor::kSpectrumBins];
        {
            const juce::SpinLock::ScopedLockType lock (hub->spectrumLock);
            std::copy (std::begin (hub->publishedSpectrum), std::end (hub->publishedSpectrum), spectrum);
        }
        overlay.addTrack ("Main", spectrum, hub->currentSampleRate.load(), colours[0], "main", false);

        const auto snapshot = hub->snapshotRelayData (kGroup);
        for (size_t i = 0; i < snapshot.size() && i < 8; ++i)
        {
            const auto& t = snapshot[i];
            overlay.addTrack (t.name.isNotEmpty() ? t.name : "Track " + juce::String (i + 1),
                              t.spectrum,
                              t.sampleRate > 0.0 ? t.sampleRate : hub->currentSampleRate.load(),
                              colours[i + 1],
                              "relay:" + juce::String (t.writerId),
                              true);
        }
    }

    size_t relayCount() const { return relays.size(); }

private:
    // The tracks keep playing while pictures are drawn and written, which on a busy machine can
    // take longer than a slot stays fresh: the relays' publish stamps are renewed, their spectra
    // stay as played.
    void keepRelaysFresh() const
    {
        const auto now = relay::steadyNowMs();

        for (int i = 0; i < relay::kSlotsPerGroup; ++i)
            if (auto& slot = block.slot (kGroup, i); slot.state.load() == relay::kSlotLive)
                relay::shared::store (slot.lastUpdateMs, now);
    }

    testsupport::TestBlock block{ "overlay" };
    std::unique_ptr<CalyxaAudioProcessor> hub;
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> relays;
    std::vector<testsignals::Source> sources;
};

// The bands drawn as clashing, by their left edge on a view 984 px wide.
std::set<int> clashingBands (MultiTrackOverlay& overlay)
{
    overlay.labelStyle = 0;
    const auto paint = viewtest::recordPaint (overlay, overlaytest::kWidth, overlaytest::kHeight);
    std::set<int> bands;
    for (const auto& column : paint->rectsIn (kClashColumn))
        bands.insert ((int) std::floor ((column.getCentreX()) * 26.0f / (float) overlaytest::kWidth));
    return bands;
}

juce::String themeFileName (int row)
{
    return juce::String (vorn::themes::kThemes[(size_t) row].name).toLowerCase().replaceCharacter (' ', '-');
}

// Both label styles under every theme; the read-out shows in the chips images, and the
// colour-blind word assist is on under CVD SAFE.
void writeSnapshots (const Session& session, MultiTrackOverlay& overlay, const juce::String& scenario)
{
    for (int row = 0; row < vorn::themes::kNumThemes; ++row)
    {
        session.load (overlay, row);
        overlay.cbAssist = row == 3;

        for (const int style : { 0, 1 })
        {
            overlay.labelStyle = style;
            overlay.hoverPos = style == 0 ? juce::Point<int> (700, 180) : juce::Point<int> (-1, -1);
            // Callouts settle over a few ticks; a first paint already puts them at their targets.
            for (int tick = 0; tick < 3; ++tick)
                viewtest::render (overlay, overlaytest::kWidth, overlaytest::kHeight);

            const auto image = viewtest::render (overlay, overlaytest::kWidth, overlaytest::kHeight);
            testsupport::writePng (image,
                                   testsupport::snapshotFile ("overlay-" + scenario + "-" +
                                                              (style == 0 ? "chips" : "callouts") + "-" +
                                                              themeFileName (row)));
        }
    }
    overlay.hoverPos = { -1, -1 };
}

// The band of the clash axis in which a frequency lies.
int bandOf (double hz)
{
    return (int) std::floor (std::log10 (hz / 20.0) / 3.0 * 26.0);
}

class OverlaySnapshot : public ::testing::Test
{
protected:
    OverlaySnapshot() { overlay.clashThreshDb = kThreshold; }

    MultiTrackOverlay overlay;
};
} // namespace

TEST_F (OverlaySnapshot, OneRelayBesideTheMainCurve)
{
    Session session (
        { { "Lead", mix ({ testsignals::sine (0.05, 1000.0, kRate), testsignals::sine (0.01, 250.0, kRate) }) } });
    session.play (1.5);
    writeSnapshots (session, overlay, "1-relay");

    session.load (overlay, 1);
    ASSERT_EQ (overlay.tracks.size(), 2u);
    EXPECT_EQ (overlay.tracks[1].name, "Lead");
    EXPECT_EQ (overlay.tracks[1].colour, juce::Colour (0xff00e5ff)) << "NEON's first track colour";
    EXPECT_TRUE (clashingBands (overlay).empty()) << "one relay never clashes";

    // Its callout points at its loudest partial, 1 kHz.
    overlay.labelStyle = 1;
    viewtest::recordPaint (overlay, overlaytest::kWidth, overlaytest::kHeight);
    EXPECT_NEAR (
        overlay.calloutAnchors.at (overlay.tracks[1].key).anchorT, spectrumscale::fractionOf (1000.0f), 1.0f / 95.0f);

    // The read-out at 1 kHz (no tilt there): -26 dBFS, 26 dB up, plus the power of the Hann
    // window's main lobe beside the centre bin (1.5 times): about 1.8 for the relay and for
    // Veltrix, which hears the same track.
    overlay.hoverPos = { spectrumscale::columnOf (1000.0f, 0.0f, (float) overlaytest::kWidth), 100 };
    const auto paint = viewtest::recordPaint (overlay, overlaytest::kWidth, overlaytest::kHeight);
    const double expected = 20.0 * std::log10 (0.05 * std::sqrt (1.5)) + 26.0;
    int rows = 0;
    for (const auto& t : paint->texts())
    {
        if (t.colour == juce::Colour (0xffe9b94d) && t.font.getHeight() == 9.5f)
        {
            EXPECT_NEAR (t.text.getDoubleValue(), expected, 0.6) << t.text;
            ++rows;
        }
    }
    EXPECT_EQ (rows, 2) << "MAIN and LEAD";
}

TEST_F (OverlaySnapshot, ThreeRelaysApartAndThreeThatClash)
{
    Session apart ({ { "Kick", testsignals::sine (0.1, 60.0, kRate) },
                     { "Vocal", bandNoise (3, 0.1f, 900.0, 2500.0) },
                     { "Hats", bandNoise (4, 0.02f, 9000.0, 18000.0) } });
    apart.play (1.5);
    writeSnapshots (apart, overlay, "3-relays");
    apart.load (overlay, 0);
    EXPECT_TRUE (clashingBands (overlay).empty()) << "three tracks in bands of their own";

    Session clashing ({ { "Kick", testsignals::sine (0.1, 60.0, kRate) },
                        { "Bass", mix ({ testsignals::sine (0.08, 65.0, kRate), bandNoise (5, 0.1f, 40.0, 200.0) }) },
                        { "Vocal", bandNoise (6, 0.1f, 900.0, 2500.0) } });
    clashing.play (1.5);
    writeSnapshots (clashing, overlay, "3-relays-clash");
    clashing.load (overlay, 0);
    const auto bands = clashingBands (overlay);
    ASSERT_FALSE (bands.empty()) << "kick and bass meet in the low end";
    for (const int b : bands)
        EXPECT_LT (b, bandOf (300.0)) << "only the low end clashes";
}

TEST_F (OverlaySnapshot, EightRelaysOneHidden)
{
    Session session ({
        { "Kick", mix ({ testsignals::sine (0.12, 55.0, kRate), bandNoise (11, 0.02f, 2000.0, 5000.0) }) },
        { "Bass", mix ({ testsignals::sine (0.08, 82.4, kRate), bandNoise (12, 0.08f, 40.0, 300.0) }) },
        { "Snare", bandNoise (13, 0.12f, 180.0, 4000.0) },
        { "Hats", bandNoise (14, 0.02f, 7000.0, 18000.0) },
        { "Keys",
          mix ({ testsignals::sine (0.04, 261.6, kRate),
                 testsignals::sine (0.04, 329.6, kRate),
                 testsignals::sine (0.04, 392.0, kRate) }) },
        { "Pad", bandNoise (15, 0.08f, 300.0, 1500.0) },
        { "Lead Vocal", bandNoise (16, 0.1f, 1000.0, 4000.0) },
        { "Guitar", mix ({ testsignals::sine (0.05, 440.0, kRate), testsignals::sine (0.03, 880.0, kRate) }) },
    });
    session.play (1.5);

    // The user hid the pad earlier; its key survives the reloads.
    session.load (overlay, 0);
    ASSERT_EQ (overlay.tracks.size(), 9u);
    overlay.hiddenKeys.insert (overlay.tracks[6].key);
    writeSnapshots (session, overlay, "8-relays");

    session.load (overlay, 0);
    EXPECT_FALSE (overlay.tracks[6].visible);
    EXPECT_EQ (overlay.relayTrackCount, 8u);
    const auto bands = clashingBands (overlay);
    ASSERT_FALSE (bands.empty());
    EXPECT_LT (*bands.begin(), bandOf (150.0)) << "kick and bass";
    EXPECT_EQ (overlay.hitZones.size(), 9u) << "a chip for the main curve and each relay";
}
