#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace hosttest
{
namespace
{
    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };
} // namespace

void clickWindow (juce::Component& window, juce::Point<int> position)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));

    if (display == nullptr)
    {
        ADD_FAILURE() << "no display: run under scripts/with-display.sh";
        return;
    }

    int event = 0, error = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
    {
        ADD_FAILURE() << "the X server has no test extension";
        return;
    }

    const auto onScreen = window.localPointToGlobal (position);
    XTestFakeMotionEvent (display.get(), -1, onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, True, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, False, CurrentTime);
    XSync (display.get(), False);
}
} // namespace hosttest
