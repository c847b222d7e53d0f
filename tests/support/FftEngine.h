#pragma once

// Which engine serves juce::dsp::FFT in this build: on Linux the plug-ins are built to use
// FFTW, linked in; a build that lost it falls back silently to JUCE's portable engine.
namespace testsupport
{
// True when JUCE's order-12 real transform gives exactly what FFTW's own plan of the same kind
// gives for the same input, which the portable engine's rounding never does.
bool juceFftRunsOnFftw();

// "FFTW", "vDSP" (macOS) or "JUCE fallback": for reports.
const char* juceFftEngineName();
} // namespace testsupport
