#pragma once

#include <juce_core/juce_core.h>

// The spectrum view's header and read-out rules: its texts and how a click steps the tilt and
// the calibration. Pure functions.
namespace spectrumrules
{
inline constexpr float kCalStepDb = 0.5f;
inline constexpr float kCalLimitDb = 24.0f;

// "TILT 4.5 DB/OCT".
juce::String tiltText (float tiltDbPerOct);

// The calibration as the header shows it: "+0.0 DB", "-3.5 DB" (a plus from 0 up).
juce::String calValueText (float calDb);

// The level line of the hover read-out: "-INF DB" at -98 or less, else "-12.3 DB" (no plus).
juce::String levelReadoutText (float levelDb);

// The tilt after a click: 0 -> 3 -> 4.5 -> 6 -> 0, each within 0.25 dB/oct; any other value -> 3.
float nextTilt (float tiltDbPerOct);

// The calibration moved by `stepDb`, kept within -24..24.
float steppedCal (float calDb, float stepDb);
} // namespace spectrumrules
