/*
 * Holds reference colours in two tables: the named palette, where each row pairs a kit colour with
 * its expected value, and four themes of nine colours each. The palette rows take their values
 * from the designcolour constants, while the themes spell theirs out.
 */
#pragma once

#include "kit/Palette.h"

#include <juce_graphics/juce_graphics.h>

// The colours as the design gives them, typed in from it: tests compare the kit's colours and
// what it draws with these values, never with the kit's own tables.
// The palette's colours by name.
namespace designcolour
{
// Values are 0xAARRGGBB and all opaque: kGold is alpha ff, red e9, green b9, blue 4d.
constexpr juce::uint32 kBackground = 0xff180d17;
constexpr juce::uint32 kPanel = 0xff241a23;
constexpr juce::uint32 kDeep = 0xff0f070e;
constexpr juce::uint32 kPlot = 0xff120e14;
constexpr juce::uint32 kOutline = 0xff31242f;
constexpr juce::uint32 kOffWhite = 0xfff7f3eb;
constexpr juce::uint32 kGrey = 0xffb0a3ad;
constexpr juce::uint32 kDim = 0xff8a7a86;
constexpr juce::uint32 kMuted = 0xff6e5f6b;
constexpr juce::uint32 kGold = 0xffe9b94d;
constexpr juce::uint32 kPink = 0xffef45a0;
constexpr juce::uint32 kOrange = 0xfff5793a;
constexpr juce::uint32 kMagenta = 0xffca2986;
} // namespace designcolour

namespace kittest
{
struct ExpectedTheme
{
    const char* name;
    juce::uint32 colours[9]; // main curve, then tracks 1 to 8
};

// Track n is colours[n], as the main curve takes index 0: track 1 of TIE-DYE is 0xffe9b94d. A row
// with fewer than nine values would still compile and leave the rest 0, which is transparent
// black.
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
    // Refers to the kit's own object, so the colour is read when a test looks at it and not when
    // this table is initialised.
    const juce::Colour& colour;
    juce::uint32 argb;
};

// The rows are written by hand: a colour new to the palette is covered by this table only once it
// has a row here.
inline const ExpectedPaletteColour kExpectedPalette[] = {
    { "kBackground", vorn::palette::kBackground, designcolour::kBackground },
    { "kPanel", vorn::palette::kPanel, designcolour::kPanel },
    { "kDeep", vorn::palette::kDeep, designcolour::kDeep },
    { "kPlot", vorn::palette::kPlot, designcolour::kPlot },
    { "kOutline", vorn::palette::kOutline, designcolour::kOutline },
    { "kOffWhite", vorn::palette::kOffWhite, designcolour::kOffWhite },
    { "kGrey", vorn::palette::kGrey, designcolour::kGrey },
    { "kDim", vorn::palette::kDim, designcolour::kDim },
    { "kMuted", vorn::palette::kMuted, designcolour::kMuted },
    { "kGold", vorn::palette::kGold, designcolour::kGold },
    { "kPink", vorn::palette::kPink, designcolour::kPink },
    { "kOrange", vorn::palette::kOrange, designcolour::kOrange },
    { "kMagenta", vorn::palette::kMagenta, designcolour::kMagenta },
};
} // namespace kittest
