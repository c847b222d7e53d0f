/*
 * Synthesises pointer and keyboard input through the XTest extension. Every action opens its own
 * connection, queues its fake events in order and ends with XSync, which sends them and waits
 * until the server has processed them. Window clicks are turned into screen clicks, and typed text
 * into a list of key names.
 */
#include "ScreenInput.h"

#include "XDisplay.h"

#include <X11/extensions/XTest.h>

#include <vector>

namespace hosttest
{
namespace
{
    // A connection of our own with the test extension, or null (and the current test failed).
    DisplayPtr openTestExtension()
    {
        auto display = openDisplay();

        if (display == nullptr)
            return {};

        int event = 0, error = 0, major = 0, minor = 0;

        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
        {
            ADD_FAILURE() << "the X server has no test extension";
            return {};
        }

        return display;
    }
} // namespace

void clickWindow (juce::Component& window, juce::Point<int> position)
{
    clickScreen (window.localPointToGlobal (position));
}

void movePointer (juce::Point<int> onScreen)
{
    const auto display = openTestExtension();

    if (display == nullptr)
        return;

    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent (display.get(), -1, onScreen.x, onScreen.y, CurrentTime);
    XSync (display.get(), False);
}

void clickScreen (juce::Point<int> onScreen)
{
    const auto display = openTestExtension();

    if (display == nullptr)
        return;

    // The pointer has to move first, since a button event carries no position and lands wherever
    // the pointer is.
    XTestFakeMotionEvent (display.get(), -1, onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, True, CurrentTime);
    XTestFakeButtonEvent (display.get(), Button1, False, CurrentTime);
    XSync (display.get(), False);
}

void pressKeys (const juce::StringArray& keyNames)
{
    const auto display = openTestExtension();

    if (display == nullptr)
        return;

    for (const auto& chord : keyNames)
    {
        // Keys of one chord stay down until the whole chord is pressed: "Alt_L+s" presses Alt_L,
        // then s, and releases s, then Alt_L.
        std::vector<KeyCode> held;

        for (const auto& name : juce::StringArray::fromTokens (chord, "+", ""))
        {
            // An unknown name gives NoSymbol and a key missing from the layout has no code; both
            // end up as 0.
            const auto keycode = XKeysymToKeycode (display.get(), XStringToKeysym (name.toRawUTF8()));

            if (keycode == 0)
            {
                ADD_FAILURE() << "no key on the keyboard for " << name;
                return;
            }

            XTestFakeKeyEvent (display.get(), keycode, True, CurrentTime);
            held.push_back (keycode);
        }

        for (auto key = held.rbegin(); key != held.rend(); ++key)
            XTestFakeKeyEvent (display.get(), *key, False, CurrentTime);
    }

    XSync (display.get(), False);
}

void typeKeys (const juce::String& text)
{
    juce::StringArray keyNames;

    // X names the two punctuation keys by word, while letters and digits are their own names:
    // "a-1" becomes "a", "minus", "1".
    for (const auto c : text)
        keyNames.add (c == '.' ? juce::String ("period") : c == '-' ? juce::String ("minus") : juce::String::charToString (c));

    pressKeys (keyNames);
}
} // namespace hosttest
