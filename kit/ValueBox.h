#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vorn
{
// A slider's value box, typed into after a click. It never holds the keyboard itself: JUCE gives
// it the keys on a click, on Tab, or when the host activates the window while the box is being
// edited; it passes them on to its open text editor, or else to the nearest component around it
// that takes them (the plug-in's editor, which uses no key). So a box opens for typing only when
// clicked, and arrow keys meant for the host never move the slider.
class ValueBox : public juce::Label
{
public:
    ValueBox() = default;

    void focusGained (FocusChangeType) override;

    // The slider handles the wheel; the box is read out as part of the slider.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    JUCE_DECLARE_NON_COPYABLE (ValueBox)
};

// The number typed into a value box, read as JUCE reads one (blanks and plus signs in front, then
// the digits, points, commas and minus signs that follow), or none when that holds no digit.
std::optional<double> typedNumber (const juce::String& text);

// Text typed into the slider's value box that holds no number leaves the value as it was: JUCE
// would read it as 0 and move the slider there.
void keepValueOnTextWithoutNumber (juce::Slider& slider);
} // namespace vorn
