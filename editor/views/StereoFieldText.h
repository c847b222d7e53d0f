#pragma once

#include <juce_graphics/juce_graphics.h>

// The words of the STEREO FIELD panel: how far off centre the balance reads, and the one-line
// verdict on width and mono compatibility. Pure functions.
namespace vorn
{
struct StereoVerdict
{
    juce::String text;
    juce::Colour colour;
};

// The verdict for a correlation (the 3 s average once there is one) and the current width.
// A phase problem outranks any width judgement.
StereoVerdict stereoVerdict (bool active, float correlation, float width);

// "C" near the centre, else the whole percent towards the louder side ("50% L"), truncated;
// "--" without a signal. Values beyond full left or right read as full left or right.
juce::String stereoBalanceText (bool active, float balance);
} // namespace vorn
