#pragma once

#include <cstdint>

// The display ballistics that the editor's timer keeps in the views: how fast the spectrum's
// peak hold falls, how the level meters fall and smooth, and when the stereo view counts its
// signal as present. Per tick of 33 ms; pure functions.
namespace editorui
{
// 10^(-0.02): the held curve falls 0.4 dB per tick until the live spectrum meets it.
constexpr float kPeakHoldDecay = 0.95499259f;

constexpr float kMeterFloorDb = -90.0f;
constexpr float kMeterFallDb = 0.8666667f; // per tick
constexpr float kRmsSmoothing = 0.3f;      // share of the way to the new level per tick
constexpr int kLatchTicks = 10;            // the held numbers change once per this many ticks
constexpr float kAverageRate = 0.011f;     // the stereo view's 3 s averages, per tick
constexpr std::int64_t kActiveWindowMs = 500;

// hold[i] = max(hold[i] x kPeakHoldDecay, live[i]) for each of `bins` bins.
void decayPeakHold (float* hold, const float* live, int bins) noexcept;

// A linear level in dB, never below the meter's floor (0 and below read as the floor).
float meterDb (float linear) noexcept;

// Whether the stereo view shows a signal: while frozen any present signal stays shown;
// otherwise the audio thread must have seen one within the last 500 ms of the link's clock.
bool stereoActive (bool signalPresent, bool frozen, std::int64_t nowMs, std::int64_t lastActiveMs) noexcept;
} // namespace editorui
