#pragma once

#include <memory>

namespace analysis
{
// The forward real transform of the spectrum. On Linux it is FFTW's own plan, linked in: out of
// place between aligned buffers of its own and without FFTW's buffering solvers, so that a
// transform never allocates (JUCE's FFTW engine plans in place with buffering, and FFTW then
// takes and frees a buffer on every transform). Elsewhere it is juce::dsp::FFT, which on macOS
// runs on the platform's vector library.
class RealFft
{
public:
    // Allocates and plans: message thread.
    explicit RealFft (int order);
    ~RealFft();

    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    int getSize() const noexcept { return size; }

    // The unnormalised forward transform of getSize() real samples: bins 0 to getSize() / 2 as
    // interleaved real and imaginary parts, valid until the next call. Audio thread: allocates
    // nothing.
    const float* forward (const float* samples) noexcept;

    // "FFTW" or "JUCE": for reports.
    static const char* engineName() noexcept;

private:
    struct Engine;

    int size;
    std::unique_ptr<Engine> engine;
};
} // namespace analysis
