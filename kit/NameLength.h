#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Names of tracks and relay groups come from the user, from restored projects and from other
// processes, with no limit on their length and with any bytes in them. JUCE lays out the whole
// text of a field or box on every paint, at a cost that grows with it, and glyphs more than a
// few million pixels along overflow the software renderer's fixed-point coordinates. So no field
// or box of either editor lays out more of a name than this many characters, nor any byte that
// is not part of a well-formed character; the stored name stays as it is.
namespace vorn
{
constexpr int kMaxNameLength = 1024;

// The first kMaxNameLength well-formed characters of `name`, with the bytes that form none left
// out: the name itself when that is all of it.
juce::String limitedName (const juce::String& name);

// Typing or pasting into `field` stops at kMaxNameLength characters; text set by code is not
// checked, so the caller passes limitedName of what it sets.
void limitNameField (juce::TextEditor& field);
} // namespace vorn
