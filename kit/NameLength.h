#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Names of tracks and relay groups come from the user and from restored projects, with no
// limit on their length. JUCE lays out the whole text of a field or box on every paint, at a cost
// that grows with it, and glyphs more than a few million pixels along overflow the software
// renderer's fixed-point coordinates. So no field or box of either editor lays out more of a
// name than this many characters; the stored name stays whole.
namespace vorn
{
constexpr int kMaxNameLength = 1024;

// Where the first kMaxNameLength characters from `start` end, found without walking the rest.
juce::String::CharPointerType nameLimitFrom (juce::String::CharPointerType start);

// The first kMaxNameLength characters of `name`: the name itself when it is no longer.
juce::String limitedName (const juce::String& name);

// Typing or pasting into `field` stops at kMaxNameLength characters; text set by code is not
// checked, so the caller passes limitedName of what it sets.
void limitNameField (juce::TextEditor& field);
} // namespace vorn
