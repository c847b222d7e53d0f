#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>

namespace hosttest
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A connection of the test's own to the display: the host's and the plug-in's belong to their
// copies of JUCE. Null (and the current test failed) when there is no display.
inline DisplayPtr openDisplay()
{
    DisplayPtr display (XOpenDisplay (nullptr));

    if (display == nullptr)
        ADD_FAILURE() << "no display: run under scripts/with-display.sh";

    return display;
}
} // namespace hosttest
