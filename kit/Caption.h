#pragma once

#include "kit/Fonts.h"
#include "kit/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorn
{
// The small grey upper-case caption before a control, in both editors: `text` in Space Mono,
// never editable. The caller adds the label to its parent.
inline void styleCaption (juce::Label& label, const juce::String& text, juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (monoFont (10.0f, 0.14f, false));
    label.setColour (juce::Label::textColourId, palette::kGrey);
    label.setJustificationType (justification);
    label.setEditable (false);
}
} // namespace vorn
