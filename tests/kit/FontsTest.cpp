/*
 * Checks the kit's fonts from the embedded bytes up to the finished font objects. The resource
 * table is the shared reference: the first test compares it with the embedded data and the files
 * on disk, the second measures the kit's fonts against fonts built straight from its bytes. The
 * others pin down that typefaces are shared between sizes, how height and kerning arguments are
 * treated, and that a face survives being copied into a label.
 */
#include "kit/Fonts.h"

#include "KitFontData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct Resource
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
};

// The order matters: the first test matches row i with entry i of the embedded list, and the face
// test picks its source by index, 0 and 1 for the mono faces, 2 for display and 3 for hints.
const Resource kResources[] = {
    { "SpaceMonoRegular_ttf",
      "SpaceMono-Regular.ttf",
      BinaryData::SpaceMonoRegular_ttf,
      BinaryData::SpaceMonoRegular_ttfSize },
    { "SpaceMonoBold_ttf", "SpaceMono-Bold.ttf", BinaryData::SpaceMonoBold_ttf, BinaryData::SpaceMonoBold_ttfSize },
    { "AntonRegular_ttf", "Anton-Regular.ttf", BinaryData::AntonRegular_ttf, BinaryData::AntonRegular_ttfSize },
    { "BarlowCondensedItalic_ttf",
      "BarlowCondensed-Italic.ttf",
      BinaryData::BarlowCondensedItalic_ttf,
      BinaryData::BarlowCondensedItalic_ttfSize },
};

// Builds the typeface from memory, with no lookup by name, so an installed font of the same family
// cannot stand in for it.
juce::Font fontFromResource (const char* data, int size, float height)
{
    juce::Font f (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
    f.setHeight (height);
    return f;
}
} // namespace

TEST (FontResources, EmbedTheFetchedFilesInOrder)
{
    // Fatal on a mismatch, because the loop below indexes exactly four entries.
    ASSERT_EQ (BinaryData::namedResourceListSize, 4);

    for (int i = 0; i < 4; ++i)
    {
        const auto& r = kResources[i];
        EXPECT_STREQ (BinaryData::namedResourceList[i], r.name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], r.fileName);

        int size = 0;
        // Both sides are char pointers, so this compares addresses: the lookup must return the
        // very array in the table, not an equal copy.
        EXPECT_EQ (BinaryData::getNamedResource (r.name, size), r.data);
        EXPECT_EQ (size, r.size);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.name), r.fileName);

        juce::MemoryBlock onDisk;
        // Without the file the comparisons below would mean nothing, so a failed load ends the
        // test.
        ASSERT_TRUE (juce::File (KIT_FONT_DIR).getChildFile (r.fileName).loadFileAsData (onDisk)) << r.fileName;
        EXPECT_EQ ((int) onDisk.getSize(), r.size) << r.fileName;
        EXPECT_EQ (onDisk, juce::MemoryBlock (r.data, (size_t) r.size)) << r.fileName;
    }
}

TEST (Fonts, FacesAreTheEmbeddedOnes)
{
    struct Case
    {
        juce::Font font;
        const char* family;
        const char* style;
        const Resource& source;
    };
    const Case cases[] = {
        { vorn::monoFont (10.0f, 0.0f, false), "Space Mono", "Regular", kResources[0] },
        { vorn::monoFont (10.0f, 0.0f, true), "Space Mono", "Bold", kResources[1] },
        { vorn::displayFont (22.0f, 0.03f), "Anton", "Regular", kResources[2] },
        { vorn::hintFont (13.5f), "Barlow Condensed", "Italic", kResources[3] },
    };
    const juce::String sample ("Loudness -14.2 LUFS @ 1 kHz");

    for (const auto& c : cases)
    {
        // Fatal, since the next line dereferences the pointer.
        ASSERT_NE (c.font.getTypefacePtr(), nullptr) << c.family;
        EXPECT_EQ (c.font.getTypefacePtr()->getName(), c.family);
        EXPECT_EQ (c.font.getTypefaceStyle(), c.style) << c.family;

        // Measured like a font made straight from the embedded bytes, whatever is installed.
        const auto reference = fontFromResource (c.source.data, c.source.size, c.font.getHeight());
        // Extra kerning widens every character and the reference has none, so it is taken off
        // first; otherwise the display font, made with 0.03, would measure wider than its own
        // source.
        EXPECT_FLOAT_EQ (c.font.withExtraKerningFactor (0.0f).getStringWidthFloat (sample),
                         reference.getStringWidthFloat (sample))
            << c.family << " " << c.style;
    }

    EXPECT_TRUE (vorn::monoFont (10.0f, 0.0f, true).isBold());
    EXPECT_FALSE (vorn::monoFont (10.0f, 0.0f, false).isBold());
    EXPECT_FLOAT_EQ (vorn::monoFont (12.0f, 0.0f, false).getStringWidthFloat ("iiii"),
                     vorn::monoFont (12.0f, 0.0f, false).getStringWidthFloat ("MMMM"))
        << "Space Mono is monospaced";
}

// Typeface pointers are compared, so equality means one shared object. Height and kerning belong
// to the font and must not lead to a second typeface; regular and bold must stay apart.
TEST (Fonts, EachFaceIsMadeOnce)
{
    const auto regular = vorn::monoFont (10.0f, 0.0f, false).getTypefacePtr();
    const auto bold = vorn::monoFont (10.0f, 0.0f, true).getTypefacePtr();

    EXPECT_NE (regular, bold);
    EXPECT_EQ (vorn::monoFont (31.0f, 0.5f, false).getTypefacePtr(), regular);
    EXPECT_EQ (vorn::monoFont (8.0f, 0.0f, true).getTypefacePtr(), bold);
    EXPECT_EQ (vorn::hintFont (9.0f).getTypefacePtr(), vorn::hintFont (40.0f).getTypefacePtr());
    EXPECT_EQ (vorn::displayFont (9.0f, 0.0f).getTypefacePtr(), vorn::displayFont (40.0f, 0.1f).getTypefacePtr());
}

TEST (Fonts, HeightAndKerningRule)
{
    // NaN is neither below nor above zero, so it needs a case of its own beside the negative one.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        juce::Font font;
        float height, kerning;
        const char* what;
    };
    // The kerning factor is a share of the font height: 0.14 at height 10 adds 1.4 units after
    // each character.
    const Case cases[] = {
        { vorn::monoFont (10.5f, 0.0f, false), 10.5f, 0.0f, "no extra kerning" },
        { vorn::monoFont (10.5f, -0.1f, false), 10.5f, 0.0f, "negative keeps the default" },
        { vorn::monoFont (10.5f, nan, false), 10.5f, 0.0f, "NaN keeps the default" },
        { vorn::monoFont (10.0f, 0.14f, true), 10.0f, 0.14f, "extra kerning" },
        { vorn::displayFont (22.0f, 0.03f), 22.0f, 0.03f, "display kerning" },
        { vorn::displayFont (22.0f, -1.0f), 22.0f, 0.0f, "display, negative" },
        { vorn::hintFont (13.5f), 13.5f, 0.0f, "hints have none" },
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height) << c.what;
        EXPECT_FLOAT_EQ (c.font.getExtraKerningFactor(), c.kerning) << c.what;
        EXPECT_FALSE (c.font.isUnderlined()) << c.what;
    }

    // Compares the fonts as a whole: a rejected kerning value must leave no trace.
    EXPECT_EQ (vorn::monoFont (10.5f, 0.0f, false), vorn::monoFont (10.5f, -0.1f, false));
}

TEST (Fonts, FaceSurvivesCopiesIntoLabels)
{
    const auto font = vorn::hintFont (13.5f);
    juce::Label label;
    label.setFont (font);
    EXPECT_EQ (label.getFont().getTypefacePtr(), font.getTypefacePtr());
    EXPECT_EQ (label.getFont().getTypefaceStyle(), "Italic");
}
