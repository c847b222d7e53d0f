#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <memory>

namespace hosttest
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Windows of other programs come and go while a test looks at them: a window that went between
// listing it and reading it is no error of the test's. XGetWindowAttributes asks for the window's
// attributes and then for its geometry, and a window that goes in between is then a bad
// drawable. Xlib's own handler would end the process.
inline bool vanished (const XErrorEvent& error)
{
    return error.error_code == BadWindow || (error.error_code == BadDrawable && error.request_code == X_GetGeometry);
}

inline int ignoreVanishedWindows (Display*, XErrorEvent* error)
{
    if (! vanished (*error))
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
