#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CalyxaAudioProcessor;

// Test signals made block by block, and the loop that runs them through a processor.
namespace testsignals
{
// Fills n samples of each channel; called block after block, so a source keeps its phase.
using Source = std::function<void (float* left, float* right, int n)>;

// A level that lasts a while: the peak amplitude of a sine in dBFS, per channel.
struct Segment
{
    double seconds;
    double levelDb;
};

double dbToGain (double db);
double gainToDb (double gain);

// A phase-continuous sine on both channels whose level steps through `segments`.
Source steppedSine (double frequency, double sampleRate, std::vector<Segment> segments);

// The length of a list of segments in samples at a rate.
std::int64_t samplesIn (const std::vector<Segment>& segments, double sampleRate);

// A steady sine: amplitude, frequency and start phase; the same on both channels.
Source sine (double amplitude, double frequency, double sampleRate, double phase = 0.0);

// Silence on both channels.
Source silence();

// Stereo programme-like material from a seed: pink-ish noise and a chord of three tones whose
// level changes in sections of a few seconds, with short percussive noise bursts and a stereo
// image that wanders between narrow and wide.
Source programme (std::uint32_t seed, double sampleRate);

// Runs numSamples of the source through the processor in blocks of blockSize, with as many
// channels in the buffer as the processor's main input bus has (the first two from the source,
// further channels silent). Calls `afterBlock` after each block when given.
void feed (CalyxaAudioProcessor& processor,
           Source& source,
           std::int64_t numSamples,
           int blockSize,
           const std::function<void()>& afterBlock = {});

// Puts a processor's main buses into a layout of `channels` discrete channels (1 is mono,
// 2 stereo).
void setMainChannels (CalyxaAudioProcessor& processor, int channels);
} // namespace testsignals
