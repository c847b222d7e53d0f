#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Reading the editor's dialogs as a user sees them: their controls, where they sit, and keys
// pressed in them.
namespace editortest
{
// Every component of type `Type` inside `parent`, at any depth, in child order.
template <typename Type> std::vector<Type*> childrenOfType (juce::Component& parent)
{
    std::vector<Type*> found;

    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child))
            found.push_back (typed);

        for (auto* deeper : childrenOfType<Type> (*child))
            found.push_back (deeper);
    }

    return found;
}

// The dialog sits in the middle of `owner`, never above its top edge.
inline void expectCentred (const juce::Component& dialog, const juce::Component& owner)
{
    EXPECT_EQ (dialog.getX(), owner.getWidth() / 2 - dialog.getWidth() / 2);
    EXPECT_EQ (dialog.getY(), juce::jmax (0, owner.getHeight() / 2 - dialog.getHeight() / 2));
}

// A key as the dialog would get it with the keyboard focus.
inline void press (juce::AlertWindow& dialog, int keyCode)
{
    static_cast<juce::Component&> (dialog).keyPressed (juce::KeyPress (keyCode));
}
} // namespace editortest
