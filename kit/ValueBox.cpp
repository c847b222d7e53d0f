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

    giveAwayKeyboardFocus();
}

std::unique_ptr<juce::AccessibilityHandler> ValueBox::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
} // namespace vorn
