#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours the views draw with, as the ARGB values their definitions give, for tests to
// expect.
namespace viewtest
{
constexpr juce::uint32 kGrey = 0xffb0a3ad;
constexpr juce::uint32 kGold = 0xffe9b94d;
constexpr juce::uint32 kOrange = 0xfff5793a;
constexpr juce::uint32 kMagenta = 0xffca2986;
constexpr juce::uint32 kCream = 0xfff7f3eb;
constexpr juce::uint32 kPanelFill = 0xff241a23;
constexpr juce::uint32 kPlot = 0xff120e14;
constexpr juce::uint32 kHudPlot = 0xff180d17;
} // namespace viewtest
