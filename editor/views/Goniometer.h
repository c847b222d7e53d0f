#pragma once

#include <juce_graphics/juce_graphics.h>

// The goniometer's trace: sample pairs drawn into a square image that keeps the earlier
// traces, fading them on every paint. Message thread.
namespace vorn::goniometer
{
// The gap between the trace circle and the image's edge.
constexpr float kEdgeMargin = 4.0f;

// The radius of the circle that full scale reaches, in an image `size` pixels square.
float radiusFor (int size);

// Where the pair (left, right) lands in an image `size` pixels square: mono moves on the
// vertical axis (up for positive samples), left alone on the upper-left diagonal, right alone
// on the upper-right one.
juce::Point<double> pointOf (float left, float right, int size);

// Fades the earlier traces by one step, then joins every `step`-th of the first `count` pairs
// (`count` limited to the arrays' `capacity`) with 1.5 px segments.
void fadeAndTrace (
    juce::Image& image, juce::Colour background, const float* left, const float* right, int count, int capacity);
} // namespace vorn::goniometer
