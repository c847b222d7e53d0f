#pragma once

#include <vector>

namespace analysis
{
// One 2x up-sampling stage through a half-band FIR filter, computed as the framework's
// equiripple half-band stage computes it, so the output is the same to the bit: each input
// sample doubled; every even output the sum, from the outermost pair of taps inwards, of each
// pair's two history samples added and then multiplied by the pair's tap; every odd output one
// history sample times the middle tap. What differs is the form: the history is a straight
// buffer moved back only when it is full, rather than a delay line shifted every sample, and the
// outputs of many input samples are computed at once, one input sample per vector lane, each
// lane adding its terms in the same order.
//
// The same bits need every product and sum rounded on its own: this code is compiled with
// -ffp-contract=off (see engine/analysis/CMakeLists.txt).
class HalfBandUpsampler
{
public:
    // The vector width: four lanes (SSE2 on x86-64, NEON on ARM), or eight with AVX where the
    // processor has it. Both give the same bits; `fastest` picks the widest the processor has.
    enum class Lanes
    {
        fastest,
        four
    };

    // `taps`: the whole filter, an odd number of taps of the form 4k + 3 with every other one
    // zero but the middle one, as the framework's half-band designs give. Allocates.
    HalfBandUpsampler (const float* taps, int numTaps, int maxInput, Lanes lanes = Lanes::fastest);
    HalfBandUpsampler (const HalfBandUpsampler&) = delete;
    HalfBandUpsampler& operator= (const HalfBandUpsampler&) = delete;

    void reset() noexcept;

    // Up-samples n <= maxInput samples into 2n outputs. Audio thread: allocates nothing.
    void process (const float* input, int n, float* output) noexcept;

    // What the filter does with the history, for the vector code.
    struct Filter
    {
        const float* pairTaps;  // outermost pair first
        int numPairs;
        float middleTap;
        int span;         // age of the oldest history sample in an even output
        int middleDelay;  // age of the history sample in an odd output
    };

private:
    void makeRoom (int n) noexcept;

    std::vector<float> pairTaps;
    Filter filter {};
    bool eightLanes = false;
    int maxInput = 0;
    std::vector<float> history;  // doubled inputs, oldest first
    int writePos = 0;            // at least `span` samples of history lie before it
};
} // namespace analysis
