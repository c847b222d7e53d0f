/*
 * Builds the strings the editor shows from stored names, the plug-in format and the sample rate.
 * Names pass through vorn::shownName before they are judged, so one made only of unshowable
 * characters counts as empty and gets a default. Groups and positions come in counted from 0 and
 * are shown counted from 1.
 */
#include "EditorText.h"

#include "editor/views/ViewText.h"
#include "engine/CalyxaAudioProcessor.h"
#include "kit/Maker.h"
#include "kit/NameLength.h"

#include <limits>

namespace editorui
{
namespace
{
    const juce::String kUnnamedTrackPrefix{ "Track " };
    const juce::String kProduct{ "VELTRIX " };

    // One character only, so it holds for indices 0 to 8: 2 gives "3", while 9 would give the
    // character after "9".
    juce::String groupDigit (int index)
    {
        return juce::String::charToString ((juce::juce_wchar) ('1' + index));
    }

    juce::String formatName (juce::AudioProcessor::WrapperType format)
    {
        if (format == juce::AudioProcessor::wrapperType_Undefined)
            return {};

        return juce::String (juce::AudioProcessor::getWrapperTypeDescription (format)).toUpperCase();
    }

    juce::String sampleRateText (double sampleRate)
    {
        // The negated test also catches NaN, besides zero and negative rates.
        if (! (sampleRate > 0.0))
            return "-- KHZ";

        return juce::String (vorn::roundHalfAway (sampleRate / 1000.0)) + " KHZ";
    }
} // namespace

juce::String defaultRelayName (int index)
{
    return CalyxaAudioProcessor::defaultRelayName (index);
}

juce::String relayItemText (const juce::String& storedName, int index)
{
    const auto name = vorn::shownName (storedName, vorn::kMaxNameLength, true).trimEnd();
    const auto fallback = defaultRelayName (index);

    // A stored default name gets no digit in front, as it already has its number: index 2 shows
    // "Relay 3", but "3: Drums" for a name of its own.
    if (name.isEmpty() || name == fallback)
        return fallback;

    return groupDigit (index) + ": " + name;
}

juce::String relayTrackName (const juce::String& reported, int position)
{
    const auto shown = vorn::shownName (reported, std::numeric_limits<int>::max());

    // Trimmed only for the test; a name with something to show keeps its outer blanks.
    if (shown.trim().isEmpty())
        return kUnnamedTrackPrefix + juce::String (position + 1);

    return shown;
}

juce::String aboutLine (juce::AudioProcessor::WrapperType format, double sampleRate)
{
    juce::StringArray parts{ vorn::maker::kName, kProduct + vorn::maker::kVersion };

    // An unknown format is left out entirely, since an empty part would put two separators side by
    // side.
    if (const auto name = formatName (format); name.isNotEmpty())
        parts.add (name);

    parts.add (sampleRateText (sampleRate));
    parts.add ("32-BIT FLOAT");
    parts.add ("HUB");
    return parts.joinIntoString (vorn::maker::kSeparator);
}

juce::String renameTitle (int group)
{
    return "Rename relay group " + juce::String (group + 1);
}

juce::String renameMessage (int group)
{
    return "Shown in the Viewing dropdown and saved with your project.\nLeave empty to go back to \"" +
           CalyxaAudioProcessor::defaultRelayName (group) + "\".";
}

juce::String betaNoticeTitle()
{
    return "Auto-Mixer  [BETA]";
}

juce::String betaNoticeMessage (int gainLimitDb)
{
    return "The Auto-Mixer is a beta feature, and the only part of Veltrix that changes your audio.\n\n"
           "Switching it on lets Veltrix adjust the gain of every track that has an Veltrix Relay on it, by up to " +
           juce::String (gainLimitDb) +
           " dB, using its own loudness and balance analysis.\n\n"
           "It is off by default and its suggested levels are still being tuned. Nothing is written to your "
           "project; switching Auto off returns every track to unity.";
}

juce::String renamedRelay (const juce::String& text, int group)
{
    const auto name = text.trim();
    // Storing the default for an empty entry makes relayItemText show the plain default again.
    return name.isEmpty() ? CalyxaAudioProcessor::defaultRelayName (group) : name;
}
} // namespace editorui
