/*
 * Holds the table of colour sets and picks a row from it by index. The table is built at start-up
 * from literals and from the palette's constants, which the include defines earlier in this unit,
 * so they are ready first. Each row lists the main curve's colour and then the eight tracks.
 */
#include "Themes.h"

#include "Palette.h"

namespace vorn::themes
{
namespace
{
    // The constructor from a number is explicit, so a bare literal in the table would not compile.
    juce::Colour argb (juce::uint32 value)
    {
        return juce::Colour (value);
    }
} // namespace

using namespace vorn::palette;

// clang-format off
const std::array<Theme, kNumThemes> kThemes { {
    { "TIE-DYE",  { kPink,              kGold,              argb (0xffaa77d9), kOrange,
                    argb (0xff6f2eac),  kOffWhite,          kMagenta,          kGrey,
                    argb (0xffba8323) } },
    { "NEON",     { argb (0xffff2d95),  argb (0xff00e5ff),  argb (0xffc6ff00), argb (0xffff9100),
                    argb (0xff7c4dff),  argb (0xff00ffa3),  argb (0xffffea00), argb (0xffff5252),
                    argb (0xffefeae2) } },
    { "SUNSET",   { argb (0xffe0533d),  argb (0xfff2a65a),  argb (0xffd4b896), argb (0xffc96e8c),
                    argb (0xff8c5a9e),  argb (0xffe8d26a),  argb (0xffb4552d), argb (0xff9c8b77),
                    argb (0xffefeae2) } },
    // Tracks 1 to 7 are the Okabe-Ito colour-blind-safe set.
    { "CVD SAFE", { kOffWhite,          argb (0xffe69f00),  argb (0xff56b4e9), argb (0xff009e73),
                    argb (0xfff0e442),  argb (0xff0072b2),  argb (0xffd55e00), argb (0xffcc79a7),
                    kGrey } },
} };
// clang-format on

const Theme& themeForIndex (int themeIndex) noexcept
{
    // A negative index wraps to a huge unsigned number, so one comparison catches both ends: -1
    // becomes 4294967295 and, like 7, falls back to row 0.
    const auto row = (unsigned int) themeIndex;
    return kThemes[row < (unsigned int) kNumThemes ? row : 0u];
}
} // namespace vorn::themes
