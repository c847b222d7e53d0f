// Veltrix's LV2 bundle in a host that is not JUCE's: Debian's jalv.gtk3 finds the bundle's UI and
// shows the editor in its window. Skipped where jalv.gtk3, jackd or openbox is not installed.
// Needs a display.
#include "JalvSession.h"

#include "kit/Palette.h"
#include "tests/support/SnapshotPng.h"

#include <gtest/gtest.h>

namespace
{
const juce::Point<int> kVeltrixSize{ 1040, 680 };
const juce::Point<int> kPlot{ 500, 300 };

// Painted whole: the background in the corner and the spectrum's plot in the middle, which the
// editor paints last.
bool drawnWhole (const juce::Image& editor)
{
    return editor.getPixelAt (2, 2) == vorn::palette::kBackground &&
           editor.getPixelAt (kPlot.x, kPlot.y) == vorn::palette::kPlot;
}
} // namespace

TEST (JalvHost, ShowsVeltrixsEditorFromItsLv2Bundle)
{
    if (const auto missing = hosttest::JalvSession::missingPrograms(); missing.isNotEmpty())
        GTEST_SKIP() << "missing: " << missing << " (Debian: apt-get install jalv jackd2 openbox)";

    hosttest::JalvSession jalv (VELTRIX_LV2_BUNDLE, VELTRIX_LV2_URI, kVeltrixSize);
    const auto editor = jalv.showEditor (drawnWhole);

    ASSERT_TRUE (editor.isValid()) << "no 1040 x 680 editor showed in jalv's window";
    EXPECT_EQ (editor.getPixelAt (2, 2), vorn::palette::kBackground);
    EXPECT_EQ (editor.getPixelAt (kPlot.x, kPlot.y), vorn::palette::kPlot) << "the spectrum's plot";

    testsupport::writePng (editor, testsupport::snapshotFile ("veltrix-editor-jalv"));
}
