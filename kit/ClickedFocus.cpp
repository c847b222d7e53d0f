#include "ClickedFocus.h"

namespace vorn
{
namespace
{
    // The control that a click on `clicked` offers the keyboard to: the nearest one, up to the
    // editor, that takes keys; none for the editor itself or a click on no control.
    juce::Component* controlTakingKeys (juce::Component* clicked, const juce::Component& editor)
    {
        for (auto* c = clicked; c != nullptr && c != &editor; c = c->getParentComponent())
            if (c->getWantsKeyboardFocus() && c->isEnabled())
                return c;

        return nullptr;
    }
} // namespace

ClickedFocus::ClickedFocus (juce::Component& editorToWatch)
    : editor (editorToWatch)
{
    editor.addMouseListener (this, true);
}

ClickedFocus::~ClickedFocus()
{
    editor.removeMouseListener (this);
}

// Every click replaces what an earlier one left; a click on no control leaves nothing.
void ClickedFocus::mouseDown (const juce::MouseEvent& e)
{
    clickedControl = controlTakingKeys (e.eventComponent, editor);
}

void ClickedFocus::editorGainedFocus()
{
    auto* control = clickedControl.getComponent();
    forget();

    if (control != nullptr && control->isShowing())
        control->grabKeyboardFocus();
}

void ClickedFocus::forget()
{
    clickedControl = nullptr;
}
} // namespace vorn
