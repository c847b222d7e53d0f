// The logo and the ring artwork: the logo against its glyphs moved by the wobble formula, the
// rings' alphas and colours, and the blur against a plain 7 x 7 convolution worked out here.
#include "editor/EditorArtwork.h"

#include "kit/Fonts.h"
#include "kit/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The blur's weights by definition: exp(-0.08 (dx^2 + dy^2)), scaled to sum to 1.
double blurWeight (int dx, int dy)
{
    double sum = 0.0;

    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
            sum += std::exp (-0.08 * (x * x + y * y));

    if (std::abs (dx) > 3 || std::abs (dy) > 3)
        return 0.0;

    return std::exp (-0.08 * (dx * dx + dy * dy)) / sum;
}

juce::Image oneOpaqueDot (int size, juce::Point<int> at)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    image.setPixelAt (at.x, at.y, juce::Colours::white);
    return image;
}

int alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}
} // namespace

TEST (RingBlur, IsAPlainConvolutionThatSpreadsADotEvenly)
{
    // JUCE's kernel run with one image as source and destination reads pixels it has already
    // blurred; the rings are meant to be a true convolution of the drawn image.
    auto image = oneOpaqueDot (21, { 10, 10 });
    editorui::blurRings (image);

    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            EXPECT_NEAR (alphaAt (image, 10 + dx, 10 + dy), 255.0 * blurWeight (dx, dy), 0.51)
                << "offset " << dx << ", " << dy;

    EXPECT_EQ (alphaAt (image, 9, 10), alphaAt (image, 11, 10));
    EXPECT_EQ (alphaAt (image, 10, 8), alphaAt (image, 10, 12));
    EXPECT_EQ (alphaAt (image, 7, 7), alphaAt (image, 13, 13));
}

TEST (RingBlur, TreatsPixelsOutsideTheImageAsTransparent)
{
    auto image = oneOpaqueDot (8, { 0, 0 });
    editorui::blurRings (image);

    // Nothing is scaled up to make up for the missing neighbours.
    EXPECT_NEAR (alphaAt (image, 0, 0), 255.0 * blurWeight (0, 0), 0.51);
    EXPECT_NEAR (alphaAt (image, 3, 0), 255.0 * blurWeight (3, 0), 0.51);
    EXPECT_EQ (alphaAt (image, 4, 0), 0);
}

TEST (RingArtwork, NineRingsFadeOutwardsInThreeColours)
{
    const juce::uint8 alphas[] = { 255, 255, 255, 255, 252, 189, 126, 63, 0 };
    const juce::uint32 rgb[] = { 0xef45a0, 0x6f2eac, 0xba8323 };

    for (int ring = 1; ring <= 9; ++ring)
    {
        EXPECT_EQ (editorui::ringAlpha (ring), alphas[ring - 1]) << "ring " << ring;
        EXPECT_EQ (editorui::ringColour (ring).getARGB(), (juce::uint32) alphas[ring - 1] << 24 | rgb[(ring - 1) % 3])
            << "ring " << ring;
    }
}

TEST (RingArtwork, EachRingLiesOnItsNoisyRadius)
{
    const auto image = editorui::ringArtwork();
    ASSERT_EQ (image.getWidth(), 560);
    ASSERT_EQ (image.getHeight(), 560);
    ASSERT_EQ (image.getFormat(), juce::Image::ARGB);

    // At angle 0 ring i passes through radius i x 280 / 9 + 8.4 x the noise of seed i + 3 at 0;
    // 4.7 px either side of that is solid stroke, so the 7-px blur leaves it as drawn.
    for (int ring = 1; ring <= 8; ++ring)
    {
        const float radius = (float) ring * 280.0f / 9.0f + 8.4000006f * vorn::noiseHash (ring + 3, 0);
        const int x = (int) std::floor (280.0f + radius);
        const auto pixel = image.getPixelAt (x, 280);
        const auto expected = editorui::ringColour (ring);
        SCOPED_TRACE ("ring " + std::to_string (ring) + " at x " + std::to_string (x));

        EXPECT_NEAR (pixel.getAlpha(), expected.getAlpha(), 2);
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 4);
        EXPECT_NEAR (pixel.getGreen(), expected.getGreen(), 4);
        EXPECT_NEAR (pixel.getBlue(), expected.getBlue(), 4);
    }

    // Between the centre and ring 1, in the corners and beyond ring 8 nothing shows.
    EXPECT_EQ (image.getPixelAt (280, 280).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (557, 557).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (559, 280).getAlpha(), 0) << "ring 9 is invisible";
}

TEST (Logo, IsTheDisplayFaceLetteringStretchedPlacedAndWobbled)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (vorn::displayFont (38.0f, 0.03f), "VELTRIX", 0.0f, 0.0f, 1.0e10f, false);
    juce::Path letters;
    glyphs.createPath (letters);

    // Each point: x' = 1.14 x + 20, y' = y + 45, then both displacements from (x', y').
    const auto expectedPoint = [] (float x, float y)
    {
        const float px = 1.14f * x + 20.0f;
        const float py = y + 45.0f;
        return juce::Point<float> (px + 2.2f * std::sin (0.075f * py + 0.012f * px + 9.0f),
                                   py + 1.6f * std::sin (0.04f * px + 0.02f * py + 6.3f));
    };

    const auto logo = editorui::logoOutline();
    EXPECT_TRUE (logo.isUsingNonZeroWinding());

    juce::Path::Iterator source (letters);
    juce::Path::Iterator wobbled (logo);
    int elements = 0;

    while (source.next())
    {
        ASSERT_TRUE (wobbled.next()) << "element " << elements;
        ASSERT_EQ (wobbled.elementType, source.elementType) << "element " << elements;

        const auto check = [&] (float sx, float sy, float wx, float wy)
        {
            const auto p = expectedPoint (sx, sy);
            EXPECT_NEAR (wx, p.x, 2.0e-3f) << "element " << elements;
            EXPECT_NEAR (wy, p.y, 2.0e-3f) << "element " << elements;
        };

        switch (source.elementType)
        {
        case juce::Path::Iterator::cubicTo:
            check (source.x3, source.y3, wobbled.x3, wobbled.y3);
            [[fallthrough]];
        case juce::Path::Iterator::quadraticTo:
            check (source.x2, source.y2, wobbled.x2, wobbled.y2);
            [[fallthrough]];
        case juce::Path::Iterator::startNewSubPath:
        case juce::Path::Iterator::lineTo:
            check (source.x1, source.y1, wobbled.x1, wobbled.y1);
            break;
        case juce::Path::Iterator::closePath:
            break;
        }

        ++elements;
    }

    EXPECT_FALSE (wobbled.next()) << "no extra elements";
    EXPECT_GT (elements, 7 * 4) << "seven letters' outlines";
}
