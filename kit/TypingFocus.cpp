#include "TypingFocus.h"

namespace vorn
{
namespace
{
    // What a click on `clicked` lets the user type into: the nearest text field or value box up
    // to the editor; nothing for any other control or the background.
    juce::Component* typingTargetOf (juce::Component* clicked, const juce::Component& editor)
    {
        for (auto* c = clicked; c != nullptr && c != &editor; c = c->getParentComponent())
        {
            if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
                return c;

            if (auto* box = dynamic_cast<juce::Label*> (c); box != nullptr && box->isEditableOnSingleClick())
                return c;
        }

        return nullptr;
    }

    bool holds (const juce::Component* outer, const juce::Component* inner)
    {
        return outer != nullptr && (outer == inner || outer->isParentOf (inner));
    }

    // Only a text field is switched: a value box and a dialog keep the keyboard from their own
    // content, which exists only while the user types in it.
    void letTakeKeys (juce::Component* target, bool takes)
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (target))
            field->setWantsKeyboardFocus (takes);
    }

    juce::TextEditor* firstFieldIn (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isShowing())
                return field;

            if (auto* field = firstFieldIn (*child))
                return field;
        }

        return nullptr;
    }

    // A value box types through the editor it opens when clicked, a dialog through its first
    // text field (JUCE would give the keys to its first button); anything else, a text field
    // among them, takes the keys itself.
    juce::Component* keyHolderFor (juce::Component& target)
    {
        if (auto* box = dynamic_cast<juce::Label*> (&target))
            return box->getCurrentTextEditor();

        if (auto* field = firstFieldIn (target))
            return field;

        return &target;
    }

    void keepKeysFromChildrenOf (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            child->setWantsKeyboardFocus (false);
            keepKeysFromChildrenOf (*child);
        }
    }
} // namespace

TypingFocus::TypingFocus (juce::Component& editorToWatch) : editor (editorToWatch)
{
    editor.addMouseListener (this, true);
}

TypingFocus::~TypingFocus()
{
    editor.removeMouseListener (this);
}

void TypingFocus::keepKeysFromControls()
{
    keepKeysFromChildrenOf (editor);
    letTakeKeys (chosen.getComponent(), true);
}

void TypingFocus::choose (juce::Component* target)
{
    if (chosen.getComponent() != target)
        letTakeKeys (chosen.getComponent(), false);

    chosen = target;
    letTakeKeys (target, true);
}

void TypingFocus::forget()
{
    choose (nullptr);
    settle();
}

// Every click decides anew, but a click inside what the user types into (the field itself, an
// open dialog) keeps it. JUCE has already given the keyboard to the editor when the click was
// meant for another control, or for a field that does not take keys yet.
void TypingFocus::mouseDown (const juce::MouseEvent& e)
{
    if (! holds (chosen.getComponent(), e.eventComponent))
        choose (typingTargetOf (e.eventComponent, editor));

    settle();
}

// Tab from a field hands the keyboard on to the next control that takes it, which is the editor:
// the typing ends there. Inside a dialog Tab moves between the dialog's own controls.
void TypingFocus::editorGainedFocus (juce::Component::FocusChangeType cause)
{
    auto* target = chosen.getComponent();

    if (cause == juce::Component::focusChangedByTabKey && (target == nullptr || ! target->isCurrentlyModal (false)))
    {
        choose (nullptr);
        return;
    }

    settle();
}

void TypingFocus::settle()
{
    auto* target = chosen.getComponent();

    if (target == nullptr || ! target->isShowing())
    {
        releaseKeys();
        return;
    }

    if (auto* holder = keyHolderFor (*target); holder != nullptr && ! holder->hasKeyboardFocus (true))
        holder->grabKeyboardFocus();
}

// JUCE moves the keyboard only while the window holds the display's focus, which a host may give
// to a window of its own after a click and pass the keys on from there. A control that cannot
// hand the keys to the editor then gives them to nothing.
void TypingFocus::releaseKeys()
{
    auto* holder = juce::Component::getCurrentlyFocusedComponent();

    if (! editor.isParentOf (holder))
        return;

    editor.grabKeyboardFocus();

    if (editor.isParentOf (juce::Component::getCurrentlyFocusedComponent()))
        holder->giveAwayKeyboardFocus();
}
} // namespace vorn
