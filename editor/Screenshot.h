#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The rules of the Snap button's PNG: at what scale to render, what to call it, and how to
// write it without ever leaving a broken file where a good one was. Message thread.
namespace editorui
{
struct DisplayArea
{
    juce::Rectangle<int> area; // on the desktop, in logical pixels
    double scale = 1.0;        // physical pixels per logical pixel
};

// The desktop's displays, in the system's order (none without a display).
std::vector<DisplayArea> desktopDisplays();

// The scale of the display that holds the largest part of `editorOnScreen` (the later one on
// equal overlap), limited to 1..4; 1 with no display.
float screenshotScale (const std::vector<DisplayArea>& displays, juce::Rectangle<int> editorOnScreen);

// "Veltrix-" and the local date and time as YYYYmmdd-HHMMSS, ".png".
juce::String screenshotFileName (const juce::Time& when);

// Writes `image` as PNG to `target`, replacing what was there only once the whole PNG is on
// disk: the bytes go to a new file in the same folder, and that file takes the target's name
// when it was written, flushed and reported no error. On any failure the temporary file is
// removed, `target` is left as it was, and the result is false.
bool writePngReplacing (const juce::File& target, const juce::Image& image);
} // namespace editorui
