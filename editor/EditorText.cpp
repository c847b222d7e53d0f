#include "EditorText.h"

#include "editor/views/ViewText.h"
#include "engine/CalyxaAudioProcessor.h"
#include "kit/Maker.h"
#include "kit/NameCharacters.h"
#include "kit/NameLength.h"

#include <limits>
#include <string>

namespace editorui
{
namespace
{
    const juce::String kUnnamedTrackPrefix{ "Track " };
    const juce::String kProduct{ "VELTRIX " };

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
        if (! (sampleRate > 0.0))
            return "-- KHZ";

        return juce::String (vorn::roundHalfAway (sampleRate / 1000.0)) + " KHZ";
    }

    // A control character would break a line or move the text where it is drawn, and the kit's
    // fonts have no glyph for the C1 controls or the line and paragraph separators: each would
    // show as a box.
    bool isControl (juce::juce_wchar c)
    {
        constexpr juce::juce_wchar kFirstPrintable = 0x20, kDelete = 0x7f, kLastC1 = 0x9f;
        constexpr juce::juce_wchar kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;

        return c < kFirstPrintable || (c >= kDelete && c <= kLastC1) || c == kLineSeparator
               || c == kParagraphSeparator;
    }

    // The characters of `name` as a box or label shows them: control characters read as blanks,
    // bytes that form no character left out, at most `maxCharacters` of them, and from the first
    // that does not read as a blank when `fromFirstShown`. The walk stops once it has them, so
    // the rest of a long name costs nothing.
    juce::String shownText (const juce::String& name, int maxCharacters, bool fromFirstShown)
    {
        vorn::NameCharacters walk (name);
        std::string shown;

        for (int count = 0; count < maxCharacters && walk.next();)
        {
            const auto c = walk.character();

            if (fromFirstShown && count == 0 && (isControl (c) || juce::CharacterFunctions::isWhitespace (c)))
                continue;

            if (isControl (c))
                shown += ' ';
            else
                shown.append (walk.bytes(), walk.numBytes());

            ++count;
        }

        return juce::String::fromUTF8 (shown.data(), (int) shown.size());
    }
} // namespace

juce::String defaultRelayName (int index)
{
    return CalyxaAudioProcessor::defaultRelayName (index);
}

juce::String relayItemText (const juce::String& storedName, int index)
{
    const auto name = shownText (storedName, vorn::kMaxNameLength, true).trimEnd();
    const auto fallback = defaultRelayName (index);

    if (name.isEmpty() || name == fallback)
        return fallback;

    return groupDigit (index) + ": " + name;
}

juce::String relayTrackName (const juce::String& reported, int position)
{
    const auto shown = shownText (reported, std::numeric_limits<int>::max(), false);

    if (shown.trim().isEmpty())
        return kUnnamedTrackPrefix + juce::String (position + 1);

    return shown;
}

juce::String aboutLine (juce::AudioProcessor::WrapperType format, double sampleRate)
{
    juce::StringArray parts{ vorn::maker::kName, kProduct + vorn::maker::kVersion };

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
    return name.isEmpty() ? CalyxaAudioProcessor::defaultRelayName (group) : name;
}
} // namespace editorui
