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

// Windows of other programs come and go while a test looks at them: a window that went between
// listing it and reading it is no error of the test's. Xlib's own handler would end the process.
inline int ignoreVanishedWindows (Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow)
        ADD_FAILURE() << "X error " << (int) error->error_code << " in request " << (int) error->request_code;

    return 0;
}

// A connection of the test's own to the display: the host's and the plug-in's belong to their
// copies of JUCE. Null (and the current test failed) when there is no display.
inline DisplayPtr openDisplay()
{
    [[maybe_unused]] static const auto previousHandler = XSetErrorHandler (ignoreVanishedWindows);
    DisplayPtr display (XOpenDisplay (nullptr));

    if (display == nullptr)
        ADD_FAILURE() << "no display: run under scripts/with-display.sh";

    return display;
}
} // namespace hosttest
