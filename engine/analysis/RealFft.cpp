/*
 * Computes a forward real transform through one of two engines chosen at compile time by
 * VELTRIX_FFTW. Either way the constructor allocates the plan and buffers, and forward copies the
 * samples into the engine's own memory, transforms them there and returns a pointer into it. The
 * next call overwrites that memory, so one object must not be shared by concurrent callers.
 */
#include "RealFft.h"

#include <algorithm>

#if VELTRIX_FFTW
#include <fftw3.h>

#include <mutex>
#else
#include <juce_dsp/juce_dsp.h>

#include <vector>
#endif

namespace analysis
{
#if VELTRIX_FFTW
namespace
{
    // FFTW's planner is not thread-safe; its transforms are.
    std::mutex& plannerLock()
    {
        static std::mutex lock;
        return lock;
    }
} // namespace

struct RealFft::Engine
{
    explicit Engine (int n) : input (fftwf_alloc_real ((size_t) n)), output (fftwf_alloc_complex ((size_t) (n / 2 + 1)))
    {
        // Estimated, so that planning neither measures nor touches the buffers.
        const std::lock_guard<std::mutex> lock (plannerLock());
        // The plan is tied to these two buffers, which must therefore exist before it and outlive
        // it.
        plan = fftwf_plan_dft_r2c_1d (n, input, output, FFTW_ESTIMATE | FFTW_NO_BUFFERING);
    }

    ~Engine()
    {
        {
            // Destroying a plan also touches the planner's shared state, so it takes the same
            // lock; the inner scope releases it before the buffers are freed.
            const std::lock_guard<std::mutex> lock (plannerLock());
            fftwf_destroy_plan (plan);
        }

        fftwf_free (output);
        fftwf_free (input);
    }

    float* input;
    fftwf_complex* output;
    fftwf_plan plan;
};

RealFft::RealFft (int order) : size (1 << order), engine (std::make_unique<Engine> (size)) {}

const float* RealFft::forward (const float* samples) noexcept
{
    std::copy (samples, samples + size, engine->input);
    fftwf_execute (engine->plan);
    return reinterpret_cast<const float*> (engine->output);
}

const char* RealFft::engineName() noexcept
{
    return "FFTW";
}
#else
struct RealFft::Engine
{
    // JUCE works in place and needs room for twice the transform size: order 12 gives 4096 samples
    // and 2 << 12 = 8192 floats.
    explicit Engine (int order) : fft (order), work ((size_t) (2 << order)) {}

    juce::dsp::FFT fft;
    std::vector<float> work;
};

RealFft::RealFft (int order) : size (1 << order), engine (std::make_unique<Engine> (order)) {}

const float* RealFft::forward (const float* samples) noexcept
{
    float* work = engine->work.data();
    std::copy (samples, samples + size, work);
    engine->fft.performRealOnlyForwardTransform (work, true);
    return work;
}

const char* RealFft::engineName() noexcept
{
    return "JUCE";
}
#endif

// Defined here, where Engine is complete, because unique_ptr needs the full type to delete it.
RealFft::~RealFft() = default;
} // namespace analysis
