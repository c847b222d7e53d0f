#pragma once

#include "DeliverMessages.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the user and the host do to a window on the desktop, handed to the window's peer where
// the platform's events enter JUCE, so that the keyboard focus moves as it does for real events.
// The window must hold the display's input focus (DesktopWindow.h) for the keyboard to move.
namespace testsupport
{
// The host activates the window: the peer hears that its window got the focus, as from X's
// FocusIn or XEmbed's FOCUS_IN.
inline void activateWindow (juce::Component& window)
{
    window.getPeer()->handleFocusGain();
}

// The user turns to another window: the peer hears that its window lost the focus.
inline void deactivateWindow (juce::Component& window)
{
    window.getPeer()->handleFocusLoss();
}

// A key pressed in the window: it goes to the component with the keyboard focus, or to the
// window itself when none has it. Posted notifications (a button's click) are delivered.
inline void pressKey (juce::Component& window, const juce::KeyPress& key)
{
    window.getPeer()->handleKeyPress (key);
    deliverMessages();
}

inline void typeText (juce::Component& window, const juce::String& text)
{
    for (const auto c : text)
        pressKey (window, juce::KeyPress ((int) c, juce::ModifierKeys(), c));
}

// Keys a user presses for the host while the window is the active one: play and stop, a letter
// that hosts bind, Return, the arrows that move through a track list and Tab.
inline void pressHostKeys (juce::Component& window)
{
    pressKey (window, juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '));
    pressKey (window, juce::KeyPress ('x', {}, 'x'));
    pressKey (window, juce::KeyPress (juce::KeyPress::returnKey));
    pressKey (window, juce::KeyPress (juce::KeyPress::downKey));
    pressKey (window, juce::KeyPress (juce::KeyPress::upKey));
    pressKey (window, juce::KeyPress (juce::KeyPress::tabKey));
    pressKey (window, juce::KeyPress ('y', {}, 'y'));
}

// A left click at `position` in `target`, a component inside the window.
inline void clickInWindow (juce::Component& window, juce::Component& target, juce::Point<int> position)
{
    auto* peer = window.getPeer();
    const auto at = window.getLocalPoint (&target, position).toFloat();
    const auto press = [&] (juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                at,
                                buttons,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };

    press (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    press (juce::ModifierKeys());
    deliverMessages();
}

// A left click at the middle of `target`.
inline void clickInWindow (juce::Component& window, juce::Component& target)
{
    clickInWindow (window, target, target.getLocalBounds().getCentre());
}

// No control inside `editor` holds the keyboard: nothing does, or the editor itself (which uses
// no key), or its window.
inline bool keyboardOnNoControl (const juce::Component& editor)
{
    return ! editor.isParentOf (juce::Component::getCurrentlyFocusedComponent());
}
} // namespace testsupport
