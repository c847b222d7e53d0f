#pragma once

#include <juce_core/juce_core.h>

namespace automix
{
// A vertical span of a view that is cut into bands from its top and from its bottom. Each
// band (and each gap) is as tall as asked or as what remains, whichever is less.
class BandStack
{
public:
    struct Band
    {
        int y;
        int height;
        int bottom() const noexcept { return y + height; }
    };

    BandStack (int top, int height) noexcept : first (top), end (top + juce::jmax (0, height)) {}

    Band takeTop (int wanted) noexcept
    {
        const Band band{ first, juce::jlimit (0, remaining(), wanted) };
        first += band.height;
        return band;
    }

    Band takeBottom (int wanted) noexcept
    {
        const int height = juce::jlimit (0, remaining(), wanted);
        end -= height;
        return { end, height };
    }

    int top() const noexcept { return first; }
    int remaining() const noexcept { return end - first; }

private:
    int first;
    int end;
};
} // namespace automix
