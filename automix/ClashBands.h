#pragma once

#include "engine/relaylink/RelayBlock.h"

#include <array>
#include <vector>

// Where tracks crowd each other: the level of each track in four frequency bands (20-120,
// 120-500, 500-2500 and 2500-16000 Hz) and the penalty a track takes for sitting within 6 dB
// of a louder track in a band. Message thread (pure functions).
namespace automix
{
constexpr int kClashBands = 4;
constexpr float kBandFloorDb = -90.0f; // an empty or silent band

using BandLevels = std::array<float, kClashBands>;

// The first bin of each band and the end of the last, for a 4096-point transform at
// `sampleRate`; 48 kHz is assumed when the rate is not above 0 (or not a number). All edges
// lie within 1..2047, so a band whose start is not below its end is empty.
std::array<int, kClashBands + 1> bandEdges (double sampleRate) noexcept;

// Each band's power level in dB, as heard at unity gain: levels above the floor are lowered
// by the track's current target gain; empty or silent bands read the floor.
BandLevels bandLevels (const float (&spectrum)[relay::kSpectrumBins], double sampleRate, float targetGainDb) noexcept;

// Per track: -1.5 dB for each band in which it lies within 6 dB of the band's loudest track
// (the first of equal levels counts as the loudest), at most -4 dB in all. Nothing with fewer
// than two tracks.
std::vector<float> clashPenalties (const std::vector<BandLevels>& levels);
} // namespace automix
