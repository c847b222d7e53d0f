#include "DesktopWindow.h"

#include "Deadline.h"

namespace testsupport
{
namespace
{
    constexpr int kPollMs = 10;
}

bool runMessageLoopUntil (const std::function<bool()>& holds, int patienceMs)
{
    const Deadline deadline (patienceMs);

    while (! holds())
    {
        if (deadline.passed())
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (kPollMs);
    }

    return true;
}

// Asks until the server has given the window the display's focus. Nothing waits for JUCE to see
// the focus event: a round trip to the server can leave it in Xlib's queue, unseen by JUCE's
// loop until the next event arrives.
bool showWithDisplayFocus (juce::Component& window)
{
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return false;

    const auto displayFocus = [peer]
    {
        peer->grabFocus();
        return peer->isFocused();
    };

    return runMessageLoopUntil (displayFocus);
}

// JUCE moves the keyboard only within a window that holds the display's focus. When JUCE does see
// the focus event, the keyboard is inside the window already and stays where it is.
bool showWithKeyboardFocus (juce::Component& window)
{
    if (! showWithDisplayFocus (window))
        return false;

    window.grabKeyboardFocus();
    auto* keyboard = juce::Component::getCurrentlyFocusedComponent();
    return keyboard != nullptr && (keyboard == &window || window.isParentOf (keyboard));
}
} // namespace testsupport
