#include "SpectrumHop.h"

#include "ComplexMagnitudes.h"

#include <algorithm>

namespace analysis
{
void fillSpectrumWindow (juce::Array<float>& window)
{
    window.resize (kFftSize);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.getRawDataPointer(),
                                                              (size_t) kFftSize,
                                                              juce::dsp::WindowingFunction<float>::hann,
                                                              true);
}

void runSpectrumHop (RealFft& fft,
                     const juce::Array<float>& window,
                     const float* fifo,
                     int fifoWritePos,
                     float* fftData,
                     float* smoothed,
                     float a) noexcept
{
    // The ring unrolled oldest first: from the write position to the end, then the start.
    std::copy (fifo + fifoWritePos, fifo + kFftSize, fftData);
    std::copy (fifo, fifo + fifoWritePos, fftData + (kFftSize - fifoWritePos));

    const int windowed = juce::jmin (window.size(), kFftSize);

    for (int k = 0; k < windowed; ++k)
        fftData[k] *= window.getUnchecked (k);

    // The magnitudes of the non-negative frequencies, two bins at a time; bin 4096 - k mirrors
    // bin k, as |conj z| = |z|. The transform reads only the 4096 samples.
    complexMagnitudes (fft.forward (fftData), kSpectrumBins + 1, fftData);
    std::reverse_copy (fftData + 1, fftData + kSpectrumBins, fftData + kSpectrumBins + 1);
    std::fill (fftData + kFftSize, fftData + 2 * kFftSize, 0.0f);

    // A full-scale sine puts half its amplitude times the window's sum (4096) into its bin.
    constexpr float kScale = 1.0f / 2048.0f;

    for (int k = 0; k < kSpectrumBins; ++k)
        smoothed[k] = (fftData[k] * kScale) * (1.0f - a) + smoothed[k] * a;
}
} // namespace analysis
