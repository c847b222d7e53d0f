#pragma once

#include "kit/Palette.h"

#include <juce_graphics/juce_graphics.h>

// The colours as the design gives them, typed in from it: tests compare the kit's colours and
// what it draws with these values, never with the kit's own tables.
namespace kittest
{
struct ExpectedTheme
{
    const char* name;
    juce::uint32 colours[9]; // main curve, then tracks 1 to 8
};

inline constexpr ExpectedTheme kExpectedThemes[] = {
    { "TIE-DYE",
      { 0xffef45a0, 0xffe9b94d, 0xffaa77d9, 0xfff5793a, 0xff6f2eac, 0xfff7f3eb, 0xffca2986, 0xffb0a3ad, 0xffba8323 } },
    { "NEON",
      { 0xffff2d95, 0xff00e5ff, 0xffc6ff00, 0xffff9100, 0xff7c4dff, 0xff00ffa3, 0xffffea00, 0xffff5252, 0xffefeae2 } },
    { "SUNSET",
      { 0xffe0533d, 0xfff2a65a, 0xffd4b896, 0xffc96e8c, 0xff8c5a9e, 0xffe8d26a, 0xffb4552d, 0xff9c8b77, 0xffefeae2 } },
    { "CVD SAFE",
      { 0xfff7f3eb, 0xffe69f00, 0xff56b4e9, 0xff009e73, 0xfff0e442, 0xff0072b2, 0xffd55e00, 0xffcc79a7, 0xffb0a3ad } },
};

struct ExpectedPaletteColour
{
    const char* name;
    const juce::Colour& colour;
    juce::uint32 argb;
};

inline const ExpectedPaletteColour kExpectedPalette[] = {
    { "kBackground", vorn::palette::kBackground, 0xff180d17 },
    { "kPanel", vorn::palette::kPanel, 0xff241a23 },
    { "kDeep", vorn::palette::kDeep, 0xff0f070e },
    { "kPlot", vorn::palette::kPlot, 0xff120e14 },
    { "kOutline", vorn::palette::kOutline, 0xff31242f },
    { "kOffWhite", vorn::palette::kOffWhite, 0xfff7f3eb },
    { "kGrey", vorn::palette::kGrey, 0xffb0a3ad },
    { "kDim", vorn::palette::kDim, 0xff8a7a86 },
    { "kMuted", vorn::palette::kMuted, 0xff6e5f6b },
    { "kGold", vorn::palette::kGold, 0xffe9b94d },
    { "kPink", vorn::palette::kPink, 0xffef45a0 },
    { "kOrange", vorn::palette::kOrange, 0xfff5793a },
    { "kMagenta", vorn::palette::kMagenta, 0xffca2986 },
};
} // namespace kittest
