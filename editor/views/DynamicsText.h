#pragma once

#include <juce_graphics/juce_graphics.h>

// The numbers and words of the DYNAMICS panel. Pure functions; values that are not a number
// read as "no value".
namespace vorn
{
// Loudness or true peak: "-INF" at or below -119.5 (the analysis' "no value" is -120), else
// one decimal place, no sign for positive values.
juce::String loudnessText (float value);

// Loudness range: "--" unless above 0.05 LU, else one decimal place.
juce::String loudnessRangeText (float lu);

// A meter's held PK or RMS number: one decimal place, halves away from zero, "+" in front of
// values that round above zero, never "-0.0"; "-INF" at or below -89.95.
juce::String meterNumberText (float db);

// The true peak's colour: orange above 0 dBTP, gold above -1, else cream (also for no value).
juce::Colour truePeakColour (float dbtp);

// The MIX BUS headroom verdict for the maximum true peak.
struct HeadroomVerdict
{
    juce::String text; // "--", or mark, word and the peak: "!! TIGHTEN  -0.1 DBTP"
    juce::Colour colour;
    juce::String advice; // one line for the producer
};

HeadroomVerdict headroomVerdict (float truePeakMaxDb);
} // namespace vorn
