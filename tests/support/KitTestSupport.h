#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kittest
{
// A software renderer that also notes every colour a drawing sets, in order, so that tests can
// check the exact colours and alphas a drawing uses without decoding anti-aliased pixels.
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit RecordingContext (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

    void setFill (const juce::FillType& fill) override
    {
        if (fill.isColour())
            colours.push_back (fill.colour);

        juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    std::vector<juce::Colour> colours;
};

// A transparent ARGB image to draw into.
inline juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

// Runs `draw` on a fresh transparent image and returns the colours it set.
template <typename DrawFn> std::vector<juce::Colour> coloursUsedBy (int width, int height, DrawFn&& draw)
{
    auto image = blankImage (width, height);
    RecordingContext context (image);
    juce::Graphics g (context);
    draw (g);
    return context.colours;
}

inline std::vector<juce::uint32> argbOf (const std::vector<juce::Colour>& colours)
{
    std::vector<juce::uint32> values;
    for (const auto& c : colours)
        values.push_back (c.getARGB());
    return values;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// The summed alpha of the pixels that overlap `area`: zero exactly when nothing was drawn there.
inline int alphaIn (const juce::Image& image, juce::Rectangle<float> area)
{
    const auto pixels = area.getSmallestIntegerContainer().getIntersection (image.getBounds());
    int sum = 0;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            sum += image.getPixelAt (x, y).getAlpha();

    return sum;
}
} // namespace kittest
