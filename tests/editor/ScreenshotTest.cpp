// The Snap button's rules without a window: the scale chosen from (invented) displays, the file
// name, and a PNG write that never destroys the file it replaces, checked on small file systems
// of the test's own (the test runs in a mount namespace of its own, see the test main).
#include "editor/Screenshot.h"
#include "tests/editor/SmallFileSystem.h"

#include <gtest/gtest.h>

using editortest::SmallFileSystem;
using editorui::DisplayArea;
using editorui::screenshotScale;

TEST (ScreenshotScale, LargestOverlapWinsLaterOnATieLimitedToOneToFour)
{
    const juce::Rectangle<int> editor (100, 100, 1040, 680);
    // The two displays stand side by side and meet at x = 1920, so moving the editor along x
    // shifts its overlap from one to the other.
    const DisplayArea left{ { 0, 0, 1920, 1080 }, 1.0 };
    const DisplayArea right{ { 1920, 0, 2560, 1440 }, 2.0 };

    struct Case
    {
        const char* what;
        std::vector<DisplayArea> displays;
        juce::Rectangle<int> editor;
        float scale;
    };

    // At x = 1500 the editor covers 420 px of the left display's width and 620 of the right's. At
    // 1400 it covers 520 of each, and swapping the list swaps the winner, which shows that order
    // alone decides a tie. Off both displays each overlap is 0, which is a tie as well. NaN has
    // its own row because comparisons with it are false, so a careless clamp could let it through.
    const Case cases[] = {
        { "no display", {}, editor, 1.0f },
        { "one display at 2", { { { 0, 0, 1920, 1080 }, 2.0 } }, editor, 2.0f },
        { "one display at 1.5", { { { 0, 0, 1920, 1080 }, 1.5 } }, editor, 1.5f },
        { "mostly on the right", { left, right }, { 1500, 0, 1040, 680 }, 2.0f },
        { "mostly on the left", { left, right }, { 1000, 0, 1040, 680 }, 1.0f },
        { "half and half: the later one", { left, right }, { 1400, 0, 1040, 680 }, 2.0f },
        { "half and half, other order", { right, left }, { 1400, 0, 1040, 680 }, 1.0f },
        { "on no display: the later one", { left, right }, { -5000, -5000, 1040, 680 }, 2.0f },
        { "above 4", { { { 0, 0, 1920, 1080 }, 6.0 } }, editor, 4.0f },
        { "below 1", { { { 0, 0, 1920, 1080 }, 0.5 } }, editor, 1.0f },
        { "not a number", { { { 0, 0, 1920, 1080 }, std::nan ("") } }, editor, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (screenshotScale (c.displays, c.editor), c.scale) << c.what;
}

TEST (ScreenshotFileName, ProductDateAndTimeZeroPadded)
{
    const juce::Time morning (2024, 2, 5, 7, 8, 9, 0, true); // months count from 0: March
    EXPECT_EQ (editorui::screenshotFileName (morning), "Veltrix-20240305-070809.png");

    // The 999 ms must not round the second up: that would give the next minute's seconds or even
    // the next year's date.
    const juce::Time evening (1999, 11, 31, 23, 59, 58, 999, true);
    EXPECT_EQ (editorui::screenshotFileName (evening), "Veltrix-19991231-235958.png");
}

namespace
{
// An image that does not compress: a PNG of it is about as large as its pixels.
juce::Image noiseImage (int width, int height)
{
    // The image is not cleared on creation, because the loops below set each pixel.
    juce::Image image (juce::Image::ARGB, width, height, false);
    // A fixed seed gives the same pixels in each run. Full alpha keeps the colours exact, since
    // JUCE stores ARGB premultiplied and partial alpha would lose bits.
    juce::Random random (7);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    return image;
}

// Lists folders and hidden entries too, so a leftover temporary of either kind would show up.
// Sorting makes the result independent of directory order.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    names.sort (false);
    return names;
}

const juce::String kOriginal{ "the picture the user had" };
} // namespace

TEST (ScreenshotWrite, WritesANewFileAndReplacesAnOldOneWhole)
{
    const SmallFileSystem fs ("size=8m");
    // Has to stop the test: without the mount, the folder would lie on the ordinary temporary file
    // system and the size limit would not apply.
    ASSERT_TRUE (fs.mounted);
    const auto target = fs.folder.getChildFile ("Veltrix-20240305-070809.png");
    const auto image = noiseImage (64, 48);

    ASSERT_TRUE (editorui::writePngReplacing (target, image));
    auto read = juce::ImageFileFormat::loadFrom (target);
    ASSERT_TRUE (read.isValid());
    // Pixels can be compared exactly because PNG is lossless.
    EXPECT_EQ (read.getBounds(), image.getBounds());
    EXPECT_EQ (read.getPixelAt (10, 20), image.getPixelAt (10, 20));

    // Over an existing, longer file: nothing of the old bytes is left behind.
    ASSERT_TRUE (target.replaceWithText (kOriginal.paddedRight ('#', 100000)));
    ASSERT_TRUE (editorui::writePngReplacing (target, image));
    read = juce::ImageFileFormat::loadFrom (target);
    ASSERT_TRUE (read.isValid());
    // The last pixel of the last row, which a PNG cut short would not deliver.
    EXPECT_EQ (read.getPixelAt (63, 47), image.getPixelAt (63, 47));
    EXPECT_EQ (namesIn (fs.folder), juce::StringArray (target.getFileName())) << "no temporary file is left";
}

TEST (ScreenshotWrite, AFullDiskKeepsTheOriginalAndLeavesNoTemporaryFile)
{
    const SmallFileSystem fs ("size=64k");
    ASSERT_TRUE (fs.mounted);
    const auto target = fs.folder.getChildFile ("shot.png");
    ASSERT_TRUE (target.replaceWithText (kOriginal));

    // 400 * 300 random pixels need at least 360000 bytes even at 3 bytes each, against 65536 on
    // this file system, so the write runs out of space partway.
    EXPECT_FALSE (editorui::writePngReplacing (target, noiseImage (400, 300)));
    EXPECT_EQ (target.loadFileAsString(), kOriginal);
    EXPECT_EQ (namesIn (fs.folder), juce::StringArray (juce::String ("shot.png")));
}

TEST (ScreenshotWrite, AReadOnlyFolderKeepsTheOriginal)
{
    const SmallFileSystem fs ("size=1m");
    ASSERT_TRUE (fs.mounted);
    const auto existing = fs.folder.getChildFile ("shot.png");
    ASSERT_TRUE (existing.replaceWithText (kOriginal));
    // Comes after the original is written, since nothing can be created here afterwards.
    ASSERT_TRUE (fs.makeReadOnly());

    EXPECT_FALSE (editorui::writePngReplacing (existing, noiseImage (8, 8)));
    EXPECT_FALSE (editorui::writePngReplacing (fs.folder.getChildFile ("new.png"), noiseImage (8, 8)));
    EXPECT_EQ (existing.loadFileAsString(), kOriginal);
    EXPECT_EQ (namesIn (fs.folder), juce::StringArray (juce::String ("shot.png")));
}

TEST (ScreenshotWrite, AFolderThatIsGoneFails)
{
    // createTempFile only picks an unused name and creates nothing, so both parent folders of
    // x.png are absent.
    const auto gone = juce::File::createTempFile ("veltrix-no-folder").getChildFile ("deeper").getChildFile ("x.png");
    EXPECT_FALSE (editorui::writePngReplacing (gone, noiseImage (8, 8)));
    EXPECT_FALSE (gone.exists());
}
