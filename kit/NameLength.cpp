/*
 * Makes a name fit to show or edit by walking its well-formed characters, turning unprintable ones
 * into spaces and cutting it to a limit. The field filter runs the same conversion on text
 * entering a TextEditor before JUCE applies its count.
 */
#include "NameLength.h"

#include "NameCharacters.h"

#include <string>

namespace vorn
{
namespace
{
    // JUCE's own length limit counts the field's characters; it sees only text made well-formed
    // first, which it steps through safely.
    class NameFieldFilter : public juce::TextEditor::InputFilter
    {
    public:
        juce::String filterNewText (juce::TextEditor& field, const juce::String& newInput) override
        {
            return limit.filterNewText (field, nameForField (newInput));
        }

    private:
        juce::TextEditor::LengthAndCharacterRestriction limit{ kMaxNameLength, {} };
    };
} // namespace

bool readsAsBlank (juce::juce_wchar c) noexcept
{
    constexpr juce::juce_wchar kFirstPrintable = 0x20, kDelete = 0x7f, kLastC1 = 0x9f;
    constexpr juce::juce_wchar kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;

    // A plain space (0x20) gives false here; shownName tests for whitespace separately.
    return c < kFirstPrintable || (c >= kDelete && c <= kLastC1) || c == kLineSeparator || c == kParagraphSeparator;
}

juce::String shownName (const juce::String& name, int maxCharacters, bool fromFirstShown)
{
    NameCharacters walk (name);
    std::string shown;
    bool changed = false;

    for (int count = 0; count < maxCharacters && walk.next();)
    {
        const auto c = walk.character();
        const bool blank = readsAsBlank (c);

        // Dropped characters do not raise count, so a leading tab or space uses up none of the
        // limit.
        if (fromFirstShown && count == 0 && (blank || juce::CharacterFunctions::isWhitespace (c)))
        {
            changed = true;
            continue;
        }

        if (blank)
            shown += ' ';
        else
            shown.append (walk.bytes(), walk.numBytes());

        changed = changed || blank;
        ++count;
    }

    // This extra step finds whether characters remain after the limit, and must come before
    // passedOver(), since it may itself pass over bytes. With a limit of 2, "Abc" fails this test
    // and comes back as "Ab".
    if (! changed && ! walk.next() && ! walk.passedOver())
        return name;

    return juce::String::fromUTF8 (shown.data(), (int) shown.size());
}

juce::String nameForField (const juce::String& name)
{
    return shownName (name, kMaxNameLength);
}

void filterNameField (juce::TextEditor& field)
{
    // The editor takes ownership and deletes the filter.
    field.setInputFilter (new NameFieldFilter(), true);
}
} // namespace vorn
