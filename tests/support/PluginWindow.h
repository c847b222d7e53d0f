#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
// A window for a plug-in's editor as every plug-in format gives it one in a host (VST3, LV2 and
// the Standalone app alike): a component of its own on the desktop with the editor as its only
// child, never the editor itself. When the window is activated JUCE offers the keyboard to the
// window's component, which passes it on only while nothing inside it holds the keyboard.
class PluginWindow : public juce::Component
{
public:
    explicit PluginWindow (juce::Component& editor)
    {
        setSize (editor.getWidth(), editor.getHeight());
        addAndMakeVisible (editor);
    }
};
} // namespace testsupport
