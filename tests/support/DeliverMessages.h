#pragma once

#include <juce_events/juce_events.h>

namespace testsupport
{
// Runs the message loop until everything posted so far has been delivered (button clicks and a
// text editor's notifications arrive as posted messages, as they do from the mouse and keyboard).
inline void deliverMessages()
{
    bool delivered = false;
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });

    while (! delivered)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
} // namespace testsupport
