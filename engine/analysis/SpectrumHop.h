#pragma once

#include "RealFft.h"

#include <juce_dsp/juce_dsp.h>

// The spectrum analysis both plug-ins run every 1024 samples: the newest 4096 samples of a
// ring, Hann-windowed, transformed and smoothed into a 2048-bin magnitude spectrum in which a
// full-scale sine centred on a bin reads 1.0.
namespace analysis
{
constexpr int kFftOrder = 12;
constexpr int kFftSize = 1 << kFftOrder;
constexpr int kSpectrumBins = kFftSize / 2;
constexpr int kHopSize = 1024;

// The 4096-point Hann window scaled to a mean of 1.
void fillSpectrumWindow (juce::Array<float>& window);

// One hop. `fifo` is the ring of the latest kFftSize samples, `fifoWritePos` its oldest one;
// `fftData` (2 x kFftSize) is scratch; each bin of `smoothed` moves towards the new frame's
// magnitude by 1 - a. Audio thread: allocates nothing.
void runSpectrumHop (RealFft& fft,
                     const juce::Array<float>& window,
                     const float* fifo,
                     int fifoWritePos,
                     float* fftData,
                     float* smoothed,
                     float a) noexcept;
} // namespace analysis
