#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace hosttest
{
// A plug-in's own saved state as it travels inside a host's state blob: VST3 and LV2 both carry
// it as JUCE base64 text (inside XML for VST3, inside Turtle for LV2).
struct EmbeddedState
{
    juce::ValueTree tree;      // the plug-in's tree
    juce::MemoryBlock suffix;  // what the wrapper appended after it (VST3's private data)
};

std::optional<EmbeddedState> findEmbeddedState (const juce::MemoryBlock& hostBlob, const juce::Identifier& type);

// The host blob with the plug-in's tree replaced by `tree`.
juce::MemoryBlock replaceEmbeddedState (const juce::MemoryBlock& hostBlob,
                                        const juce::Identifier& type,
                                        const juce::ValueTree& tree);
} // namespace hosttest
