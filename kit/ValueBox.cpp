/*
 * Passes on the keyboard focus that a value box receives, and reads the number typed into one,
 * keeping the slider's value when there is none.
 */
#include "ValueBox.h"

namespace vorn
{
void ValueBox::focusGained (FocusChangeType)
{
    if (auto* field = getCurrentTextEditor())
    {
        field->grabKeyboardFocus();
        return;
    }

    for (auto* around = getParentComponent(); around != nullptr; around = around->getParentComponent())
    {
        if (around->getWantsKeyboardFocus())
        {
            around->grabKeyboardFocus();
            return;
        }
    }

    // Reached when no component around the box wants the keys: the box still must not keep them.
    giveAwayKeyboardFocus();
}

std::unique_ptr<juce::AccessibilityHandler> ValueBox::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

std::optional<double> typedNumber (const juce::String& text)
{
    auto t = text.trimStart();

    while (t.startsWithChar ('+'))
        t = t.substring (1).trimStart();

    // "+ 12.5 dB" arrives here as "12.5 dB" and yields "12.5"; "abc" yields nothing and "-" has no
    // digit, so both give none.
    const auto number = t.initialSectionContainingOnly ("0123456789.,-");

    if (! number.containsAnyOf ("0123456789"))
        return std::nullopt;

    return number.getDoubleValue();
}

// The slider takes its suffix off the text before it asks.
void keepValueOnTextWithoutNumber (juce::Slider& slider)
{
    // The slider owns this function, so the captured reference lasts as long as the function can
    // be called through it.
    slider.valueFromTextFunction = [&slider] (const juce::String& text)
    { return typedNumber (text).value_or (slider.getValue()); };
}
} // namespace vorn
