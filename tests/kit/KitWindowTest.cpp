// Tests that need a display: alert windows and keyboard focus live on the desktop. The program
// gets a display of its own (WINDOWS in tests/CMakeLists.txt, or scripts/with-display.sh).
#include "KitGallery.h"
#include "tests/support/ExpectedColours.h"
#include "tests/support/KitTestSupport.h"

#include "tests/support/DesktopWindow.h"
#include "tests/support/SnapshotPng.h"

#include "kit/LookAndFeelV2.h"
#include "kit/Palette.h"
#include "kit/Themes.h"

#include <gtest/gtest.h>

namespace
{
using kittest::argbOf;
using Colours = std::vector<juce::uint32>;
} // namespace

TEST (KitWindows, AlertBoxFrameRuleAndText)
{
    vorn::LookAndFeelV2 lnf;
    juce::AlertWindow alert ("RENAME", "Type a name.", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (&lnf);
    alert.setSize (360, 160);

    juce::AttributedString message;
    message.append ("Type a name.", lnf.getAlertWindowMessageFont(), vorn::palette::kOffWhite);
    juce::TextLayout layout;
    layout.createLayout (message, 300.0f);

    auto image = kittest::blankImage (360, 160);
    // The recorder passes the drawing through to the image while it notes the colours, so one call
    // to drawAlertBox serves both the colour list and the pixel checks below.
    kittest::RecordingContext context (image);
    {
        juce::Graphics g (context);
        lnf.drawAlertBox (g, alert, { 20, 40, 300, 60 }, layout);
    }

    // Background, under-frame, panel fill, panel outline, gold rule, then the text.
    const auto used = argbOf (context.colours);
    // This has to stop the test on a short list: the next check builds a range up to begin() + 5,
    // which would run past the end.
    ASSERT_GE (used.size(), 6u);
    EXPECT_EQ (Colours (used.begin(), used.begin() + 5),
               (Colours{ 0xff180d17, 0x8cef45a0, 0xff241a23, 0x42f7f3eb, 0xb2e9b94d }));
    // The text colour is read from the back, not at a fixed index, so the number of entries the
    // text adds does not matter.
    EXPECT_EQ (used.back(), 0xfff7f3ebu);
    EXPECT_EQ (image.getPixelAt (1, 1), vorn::palette::kBackground);
    EXPECT_EQ (image.getPixelAt (180, 130), vorn::palette::kPanel);
    EXPECT_GT (kittest::alphaIn (image, { 180.0f, 6.0f, 1.0f, 4.0f }), 0) << "the rule near the top";

    alert.setLookAndFeel (nullptr);
}

TEST (KitWindows, ComboBoxFocusOutline)
{
    vorn::LookAndFeelV2 lnf;
    juce::Component window;
    juce::ComboBox box;
    juce::TextButton other ("other");

    // Like an editor, the window hands the keyboard on to its controls.
    window.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    window.setLookAndFeel (&lnf);
    window.setSize (300, 100);
    window.addAndMakeVisible (box);
    window.addAndMakeVisible (other);
    box.setBounds (10, 10, 140, 24);
    other.setBounds (160, 10, 100, 24);
    box.setWantsKeyboardFocus (true);
    other.setWantsKeyboardFocus (true);
    ASSERT_TRUE (testsupport::showWithKeyboardFocus (window));

    // Draws the box again with its current focus and gives back the second colour used, since the
    // background fill comes first. With fewer than two colours it gives 0, which matches neither
    // expectation, so the test fails instead of reading past the end.
    const auto outline = [&]
    {
        const auto used = kittest::coloursUsedBy (
            140, 24, [&] (juce::Graphics& g) { lnf.drawComboBox (g, 140, 24, false, 0, 0, 0, 0, box); });
        return used.size() > 1 ? used[1].getARGB() : 0u;
    };

    // The window holds the display's focus, so the keyboard moves between its controls at once.
    other.grabKeyboardFocus();
    // False asks about the button itself. The combo box is asked with true, which also counts a
    // child of it that took the keyboard.
    ASSERT_TRUE (other.hasKeyboardFocus (false));
    EXPECT_EQ (outline(), 0xff31242fu);

    box.grabKeyboardFocus();
    ASSERT_TRUE (box.hasKeyboardFocus (true));
    EXPECT_EQ (outline(), 0x99e9b94du) << "focused";

    window.removeFromDesktop();
    window.setLookAndFeel (nullptr);
}

TEST (KitWindows, GallerySheetIsWrittenForPeopleToLookAt)
{
    kittest::KitGallery gallery;
    // At scale 1.0 a pixel of the sheet is one unit of the gallery, so the centre of a swatch area
    // can be used directly as a pixel position.
    const auto sheet = gallery.createComponentSnapshot (gallery.getLocalBounds(), true, 1.0f);

    ASSERT_EQ (sheet.getWidth(), kittest::KitGallery::kWidth);
    EXPECT_EQ (sheet.getPixelAt (2, 2), vorn::palette::kBackground);

    // The inner loop runs up to and including kTrackColours, so a row has one swatch more than
    // that constant says.
    for (int row = 0; row < vorn::themes::kNumThemes; ++row)
        for (int entry = 0; entry <= vorn::themes::kTrackColours; ++entry)
            EXPECT_EQ (sheet.getPixelAt (kittest::KitGallery::swatchArea (row, entry).getCentreX(),
                                         kittest::KitGallery::swatchArea (row, entry).getCentreY()),
                       juce::Colour (kittest::kExpectedThemes[row].colours[entry]))
                << kittest::kExpectedThemes[row].name << " swatch " << entry;

    const auto file = testsupport::snapshotFile ("kit-gallery");
    testsupport::writePng (sheet, file);
    // A fatal failure inside a helper such as writePng leaves the helper but not this test, so it
    // is asked for here before the file is read back.
    ASSERT_FALSE (HasFatalFailure());

    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reread.isValid()) << file.getFullPathName();
    EXPECT_EQ (reread.getBounds(), sheet.getBounds());
}
