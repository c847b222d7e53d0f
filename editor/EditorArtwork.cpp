#include "EditorArtwork.h"

#include "kit/Fonts.h"
#include "kit/Lettering.h"
#include "kit/Noise.h"
#include "kit/Wobble.h"

#include <cmath>

namespace editorui
{
namespace
{
    // Logo: Anton 38 px, stretched 14 % and set at (20, 45), then wobbled.
    const juce::String kLogoText{ "VELTRIX" };
    constexpr float kLogoHeight = 38.0f;
    constexpr float kLogoKerning = 0.03f;
    constexpr float kLogoStretch = 1.14f;
    constexpr float kLogoX = 20.0f;
    constexpr float kLogoBaseline = 45.0f;
    constexpr float kLogoPhase = 9.0f;
    constexpr float kLogoWobbleX = 2.2f;
    constexpr float kLogoWobbleY = 1.6f;

    // Rings: nine, evenly spaced out to the image's edge, their outlines wandering with noise.
    constexpr float kRingCentre = kRingImageSize / 2;
    constexpr float kFadeStart = 0.45f; // rings further out than 1 - this fraction fade
    constexpr int kOutlinePoints = 96;
    constexpr float kNoiseStep = 0.35f;
    constexpr float kNoiseDepth = 8.4000006f;
    constexpr int kNoiseSeedOffset = 3;
    constexpr float kStrokeWidth = 9.333334f;
    const juce::uint32 kRingRgb[] = { 0xef45a0, 0x6f2eac, 0xba8323 };

    // Blur: 7 x 7 weights exp(-0.08 (dx^2 + dy^2)) that sum to 1.
    constexpr int kBlurSize = 7;
    constexpr double kBlurFalloff = 0.08;

    float ringRadius (int ring)
    {
        return (float) ring * kRingCentre / (float) kRingCount;
    }

    juce::Path ringOutline (int ring)
    {
        constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
        const float radius = ringRadius (ring);
        const auto pointAt = [&] (int k)
        {
            const float angle = kTwoPi * (float) k / (float) kOutlinePoints;
            const float r = radius + kNoiseDepth * vorn::valueNoise (ring + kNoiseSeedOffset, kNoiseStep * (float) k);
            return juce::Point<float> (kRingCentre + r * std::cos (angle), kRingCentre + r * std::sin (angle));
        };

        juce::Path outline;
        const auto first = pointAt (0);
        outline.startNewSubPath (first);

        for (int k = 1; k < kOutlinePoints; ++k)
            outline.lineTo (pointAt (k));

        outline.lineTo (first); // the last point repeats the first exactly
        outline.closeSubPath();
        return outline;
    }

    void setRingBlurWeights (juce::ImageConvolutionKernel& kernel)
    {
        constexpr int kHalf = kBlurSize / 2;

        for (int dy = -kHalf; dy <= kHalf; ++dy)
            for (int dx = -kHalf; dx <= kHalf; ++dx)
                kernel.setKernelValue (dx + kHalf, dy + kHalf, (float) std::exp (-kBlurFalloff * (dx * dx + dy * dy)));

        kernel.setOverallSum (1.0f);
    }
} // namespace

juce::Path logoOutline()
{
    const auto letters = vorn::letteringOutline (
        vorn::displayFont (kLogoHeight, kLogoKerning), kLogoText, kLogoStretch, { kLogoX, kLogoBaseline });
    return vorn::wobblePath (letters, kLogoPhase, kLogoWobbleX, kLogoWobbleY);
}

juce::uint8 ringAlpha (int ring)
{
    const float fade = (1.0f - ringRadius (ring) / kRingCentre) / kFadeStart;

    if (fade <= 0.0f)
        return 0;

    if (fade >= 1.0f)
        return 255;

    return (juce::uint8) std::lround (fade * 255.0f);
}

juce::Colour ringColour (int ring)
{
    const auto rgb = kRingRgb[(ring - 1) % 3];
    return juce::Colour ((juce::uint32) ringAlpha (ring) << 24 | rgb);
}

juce::Image ringArtwork()
{
    juce::Image image (juce::Image::ARGB, kRingImageSize, kRingImageSize, true);
    {
        juce::Graphics g (image);
        const juce::PathStrokeType stroke (kStrokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

        for (int ring = 1; ring <= kRingCount; ++ring)
        {
            g.setColour (ringColour (ring));
            g.strokePath (ringOutline (ring), stroke);
        }
    }

    blurRings (image);
    return image;
}

// JUCE's kernel, given one image as both source and destination, reads neighbours it has
// already overwritten: the blur would smear down and to the right. A copy keeps it a true
// convolution.
void blurRings (juce::Image& image)
{
    juce::ImageConvolutionKernel kernel (kBlurSize);
    setRingBlurWeights (kernel);
    const auto source = image.createCopy();
    kernel.applyToImage (image, source, image.getBounds());
}
} // namespace editorui
