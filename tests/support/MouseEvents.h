#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
// A mouse event at `position` in the view's own coordinates, as if the main mouse had just done
// it there, for calling a view's mouse handlers directly without a window.
inline juce::MouseEvent
mouseEventAt (juce::Component& view, juce::Point<float> position, juce::ModifierKeys modifiers, int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &view,
             &view,
             now,
             position,
             now,
             clicks,
             false };
}
} // namespace testsupport
