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

// Whether `c` shows as a blank wherever a name is shown: a control character (C0 and C1, DEL) or
// a line or paragraph separator (U+2028, U+2029) would break a line or move the text where it is
// drawn, and the kit's fonts have no glyph for most of them.
bool readsAsBlank (juce::juce_wchar c) noexcept;

// The characters of `name` as a box, label or one-line field shows them: the well-formed ones
// (bytes that form none are left out), those that readsAsBlank as blanks, at most
// `maxCharacters` of them, and from the first that is no blank or white space when
// `fromFirstShown`. The walk stops once it has them, so the rest of a long name costs nothing;
// a name that shows as it is comes back without a copy.
juce::String shownName (const juce::String& name, int maxCharacters, bool fromFirstShown = false);

// What a one-line name field is given of `name`: its first kMaxNameLength characters as shown,
// all on one line.
juce::String nameForField (const juce::String& name);

// Text typed or pasted into `field` (the clipboard may hold any bytes) is first turned into what
// nameForField would show of it, then cut so that the field holds at most kMaxNameLength
// characters; text set by code is not checked, so the caller passes nameForField of what it sets.
void filterNameField (juce::TextEditor& field);
} // namespace vorn
