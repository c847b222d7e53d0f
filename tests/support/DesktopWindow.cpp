#include "DesktopWindow.h"

namespace testsupport
{
namespace
{
    constexpr int kPollMs = 10;
}

bool runMessageLoopUntil (const std::function<bool()>& holds, int patienceMs)
{
    for (int waited = 0; waited < patienceMs && ! holds(); waited += kPollMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (kPollMs);

    return holds();
}

bool showWithKeyboardFocus (juce::Component& window)
{
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return false;

    // Asked once: with no window manager the server maps the window at once, so it can take the
    // focus now. The wait must not talk to the server: a round trip reads the focus event off
    // the connection into Xlib's queue, where JUCE's loop, which waits for the connection to
    // turn readable, would never see it.
    peer->grabFocus();

    const auto keyboardInWindow = [&window]
    {
        auto* keyboard = juce::Component::getCurrentlyFocusedComponent();
        return keyboard != nullptr && (keyboard == &window || window.isParentOf (keyboard));
    };

    return runMessageLoopUntil (keyboardInWindow) && peer->isFocused();
}
} // namespace testsupport
