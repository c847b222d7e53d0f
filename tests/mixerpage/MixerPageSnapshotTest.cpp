// The whole editor on the auto-mixer page, as a session with six relays shows it, in AUTO and
// in MANUAL mode: written to editor-automixer-<mode>.png in the build folder for a person to
// look at.
#include "MixerPageFixture.h"

#include "tests/views/ViewRender.h"

#include <cmath>

using editortest::click;
using mixerpagetest::MixerPageFixture;

namespace
{
struct Relay
{
    const char* name;
    float lufs, gainDb;
    double lowHz, highHz; // where its energy lies
    float magnitude;
};

const Relay kSession[] = {
    { "Kick", -8.5f, 0.0f, 40.0, 120.0, 0.2f },          { "808 Sub", -10.0f, 0.0f, 30.0, 100.0, 0.15f },
    { "Snare", -14.0f, 1.5f, 180.0, 5000.0, 0.02f },     { "HiHat", -22.0f, 0.0f, 6000.0, 15000.0, 0.01f },
    { "Lead Vox", -12.5f, -2.0f, 200.0, 4000.0, 0.04f }, { "Pad", -18.0f, 0.0f, 150.0, 3000.0, 0.01f },
};

// Pixels of `area` that differ between two pictures.
int differences (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

class MixerSnapshot : public MixerPageFixture
{
protected:
    void fillSession()
    {
        for (int i = 0; i < (int) std::size (kSession); ++i)
        {
            const auto& r = kSession[i];
            auto& s = liveSlot (0, i, (std::uint32_t) (100 + i), r.name, 1.0e-5f);
            s.shortTermLufs = r.lufs;
            s.targetGainDb = r.gainDb;

            for (int k = 1; k < relay::kSpectrumBins; ++k)
            {
                const double hz = k * 48000.0 / 4096.0;

                if (hz >= r.lowHz && hz <= r.highHz)
                    s.spectrum[k] = r.magnitude;
            }
        }
    }

    juce::Image picture() const { return editor->createComponentSnapshot (editor->getLocalBounds()); }
};
} // namespace

TEST_F (MixerSnapshot, AutoAndManualModes)
{
    auto& e = openPage();
    fillSession();
    processor->shortTermLufs = -11.0f;
    processor->selectedGenre = 0;
    click (e.autoMixButton);
    e.mixerView.onToggleLock (105); // the pad sits out of Apply
    tick (3);
    ASSERT_EQ (e.mixerView.rows.size(), std::size (kSession));

    const auto autoMode = picture();
    testsupport::writePng (autoMode, testsupport::snapshotFile ("editor-automixer-auto"));

    click (e.manualModeButton);
    tick (3);
    const auto manualMode = picture();
    testsupport::writePng (manualMode, testsupport::snapshotFile ("editor-automixer-manual"));

    // The AUTO controls are drawn in one and gone in the other; the view below changed too.
    for (auto* c :
         std::initializer_list<juce::Component*>{ &e.genreBox, &e.autoMixButton, &e.applyButton, &e.resetButton })
        EXPECT_GT (differences (autoMode, manualMode, c->getBounds()), c->getWidth() * 2) << c->getBounds().toString();

    EXPECT_GT (differences (autoMode, manualMode, e.mixerView.getBounds()), 10000);
    EXPECT_EQ (differences (autoMode, manualMode, { 0, 0, e.getWidth(), 60 }), 0) << "the header stays";
}
