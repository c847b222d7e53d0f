/*
 * Runs the probe program for one group in a child process and joins the seventh tab-separated
 * field of each line it prints.
 */
#include "PublishedNames.h"

namespace hosttest
{
juce::String publishedNames (int group)
{
    juce::ChildProcess probe;

    if (! probe.start (juce::StringArray{ VELTRIX_HUB_PROBE, juce::String (group) }))
        return "(the probe did not start)";

    juce::StringArray names;

    // A line with fewer than seven fields adds an empty name.
    for (const auto& line : juce::StringArray::fromLines (probe.readAllProcessOutput().trimEnd()))
        names.add (juce::StringArray::fromTokens (line, "\t", "")[6]);

    return names.joinIntoString (" | ");
}
} // namespace hosttest
