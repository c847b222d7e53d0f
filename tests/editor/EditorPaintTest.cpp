// What the editor draws itself: tabs and their colours, the rings behind the pages, the
// settings page's swatches and about line, the single-HUD separators; and snapshots of every
// page, fed as a playing session would feed them, written as PNGs for a person to look at.
#include "EditorFixture.h"

#include "editor/EditorText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Themes.h"
#include "tests/support/SnapshotPng.h"
#include "tests/views/PaintRecorder.h"

#include <cmath>

using editortest::EditorFixture;

namespace
{
// Two ways of looking at a paint are used here. record() lists the draw calls, which suits exact
// text, fonts, colours and rectangles; snapshot() renders real pixels, which suits blending and
// what lies over what. Settings written to the processor before open() are there from the first
// layout, while later ones reach the views through a tick or a page switch. The last test feeds a
// session, walks the pages at two sizes and writes one PNG for each.
class EditorPaint : public EditorFixture
{
protected:
    // Drawn at scale 1, so a pixel in the image has the same coordinates as in the editor.
    juce::Image snapshot() const { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    // A session in full swing: music on the input, three relays in the viewed group.
    void feedASession() const
    {
        auto& p = *processor;
        p.currentSampleRate = 48000.0;

        for (int k = 0; k < 2048; ++k)
        {
            const float tone = k >= 40 && k <= 44 ? 0.05f : 0.0f;
            // A tone in bins 40 to 44 over a floor that falls as 1/k: bin 42 gets 0.05 + 0.003 /
            // 42, about 0.05007. jmax keeps bin 0 from dividing by zero, so it gets the same floor
            // as bin 1.
            p.publishedSpectrum[k] = tone + 0.003f / (float) juce::jmax (1, k);
        }

        for (int i = 0; i < 1024; ++i)
        {
            const float phase = juce::MathConstants<float>::twoPi * (float) i / 97.0f;
            p.gonioLeft[i] = 0.6f * std::sin (phase);
            // Same frequency as the left channel but quieter and 0.5 radians apart, so the pair
            // traces an open, tilted ellipse and not a straight line.
            p.gonioRight[i] = 0.45f * std::sin (phase + 0.5f);
        }

        p.signalPresent = true;
        p.lastActiveMs = relay::steadyNowMs();
        p.stereoWidth = 0.42f;
        p.stereoBalance = -0.06f;
        p.stereoCorrelation = 0.71f;
        p.peakLeft = 0.7f;
        p.peakRight = 0.55f;
        p.rmsLeft = 0.2f;
        p.rmsRight = 0.17f;
        p.momentaryLufs = -11.2f;
        p.shortTermLufs = -12.4f;
        p.integratedLufs = -13.1f;
        p.loudnessRange = 5.6f;
        p.truePeakMaxDb = -0.8f;
        p.selectedRelay = kSessionGroup;

        {
            // The name is the one value here written under the state lock. The block ends the lock
            // before the slots are filled.
            const juce::ScopedLock lock (p.stateLock);
            p.relayNames[kSessionGroup] = "Rhythm";
        }

        // Slots 0, 2 and 5 leave gaps on purpose useful to the overlay, which has to find live
        // slots that are not next to each other.
        shapeRelay (liveSlot (kSessionGroup, 0, 11, "Kick"), 8, 0.03f);
        shapeRelay (liveSlot (kSessionGroup, 2, 12, "Bass"), 14, 0.02f);
        shapeRelay (liveSlot (kSessionGroup, 5, 13, "Lead Vox"), 120, 0.004f);
    }

    // The session goes on playing while pages are drawn and written, which on a busy machine
    // can take longer than a signal or a relay's slot stays fresh.
    void keepSessionPlaying() const
    {
        processor->lastActiveMs = relay::steadyNowMs();
        playing.stamp();
    }

    static constexpr int kSessionGroup = 2;

    static void shapeRelay (relay::RelaySlot& slot, int peakBin, float peak)
    {
        for (int k = 0; k < 2048; ++k)
        {
            // Distance from the peak in octaves, so the hump is symmetric on a logarithmic axis.
            // With peakBin 8 and peak 0.03, bin 8 gives 0.03005, while bins 4 and 16 are one
            // octave off and give 0.03 * exp(-2) + 0.00005, about 0.0041. Bin 0 counts as bin 1,
            // as log2 of 0 is not finite.
            const float octaves = std::log2 ((float) juce::jmax (1, k) / (float) peakBin);
            slot.spectrum[k] = peak * std::exp (-octaves * octaves * 2.0f) + 0.00005f;
        }
    }
};

juce::Image solidImage (int size, juce::Colour colour)
{
    // The false leaves the pixels uninitialised, so the clear below has to cover the whole image.
    juce::Image image (juce::Image::ARGB, size, size, false);
    image.clear (image.getBounds(), colour);
    return image;
}

// Opaque `below` with `above` over it at `opacity`.
juce::Colour blended (juce::Colour below, juce::Colour above, float opacity)
{
    return below.interpolatedWith (above, opacity);
}

// Compares each channel on its own, to allow for rounding in the blend; alpha is not compared.
void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* where)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << where;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << where;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << where;
}
} // namespace

TEST_F (EditorPaint, TabsInTheirStatesWithTheActiveOneUnderlined)
{
    auto& e = open();
    e.setActiveTab (1);
    record();
    // Set by hand, without a mouse event, so that the second recording holds all three states in
    // one paint: tab 1 active, tab 3 hovered and tab 0 idle.
    e.hoveredTab = 3;
    const auto paint = record();

    const auto tabFont = vorn::monoFont (10.5f, 0.16f, true);
    const auto colourOf = [&] (const char* name)
    {
        const auto found = paint->findAll (name, tabFont);
        // A label that is missing or drawn twice comes back as transparent black, which matches
        // none of the expected colours.
        return found.size() == 1 ? found[0].colour : juce::Colours::transparentBlack;
    };

    EXPECT_EQ (colourOf ("MULTI-TRACK"), juce::Colour (0xfff7f3eb));
    // The active tab's colour at alpha 0xd9, which is 217 / 255 or about 85 %.
    EXPECT_EQ (colourOf ("SETTINGS"), juce::Colour (0xd9f7f3eb));
    EXPECT_EQ (colourOf ("SINGLE CHANNEL"), juce::Colour (0xffb0a3ad));
    EXPECT_TRUE (paint->findAll ("AUTO-MIXER", tabFont).empty());

    const auto& tab = e.tabRects[1];
    const auto underline = paint->rectsIn (vorn::palette::kGold);
    ASSERT_FALSE (underline.empty());
    // Inset by 8 on each side, hence 16 off the width: a tab 120 wide gets a line of 104. This
    // also has to be the first gold rectangle drawn.
    EXPECT_EQ (underline[0],
               juce::Rectangle<float> ((float) tab.getX() + 8.0f, 45.0f, (float) tab.getWidth() - 16.0f, 2.0f));
}

TEST_F (EditorPaint, RingsSitBehindThePagesAtOnePart)
{
    // A solid white ring image shows where the rings land, at 7.5 % over the background.
    auto& e = open();
    e.ringImage = solidImage (560, juce::Colours::white);
    const auto tinted = blended (vorn::palette::kBackground, juce::Colours::white, 0.075f);

    e.setActiveTab (3); // centred at (520, 79 + 601 / 2): the image spans x 240..799, y 99..658
    auto image = snapshot();
    // The sample point has to lie inside the image and clear of the panels, which would cover the
    // rings.
    expectColourNear (image.getPixelAt (520, 150), tinted, 1, "between the two top panels");
    // Inside the image's rows but past its last column, 799. Nothing is blended here, so the
    // colour must match exactly.
    EXPECT_EQ (image.getPixelAt (1035, 400), vorn::palette::kBackground) << "right of the image";
    EXPECT_EQ (image.getPixelAt (520, 95), vorn::palette::kBackground) << "above the image";

    // The row's centre is 420 + 242 / 2 = 541.
    e.setActiveTab (0); // centred on the stereo and dynamics row: y 541
    image = snapshot();
    expectColourNear (image.getPixelAt (521, 500), tinted, 1, "between the stereo and dynamics views");

    // The single-HUD layout has none: the pixel between its views is the separator alone.
    processor->singleHud = true;
    // The flag was written directly, without the toggle's handler, so a tick is needed to carry it
    // into the layout.
    tick();
    // Taken before the image is removed. If the rings were drawn in this layout, the same pixel
    // would change once they are gone.
    const auto withRings = snapshot().getPixelAt (520, 500);
    e.ringImage = {};
    EXPECT_EQ (withRings, snapshot().getPixelAt (520, 500));
    // The separator's alpha 0x1f is 31 / 255, about 12 %, laid over the plain background.
    expectColourNear (
        withRings, blended (vorn::palette::kBackground, juce::Colour (0xfff7f3eb), 0x1f / 255.0f), 1, "separator");
}

TEST_F (EditorPaint, SingleHudSeparatorsRunBetweenTheViews)
{
    // Set before open(), so the first layout is already the single-HUD one and no tick is needed.
    processor->singleHud = true;
    auto& e = open();
    const auto paint = record();
    const auto lines = paint->rectsIn (juce::Colour (0x1ff7f3eb));
    ASSERT_EQ (lines.size(), 2u);
    // Lies right under the spectrum view, which spans 79 to 79 + 332 = 411. The vertical line
    // starts at the same height and runs to 411 + 261 = 672, 8 short of the bottom edge.
    EXPECT_EQ (lines[0], juce::Rectangle<float> (0.0f, 411.0f, 1040.0f, 1.0f));
    EXPECT_EQ (lines[1], juce::Rectangle<float> (520.0f, 411.0f, 1.0f, 261.0f));

    for (const auto& path : paint->paths)
        EXPECT_NE (path.fill.colour, juce::Colour (0x8cef45a0)) << "no panel under-frames";

    EXPECT_TRUE (e.spectrumView.singleHud);
}

TEST_F (EditorPaint, SettingsPageSwatchesHintsAndAboutLine)
{
    processor->theme = 3; // CVD SAFE: a light main colour, dark and light tracks
    processor->currentSampleRate = 44100.0;
    auto& e = open();
    e.setActiveTab (3);
    const auto paint = record();

    const auto& theme = vorn::themes::kThemes[3];
    const auto swatchFont = vorn::monoFont (8.5f, 0.0f, true);
    const auto area = e.swatchArea;

    for (int k = 0; k <= 8; ++k)
    {
        // Swatches are 18 wide at a step of 22, so 4 pixels separate them: swatch 8 starts at 176
        // and ends at 194 from the area's left edge.
        const juce::Rectangle<float> swatch (
            (float) (area.getX() + 22 * k), (float) area.getY(), 18.0f, (float) area.getHeight());
        const auto filled = paint->rectsIn (theme.colours[k]);
        // Searches all rectangles of that colour, since others on the page may share it.
        EXPECT_NE (std::find (filled.begin(), filled.end(), swatch), filled.end()) << "swatch " << k;

        const auto label = paint->findAll (k == 0 ? "M" : juce::String (k), swatchFont);
        ASSERT_FALSE (label.empty()) << "label " << k;
        const auto c = theme.colours[k];
        // Weighted brightness against a limit of 0.55. White gives 1 and takes the dark label;
        // pure blue gives the root of 0.068, about 0.26, and takes the light one.
        const bool light =
            std::sqrt (0.241f * c.getFloatRed() * c.getFloatRed() + 0.691f * c.getFloatGreen() * c.getFloatGreen() +
                       0.068f * c.getFloatBlue() * c.getFloatBlue()) > 0.55f;
        EXPECT_EQ (label.back().colour, light ? juce::Colour (0xff0f070e) : juce::Colour (0xfff7f3eb)) << "label " << k;
    }

    // The wrapper type is undefined because no plug-in wrapper creates the processor in a test.
    const auto about = paint->findAll (editorui::aboutLine (juce::AudioProcessor::wrapperType_Undefined, 44100.0),
                                       vorn::monoFont (9.0f, 0.12f, false));
    ASSERT_EQ (about.size(), 1u);
    EXPECT_EQ (about[0].colour, vorn::palette::kGrey);
    // The rate is shown in whole kilohertz, 44100 as 44, and as a text of its own.
    EXPECT_TRUE (paint->findAll ("44 KHZ", vorn::monoFont (9.0f, 0.12f, false)).size() == 1);
}

TEST_F (EditorPaint, EveryPageAtBothEndsOfItsSizes)
{
    feedASession();
    auto& e = open();

    struct Page
    {
        const char* name;
        int tab;
        bool singleHud;
    };

    const Page pages[] = {
        { "single", 0, false }, { "single-hud", 0, true }, { "multitrack", 1, false }, { "settings", 3, false }
    };

    for (const auto size : { juce::Point<int> (1040, 680), juce::Point<int> (760, 460) })
    {
        e.setSize (size.x, size.y);

        for (const auto& page : pages)
        {
            SCOPED_TRACE (page.name);
            // Both settings are written before the tab is opened, so that the page takes them up
            // as it opens. The HUD flag is written for every page, which puts it back after
            // "single-hud".
            processor->singleHud = page.singleHud;
            processor->mainCurve = page.tab == 1;
            e.setActiveTab (page.tab);
            // Stamped anew for every page, right before the ticks that read it: drawing and
            // writing the previous image may have used up the time a signal counts as fresh.
            keepSessionPlaying();
            tick (12);

            const auto image = snapshot();
            EXPECT_EQ (image.getPixelAt (2, 2), vorn::palette::kBackground);
            testsupport::writePng (image,
                                   testsupport::snapshotFile (juce::String ("editor-") + page.name + "-" +
                                                              juce::String (size.x) + "x" + juce::String (size.y)));
        }
    }

    // Three relays and the main curve. The last page, settings, had mainCurve off, yet the overlay
    // keeps the tracks it loaded on its own page.
    EXPECT_EQ (e.multiTrackView.tracks.size(), 4u);
}
