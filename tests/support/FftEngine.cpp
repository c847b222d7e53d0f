/*
 * Finds out which engine runs juce::dsp::FFT by giving the same noise to JUCE and to a direct FFTW
 * plan and comparing the results bit for bit. On macOS the name is fixed at compile time instead.
 */
#include "FftEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <cstring>
#include <random>
#include <vector>

#if JUCE_DSP_USE_STATIC_FFTW
#include <fftw3.h>
#endif

namespace testsupport
{
bool juceFftRunsOnFftw()
{
#if JUCE_DSP_USE_STATIC_FFTW
    constexpr int kOrder = 12;
    constexpr int kSize = 1 << kOrder;
    std::vector<float> viaJuce (2 * kSize), viaFftw (2 * kSize + 2);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (int i = 0; i < kSize; ++i)
        viaJuce[(size_t) i] = viaFftw[(size_t) i] = noise (random);

    juce::dsp::FFT (kOrder).performRealOnlyForwardTransform (viaJuce.data(), true);

    // The plan JUCE makes: in place, any alignment, estimated.
    auto* inOut = reinterpret_cast<fftwf_complex*> (viaFftw.data());
    // FFTW_ESTIMATE plans without overwriting the arrays, so the noise already in the buffer
    // survives.
    const auto plan = fftwf_plan_dft_r2c_1d (kSize, viaFftw.data(), inOut, FFTW_UNALIGNED | FFTW_ESTIMATE);
    fftwf_execute_dft_r2c (plan, viaFftw.data(), inOut);
    fftwf_destroy_plan (plan);

    // 4096 real samples give 2049 complex bins, hence 4098 floats.
    return std::memcmp (viaJuce.data(), viaFftw.data(), (kSize + 2) * sizeof (float)) == 0;
#else
    return false;
#endif
}

const char* juceFftEngineName()
{
#if JUCE_MAC
    return "vDSP";
#else
    return juceFftRunsOnFftw() ? "FFTW" : "JUCE fallback";
#endif
}
} // namespace testsupport
