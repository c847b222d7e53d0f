/*
 * Answers questions about a bundle by scanning the text of its dsp.ttl, read once on construction,
 * without parsing Turtle in full. The port texts that ports() cuts out are what the two free
 * functions search for LV2 class and property names.
 */
#include "Lv2Description.h"

namespace hosttest
{
Lv2Description::Lv2Description (const BuiltPlugin& plugin)
    : turtle (juce::File (plugin.lv2Bundle).getChildFile ("dsp.ttl").loadFileAsString())
{
}

juce::StringArray Lv2Description::ports() const
{
    juce::StringArray result;
    const auto start = turtle.indexOf ("lv2:port");

    if (start < 0)
        return result;

    // The ports are the blank nodes "[ ... ]" of one comma-separated list, which a ';' or '.'
    // outside the brackets ends.
    int depth = 0;
    int blockStart = 0;

    for (int i = start; i < turtle.length(); ++i)
    {
        const auto c = turtle[i];

        // Only a bracket met at depth 0 starts a block, and only the one returning to depth 0 ends
        // it, so nested blank nodes stay inside their port's text.
        if (c == '[' && depth++ == 0)
            blockStart = i + 1;
        else if (c == ']' && --depth == 0)
            result.add (turtle.substring (blockStart, i).trim());
        else if (depth == 0 && (c == ';' || c == '.'))
            break;
    }

    return result;
}

juce::String Lv2Description::valueOf (const juce::String& predicate) const
{
    for (const auto& line : juce::StringArray::fromLines (turtle))
    {
        const auto statement = line.trim();

        // The last space cuts off the terminator: "lv2:minorVersion 2 ;" gives "2".
        if (statement.startsWith (predicate + " "))
            return statement.substring (predicate.length()).upToLastOccurrenceOf (" ", false, false).trim();
    }

    return {};
}

bool isAudioInput (const juce::String& port)
{
    return port.contains ("lv2:InputPort") && port.contains ("lv2:AudioPort");
}

bool isConnectionOptional (const juce::String& port)
{
    return port.contains ("lv2:connectionOptional");
}
} // namespace hosttest
