#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace hosttest
{
namespace
{
    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    using TestDisplay = std::unique_ptr<Display, DisplayCloser>;

    // The display, or null (and a failure) without one or without its test extension.
    TestDisplay openTestDisplay()
    {
        TestDisplay display (XOpenDisplay (nullptr));

        if (display == nullptr)
        {
            ADD_FAILURE() << "no display: run under scripts/with-display.sh";
            return nullptr;
        }

        int event = 0, error = 0, major = 0, minor = 0;

        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
        {
            ADD_FAILURE() << "the X server has no test extension";
            return nullptr;
        }

        return display;
    }

    void pressAndRelease (Display* display, KeySym symbol)
    {
        const auto code = XKeysymToKeycode (display, symbol);

        if (code == 0)
        {
            ADD_FAILURE() << "no key on the keyboard gives keysym " << symbol;
            return;
        }

        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
    }
} // namespace

void clickWindow (juce::Component& window, juce::Point<int> position)
{
    const auto display = openTestDisplay();

    if (display == nullptr)
        return;

    const auto onScreen = window.localPointToGlobal (position);
    XTestFakeMotionEvent (display.get(), -1, onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, True, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, False, CurrentTime);
    XSync (display.get(), False);
}

// For lower-case letters, digits and the space, the keysym is the character's code.
void typeKeys (const juce::String& text)
{
    const auto display = openTestDisplay();

    if (display == nullptr)
        return;

    for (const auto c : text)
    {
        EXPECT_TRUE (juce::CharacterFunctions::isDigit (c) || (c >= 'a' && c <= 'z') || c == ' ');
        pressAndRelease (display.get(), (KeySym) c);
    }

    XSync (display.get(), False);
}

void pressKey (Key key)
{
    const auto display = openTestDisplay();

    if (display == nullptr)
        return;

    pressAndRelease (display.get(), key == Key::returnKey ? XK_Return : XK_Down);
    XSync (display.get(), False);
}
} // namespace hosttest
