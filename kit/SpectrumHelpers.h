#pragma once

#include <string>

// Read-outs that the spectrum views share. Pure functions; safe on any thread.
namespace vorn
{
// The root of the power integrated over a band `bandwidthOctaves` wide around `centreHz`, from
// `numBins` linear magnitudes where bin k stands for k x sampleRate / (2 x numBins). Not
// normalised by width: a wider band of the same level reads higher. A band reaching below
// bin 1 slides up to start there, keeping its width in bins; DC is never part of a band.
// 0 when there is nothing to measure.
float bandEnergyMag (const float* mags, int numBins, double sampleRate, float centreHz, float bandwidthOctaves);

// The nearest equal-tempered note (A4 = 440 Hz, middle C is C4), such as "A#4"; empty outside
// C0 to B9 (from 16 Hz to just below 16267 Hz).
std::string noteNameForFreq (float hz);
} // namespace vorn
