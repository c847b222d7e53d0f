#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace testsupport
{
// Notes every area a component asks to have repainted (its own and its children's), instead of
// passing it on to a window.
class RepaintSpy : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        wholeComponent = true;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return false;
    }
    void releaseResources() override {}

    void clear()
    {
        areas.clear();
        wholeComponent = false;
    }

    bool asked (const juce::Rectangle<int>& area) const
    {
        return std::find (areas.begin(), areas.end(), area) != areas.end();
    }

    std::vector<juce::Rectangle<int>> areas;
    bool wholeComponent = false;
};
} // namespace testsupport
