#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Texts that the main editor builds from the processor's values. Pure functions.
namespace editorui
{
// "Relay " and the group's number (index 0..7 shows 1..8).
juce::String defaultRelayName (int index);

// The VIEWING box's text for relay group `index` whose stored name is `storedName`: the
// default name alone, or the group's digit, ": " and the name. Blanks around the stored name
// do not count, control characters (C0 and C1, DEL, and the line and paragraph separators
// U+2028 and U+2029) read as blanks, bytes that form no character are left out, and only the
// first vorn::kMaxNameLength characters are shown: the box shows a few dozen, and in the menu's
// monospaced font these are already wider than a 5K screen.
juce::String relayItemText (const juce::String& storedName, int index);

// The name the overlay shows for a relay at `position` (0..7) of the viewed group. Names come
// from other processes: control characters read as blanks and bytes that form no character are
// left out, as in relayItemText, and a name with nothing left to show becomes "Track " and the
// position counted from 1.
juce::String relayTrackName (const juce::String& reported, int position);

// The settings page's about line: maker, product and version, the plug-in format when the
// processor knows it, the sample rate in whole kHz, the sample format and the hub.
juce::String aboutLine (juce::AudioProcessor::WrapperType format, double sampleRate);

// The rename dialog of relay group `group` (0..7).
juce::String renameTitle (int group);
juce::String renameMessage (int group);

// The auto-mixer's beta notice: title and message, which names the most any track's gain can
// change, in dB.
juce::String betaNoticeTitle();
juce::String betaNoticeMessage (int gainLimitDb);

// What the rename dialog stores for the typed `text`: trimmed, or the group's default name
// when nothing is left.
juce::String renamedRelay (const juce::String& text, int group);
} // namespace editorui
