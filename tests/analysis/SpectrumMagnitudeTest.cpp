#include "engine/analysis/ComplexMagnitudes.h"
#include "engine/analysis/SpectrumHop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

// The spectrum's magnitudes: computed two bins at a time, they are the C library's hypotf to
// the bit over every value a transform can hold; and the magnitudes of a whole hop, through the
// transform of this build (FFTW on Linux), match a direct DFT in double precision.

namespace
{
// Real and imaginary parts from zero and the smallest denormal up to the largest float, both
// signs: every power of two, a few values between, and random values of random exponent.
std::vector<float> partsOfEveryScale()
{
    std::vector<float> parts { 0.0f, -0.0f, FLT_TRUE_MIN, FLT_MIN / 3.0f, FLT_MIN, FLT_MAX, 1.0f, 1e6f, 8.2e9f };

    for (int e = -149; e <= 127; ++e)
        for (const float m : { 1.0f, 1.1f, 1.5f, 1.999f })
            parts.push_back (std::ldexp (m, e));

    std::mt19937 random (5);
    std::uniform_real_distribution<float> mantissa (1.0f, 2.0f);
    std::uniform_int_distribution<int> exponent (-149, 127);

    for (int i = 0; i < 4000; ++i)
        parts.push_back (std::ldexp (mantissa (random), exponent (random)));

    const auto count = parts.size();

    for (size_t i = 0; i < count; ++i)
        parts.push_back (-parts[i]);

    return parts;
}

// Counts the bins whose magnitude differs in any bit from std::abs of the complex value, which
// is what the framework's frequency-only transform takes (the C library's hypotf).
int binsUnlikeHypotf (const std::vector<float>& re, const std::vector<float>& im)
{
    std::vector<float> bins (2 * re.size()), magnitudes (re.size());

    for (size_t k = 0; k < re.size(); ++k)
    {
        bins[2 * k] = re[k];
        bins[2 * k + 1] = im[k];
    }

    analysis::complexMagnitudes (bins.data(), (int) re.size(), magnitudes.data());
    int differing = 0;

    for (size_t k = 0; k < re.size(); ++k)
    {
        const float expected = std::abs (std::complex<float> (re[k], im[k]));
        differing += std::memcmp (&magnitudes[k], &expected, sizeof (float)) != 0;
    }

    return differing;
}

// |X[k]| / 2048 of the windowed frame by the definition of the DFT, in double precision.
std::vector<double> directDftMagnitudes (const std::vector<float>& windowed)
{
    const int n = analysis::kFftSize;
    std::vector<std::complex<double>> twiddle ((size_t) n);

    for (int j = 0; j < n; ++j)
        twiddle[(size_t) j] = std::polar (1.0, -2.0 * M_PI * j / n);

    std::vector<double> magnitudes ((size_t) n);

    for (int k = 0; k < n; ++k)
    {
        std::complex<double> sum;

        for (int j = 0; j < n; ++j)
            sum += (double) windowed[(size_t) j] * twiddle[(size_t) ((std::int64_t) k * j % n)];

        magnitudes[(size_t) k] = std::abs (sum) / 2048.0;
    }

    return magnitudes;
}
} // namespace

TEST (SpectrumMagnitudes, SameBitsAsHypotfOverEveryScale)
{
    const auto parts = partsOfEveryScale();
    std::vector<float> re, im;

    // Every pairing would be large; pair each value with every 53rd other one.
    for (size_t i = 0; i < parts.size(); ++i)
    {
        for (size_t j = i % 53; j < parts.size(); j += 53)
        {
            re.push_back (parts[i]);
            im.push_back (parts[j]);
        }
    }

    // An odd count also runs the bin left over after the pairs.
    re.push_back (3.0f);
    im.push_back (4.0f);

    EXPECT_EQ (binsUnlikeHypotf (re, im), 0) << "denormals kept";

    const juce::ScopedNoDenormals noDenormals;
    EXPECT_EQ (binsUnlikeHypotf (re, im), 0) << "denormals flushed, as on the audio thread";
}

TEST (SpectrumMagnitudes, HopMatchesDirectDft)
{
    const int n = analysis::kFftSize;
    const auto sine = [] (double bin, double amplitude)
    { return [=] (int i) { return (float) (amplitude * std::sin (2.0 * M_PI * bin * i / 4096.0 + 0.3)); }; };
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    const struct
    {
        const char* name;
        std::function<float (int)> signal;
    } cases[] = {
        { "full-scale noise", [&] (int) { return noise (random); } },
        { "sine on bin 100", sine (100.0, 0.5) },
        { "sine between bins 1000 and 1001", sine (1000.5, 0.25) },
        { "sine near the top, bin 2040.3", sine (2040.3, 0.9) },
        { "sine at -100 dBFS", sine (37.0, 1e-5) },
        { "sine at the guard's limit, 1e6", sine (313.0, 1e6) },
        { "DC and a sine", [s = sine (7.0, 0.1)] (int i) { return 0.5f + s (i); } },
    };

    analysis::RealFft fft (analysis::kFftOrder);
    juce::Array<float> window;
    analysis::fillSpectrumWindow (window);

    for (const auto& c : cases)
    {
        std::vector<float> fifo ((size_t) n), windowed ((size_t) n);

        for (int i = 0; i < n; ++i)
        {
            fifo[(size_t) i] = c.signal (i);
            windowed[(size_t) i] = fifo[(size_t) i] * window[i];
        }

        // No smoothing: the spectrum is the frame's magnitudes over 2048.
        std::vector<float> fftData ((size_t) (2 * n), -1.0f), spectrum ((size_t) analysis::kSpectrumBins, 0.0f);
        analysis::runSpectrumHop (fft, window, fifo.data(), 0, fftData.data(), spectrum.data(), 0.0f);

        const auto expected = directDftMagnitudes (windowed);
        const double largest = *std::max_element (expected.begin(), expected.end());
        double worst = 0.0;

        for (int k = 0; k < n; ++k)
        {
            worst = std::max (worst, std::abs (fftData[(size_t) k] / 2048.0 - expected[(size_t) k]));

            if (k < analysis::kSpectrumBins)
                worst = std::max (worst, std::abs (spectrum[(size_t) k] - expected[(size_t) k]));
        }

        EXPECT_LE (worst, 1e-5 * largest) << c.name;
        EXPECT_TRUE (std::all_of (fftData.begin() + n, fftData.end(), [] (float v) { return v == 0.0f; }))
            << c.name << ": the upper half of the work buffer is cleared";
        std::cout << "[ measured ] " << analysis::RealFft::engineName() << ", " << c.name << ": largest error "
                  << worst / largest << " of the largest bin\n";
    }
}
