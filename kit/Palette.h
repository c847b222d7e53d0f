#pragma once

#include <juce_graphics/juce_graphics.h>

// The fixed colours of both editors. All are opaque; a drawing that needs a translucent form
// states its alpha where it draws.
namespace vorn::palette
{
inline const juce::Colour kBackground{ 0xff180d17 }; // window and alert-window background
inline const juce::Colour kPanel{ 0xff241a23 };      // panels, popup menus, slider thumb centre
inline const juce::Colour kDeep{ 0xff0f070e };       // fields; text on a toggled button
inline const juce::Colour kPlot{ 0xff120e14 };       // plot areas of the analysis views
inline const juce::Colour kOutline{ 0xff31242f };    // control outlines, slider track, hover fill
inline const juce::Colour kOffWhite{ 0xfff7f3eb };   // main text
inline const juce::Colour kGrey{ 0xffb0a3ad };       // secondary text
inline const juce::Colour kDim{ 0xff8a7a86 };        // tertiary text of the views
inline const juce::Colour kMuted{ 0xff6e5f6b };      // disabled tick, idle toggle outline
inline const juce::Colour kGold{ 0xffe9b94d };       // first accent
inline const juce::Colour kPink{ 0xffef45a0 };       // second accent
inline const juce::Colour kOrange{ 0xfff5793a };     // warnings in the views
inline const juce::Colour kMagenta{ 0xffca2986 };    // outline of a toggled text button
} // namespace vorn::palette
